// Depth of painted backgrounds. The device's Z buffer does not store linear distance, so the
// driver measures its mapping: for each camera projection it draws a ramp of 65536 known depths
// into the Z buffer and reads back what the device stored, giving a table from every 16-bit
// depth-image value to the matching Z value. A depth image is translated through the table into
// the port's off-screen depth surface, which RestoreBackground copies into the Z buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "platform/d3d/d3d.h"

class CeKGLDevice;
class ekdxPrimaryPort;
struct ekglViewport;

// One measured table (one layer): 65536 entries of the Z buffer's width.
class ekdxZBufferConvert {
public:
    static constexpr int kEntries = 65536;
    // The ramp is drawn in a 256 x 257 area: targets smaller than that are not measured.
    static constexpr int kAreaWidth = 256;
    static constexpr int kAreaHeight = 257;

    std::vector<uint8_t> table;  // kEntries x bytesPerEntry, empty until measured
    int32_t zBits = 16;
    uint32_t zMask = 0;
    int32_t bytesPerEntry = 0;
    int32_t unused = 0;
    float nearZ = 0.0f;
    float farZ = 1.0f;

    uint32_t Entry(int i) const;
};

// The stored background depth of a port.
class ekdxDepthImage {
public:
    ekdxDepthImage(int width, int height) : width(width), height(height) {}
    ~ekdxDepthImage() { Release(); }
    ekdxDepthImage(const ekdxDepthImage&) = delete;
    ekdxDepthImage& operator=(const ekdxDepthImage&) = delete;
    // Releases the depth surface and frees every table.
    void Release();
    void FreeLayers() {
        layers.clear();
        layerCount = 0;
        layersPresent = 0;
    }

    int32_t width = 0;
    int32_t height = 0;
    std::vector<ekdxZBufferConvert> layers;
    int32_t layerCount = 0;
    IDirectDrawSurface7* surface = nullptr;
    uint8_t layersPresent = 0;
    // The projection list the present tables were measured for.
    std::vector<ekglDepthProjection> measuredFor;
};

// Measures one table under projection P on the device's Z buffer `z` (attached to the target).
void ZBufferConvert(ekdxZBufferConvert& t, IDirect3DDevice7* device, IDirectDrawSurface7* z, const D3DMATRIX& p);

// StoreBackground "bgdp" on a port with a stored depth: null pixels build the tables, pixels
// convert a depth image (16-bit values) through the selected layer's table.
bool ekdxStoreBackgroundDepth(CeKGLDevice& ctx, ekdxPrimaryPort& port, const struct ekglImageWords& image);

// Puts the stored background depth at the far plane (every Z bit set, the value a clear to
// depth 1.0 leaves) over the viewport's port area, the area a background stored with that
// viewport covers: a picture without depths then holds back nothing drawn over it, and no
// depth of an earlier picture stays under it. False without a stored depth surface.
bool ekdxFarBackgroundDepth(ekdxPrimaryPort& port, const ekglViewport& area);
