// Images on the device. ekglobImage is a named texture picture, loaded from the texture folder
// on first use and kept in a cache of 16 buckets; its pixel copy is dropped some frames after
// the upload (the texture stays on the device, and the picture is loaded again only when the
// driver loses it). ekglImageBlit draws a picture on the 800 x 600 virtual screen as 256 x 256
// textured tiles. ekglBackground hands a location background (and its depth) to the port once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

class aImage;

// An image as the driver's upload takes it: pixels, row size, format code, width, height.
struct ekglImageDesc : ekglImageWords {
    ekglImageDesc() { format = 1; }
    ekglImageDesc(const void* p, int32_t rowSize, int32_t code, int32_t w, int32_t h) {
        pixels = p, pitch = rowSize, format = code, width = w, height = h;
    }
    static ekglImageDesc Of(const aImage& image);
    // The format code the upload reads the picture's pixels with.
    static int32_t UploadFormat(const aImage& image);
};

// A texture held for a slot: the cached driver object and the description it is made from.
struct ekglTextureRecord : ekglCachedObject {
    ekglTextureDesc desc;
    int32_t bytesPerPixel = -1;  // -1 for an empty texture
    // Stores the description when it differs and marks the record changed.
    void SetDesc(const ekglTextureDesc& d, int32_t bytes);
};

// The tile size of tiled images and the texture size-rule setting of texture images.
inline constexpr int kTileWidth = 256;
inline constexpr int kTileHeight = 256;
extern int32_t gTextureSizeSetting;  // 3 at start; 1, 2 or 3 from the texture quality

class ekglobImage {
public:
    static constexpr int kBuckets = 16;
    static constexpr uint8_t kModelNamespace = 0;
    static constexpr uint8_t kShaderNamespace = 1;

    // Makes the texture image for a full path and loads the picture.
    explicit ekglobImage(const std::string& path);
    ~ekglobImage();
    ekglobImage(const ekglobImage&) = delete;
    ekglobImage& operator=(const ekglobImage&) = delete;

    // The cache: the same name (exact, case-sensitive) and namespace give the same object. A new
    // name is looked for as "<folder><name>.bmp", then ".tga".
    static ekglobImage* Find(const char* name, uint8_t nameSpace);
    // Bucket of a name: the sum of its character codes, low four bits.
    static int BucketOf(const char* name);
    // Drops the pixel copies not uploaded for more than `frames` frames.
    static void PurgeUnused(int frames);
    static void ReleaseAll();
    // Number of entries in a bucket (for tests and statistics).
    static int BucketSize(int bucket);

    // Selects the texture into the binding; uploads the picture when the texture is new.
    void Bind(ekglSlotBinding& binding);
    // The select protocol of a texture record into a texture slot: true when the texture is
    // new or changed.
    static bool SelectTexture(ekglTextureRecord& texture, ekglSlotBinding& binding, bool* created);
    bool HasImage() const { return image != nullptr; }

    aImage* image = nullptr;
    int32_t format = 0;
    ekglTextureRecord texture;
    aSharedString name;    // the full path; empty after a failed load
    int32_t lastUpload = 0;  // frame of the last upload; -1 after a purge

private:
    // Loads the picture from the path it was made for; quiet: a file that cannot be opened is
    // passed over without a report.
    void Load(bool quiet);
    std::string path_;  // the full path the image was made for, kept for retries
};

// An image cut into 256 x 256 tiles, each a texture of its own, row by row.
class ekglTiledImage {
public:
    void Create(int width, int height);
    void Release();

    std::vector<ekglTextureRecord> tiles;
    int32_t tileCount = 0;
    int32_t across = 0, down = 0;
    int32_t width = 0, height = 0;
    int32_t x = 0, y = 0;
    int32_t srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    int32_t lastColumnWidth = 0, lastRowHeight = 0;
};

class ekglImageBlit : public ekglTiledImage {
public:
    void SetImage(aImage* image);
    // Draws the source region of the image at (x, y) of the virtual screen. With useWidth /
    // useHeight the region's right / bottom edge comes from the rectangle's width / height.
    void Draw(CeKGLDevice& ctx, int left, int top, int right, int bottom, bool useWidth, bool useHeight);
    void DrawAt(CeKGLDevice& ctx) { Draw(ctx, 0, 0, 0, 0, false, false); }
    // Where the picture at (x, y) of the virtual screen lands on the context's port, in its
    // pixels: truncated, except that whole pixels stay whole.
    RECT PortRect(CeKGLDevice& ctx) const;

    aImage* image = nullptr;
    int32_t format = 0;
    uint8_t changed = 0;
};

class ekglBackground {
public:
    explicit ekglBackground(aImage* image);
    // Once after each change: the picture (and with withDepth its Z buffer) goes to the port.
    void Draw(CeKGLDevice& ctx, bool withDepth);

    aImage* image = nullptr;
    int32_t format = 0;
    uint8_t changed = 1;
};
