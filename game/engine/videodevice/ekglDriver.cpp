#include "game/engine/videodevice/ekglDriver.h"

ekglDriver::ekglDriver() = default;

ekglDriver::~ekglDriver() {
    // Resources that outlive the driver stay linked among themselves, not to the anchor.
    anchor.Unlink();
}

void ekglDriver::ReleaseDeviceObjects() {
    for (ekglResource* r = anchor.next; r && r != &anchor; r = r->next) r->ReleaseDeviceObjects();
}

void ekglDriver::FreeResourceMemory() {
    for (ekglResource* r = anchor.next; r && r != &anchor; r = r->next) r->FreeMemory();
}

bool ekglDriver::TransferImage(CeKGLDevice&, ekglToken, const ekglImageWords&) { return false; }
