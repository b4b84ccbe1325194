// A primary port of width x height that draws into a recording device, put into the context.
#pragma once

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/recording_device.h"

inline ekdxPrimaryPort* PutRecordedPort(CeKGLDevice& ctx, RecordingDevice& device, int width, int height) {
    auto* port = new ekdxPrimaryPort;
    port->record = new ekdxDeviceRecord;
    port->record->device = &device;
    device.AddRef();
    port->record->desc = &device.caps;
    port->width = port->logicalWidth = width;
    port->height = port->logicalHeight = height;
    ctx.port = ekglHandle(&ekdxDisplay::Instance(), port);
    return port;
}
