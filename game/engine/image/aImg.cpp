/*
 * Manages a picture's memory and its content generation. Load stores the name before calling a
 * reader, because the readers open the file through GetName, and the reader then calls Create to
 * size and allocate the buffers. Create starts with Free, so old content is gone before new
 * buffers exist. Free, a successful Create, Load and Paste end in Changed, which makes copies
 * derived from the earlier content recognisable as stale.
 */
#include "game/engine/image/aImg.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "game/engine/base/aErr.h"
#include "game/engine/base/aString.h"
#include "game/engine/image/aImgFile.h"

namespace {

// A zero-filled buffer (large ones come as fresh zero pages, so nothing is written twice
// before a reader fills them); released by FreeBlock.
uint8_t* NewBlock(int64_t bytes) { return static_cast<uint8_t*>(std::calloc(size_t(bytes), 1)); }
void FreeBlock(uint8_t* p) { std::free(p); }

// Compares the last three characters only, folding the name's case but not ext's, so ext must be
// three lower-case characters. No dot is required: "BMP" alone matches "bmp".
bool EndsWith(const char* name, const char* ext) {
    const size_t n = std::strlen(name);
    if (n < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(name[n - 3 + i])) != ext[i]) return false;
    return true;
}

// Generations are handed out once each, process-wide, so that a new picture in the memory of
// a freed one is never taken for it.
std::atomic<uint64_t> gLastGeneration{0};

}  // namespace

aImage::aImage() { SetClip(0, 0, -1, -1); }

// fetch_add returns the old counter, so the first number given out is 1 and 0 stays the mark of a
// picture that never changed. Relaxed order is enough for unique numbers, but it does not publish
// pixel writes to other threads.
void aImage::Changed() { generation_ = gLastGeneration.fetch_add(1, std::memory_order_relaxed) + 1; }

aImage::~aImage() { Free(); }

void aImage::ResetSizes() {
    format = 0;
    requestedBits = bitsPerPixel = bytesPerPixel = rowSize = 0;
    zFormat = zBytesPerPixel = zRowSize = 0;
    zNear = 0.0f;
    zFar = 1.0f;
    orientation = 1;
    rowStep = 0;
    width = height = 0;
    offset = 0;
    reserved = -1;
    clipLeft = clipTop = 0;
    clipRight = clipBottom = -1;
}

// With ownsName at 0 the palette and name pointers survive this one call, since ResetSizes does
// not touch them. The flag then returns to 1, so the next Free releases them again.
void aImage::Free() {
    FreeBlock(pixels);
    pixels = nullptr;
    FreeBlock(zBuffer);
    zBuffer = nullptr;
    if (ownsName) {
        delete palette;
        palette = nullptr;
        delete name;
        name = nullptr;
    }
    ownsName = 1;
    ResetSizes();
    Changed();
}

// The old picture is released before the arguments are checked, so a refused call does not bring
// it back.
bool aImage::Create(int bits, int orient, int w, int h, int z) {
    Free();
    int bpp = 0;
    switch (bits) {
        case 2: bpp = 4; break;
        case 8: bpp = 8; break;
        case 16:
        case 17: bpp = 16; break;
        case 24: bpp = 24; break;
        case 32: bpp = 32; break;
        default:
            gErr.Log(0, "aImage::Create NO ERROR Undefind Format");
            return false;
    }
    if (w <= 0 || h <= 0) return false;
    // The product is taken in 64 bits. 8192 x 8192 is exactly kMaxPixels and passes, while 32768 x
    // 4096 passes the side test but fails on the count.
    if (w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels) {
        gErr.Log2(0, "aImage::Create -> picture too large", w, h);
        return false;
    }
    requestedBits = bits;
    bitsPerPixel = bpp;
    width = w;
    height = h;
    // Rows of 8, 16 and 24 bits are padded to a multiple of four pixels, not bytes: width 5 at 24
    // bits gives 8 x 3 = 24 bytes. Rows of 32 bits take w x 4 and have no padding, so they lie
    // back to back.
    const int rounded = (w + 3) & ~3;
    switch (bits) {
        case 2:
            bytesPerPixel = 1;
            gErr.Log(0, "aImage::Create - NOT SUPPORTED");
            ResetSizes();
            return false;
        case 8: bytesPerPixel = 1; rowSize = rounded; break;
        case 16:
        case 17: bytesPerPixel = 2; rowSize = rounded * 2; break;
        case 24: bytesPerPixel = 3; rowSize = rounded * 3; break;
        default: bytesPerPixel = 4; rowSize = w * 4; break;
    }
    orientation = orient;
    rowStep = orient == 1 ? rowSize : -rowSize;
    pixels = NewBlock(int64_t(rowSize) * h + kSlack);
    if (z == 16) {
        zBytesPerPixel = 2;
    } else if (z != 0) {
        gErr.Log(0, "aImage::Create NO ERROR Unsupported ZBuffer Format");
        return false;
    }
    zFormat = z;
    zRowSize = zBytesPerPixel * w;
    if (zRowSize) zBuffer = NewBlock(int64_t(zRowSize) * h + kSlack);
    // Either allocation may have failed, so both are released together; freeing a null block does
    // nothing.
    if (!pixels || (zRowSize && !zBuffer)) {
        FreeBlock(pixels);
        pixels = nullptr;
        FreeBlock(zBuffer);
        zBuffer = nullptr;
        ResetSizes();
        gErr.Log(0, "aImage::Create -> Buffer = NULL");
        return false;
    }
    reserved = -1;
    clipLeft = 0;
    clipTop = 0;
    clipRight = w - 1;
    clipBottom = h - 1;
    Changed();
    return true;
}

// Only the final byte address is checked, so an x beyond the width lands in a following row. With
// height 10, rowSize 24 and orientation 2, (0, 0) is row 9, byte 216. The address just past the
// last row, 240, is still accepted.
uint8_t* aImage::SetOffset(int x, int y) {
    const int64_t row = orientation == 1 ? y : int64_t(height) - y - 1;
    const int64_t at = row * rowSize + int64_t(x) * bytesPerPixel;
    const int64_t end = int64_t(height) * rowSize;
    if (!pixels || at < 0 || at > end) {
        gErr.Log2(0, at < 0 ? "aImage::SetOffset -> Buffer under run" : "aImage::SetOffset -> Buffer OVER run", x, y);
        return nullptr;
    }
    offset = int32_t(at);
    return pixels + at;
}

// Reversed edges are swapped first and then clamped to the inclusive pixel range: at width 100,
// left 150 and right 20 become 20 and 99. With width 0 the right edge becomes -1, which leaves no
// columns.
void aImage::SetClip(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    l = clamp(l, 0, width - 1 < 0 ? 0 : width - 1);
    r = clamp(r, -1, width - 1);
    t = clamp(t, 0, height - 1 < 0 ? 0 : height - 1);
    b = clamp(b, 0, height - 1 < 0 ? 0 : height - 1);
    clipLeft = l;
    clipTop = t;
    clipRight = r;
    clipBottom = b;
}

const char* aImage::GetName() const { return name ? name->Text() : ""; }

void aImage::SetName(const char* text) {
    delete name;
    name = text ? new aString(text) : nullptr;
}

bool aImage::NewPallette() {
    delete palette;
    palette = new (std::nothrow) aImagePalette();
    return palette != nullptr;
}

// Names shorter than three characters go to the bitmap reader. From the archive the extension is
// ignored. The generation changes even when loading fails, since a reader may have written part of
// the buffers by then.
bool aImage::Load(const char* file, int source, int s1, int s2, int spare) {
    if (!file) file = "";
    std::unique_ptr<aImageFile> reader;
    if (source == kFromDisc) {
        if (std::strlen(file) < 3 || EndsWith(file, "bmp")) reader = std::make_unique<aImageFileBMP>();
        else if (EndsWith(file, "tga")) reader = std::make_unique<aImageFileTGA>();
        else if (EndsWith(file, "eki")) reader = std::make_unique<aImageFileEKI>();
        else if (EndsWith(file, "vx3")) reader = std::make_unique<aImageFileVexora>();
        if (!reader) {
            gErr.Log1(0, "aImage::Load - ifp == NULL", file);
            return false;
        }
    } else if (source == kFromArchive) {
        reader = std::make_unique<aImageFileVexora>();
    } else {
        gErr.Log1(0, "aImage::Load -> Invalid readFrom -> ", source);
        return false;
    }
    SetName(file);
    const bool loaded = reader->LoadImage(this, source, s1, s2, spare);
    Changed();  // the readers write the buffers after creating them
    return loaded;
}

bool aImage::ChannelPositions(int code, int* red, int* green, int* blue) {
    switch (code) {
        case 1: *red = 0; *green = 1; *blue = 2; return true;
        case 5:
        case 6: *red = 2; *green = 1; *blue = 0; return true;
        case 7: *red = 3; *green = 2; *blue = 1; return true;
        default: return false;
    }
}

// Negative x and y count as 0. The window is cut to both pictures: a 100-wide target pasted from x
// = 600 of a 640-wide source gets 40 columns, and a start past the source's edge copies nothing.
// Rows are taken in buffer order, whatever the orientations.
void aImage::Paste(const aImage* src, int x, int y) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (!src || !pixels || !src->pixels) return;
    const int w = std::min(width, src->width - x);
    const int h = std::min(height, src->height - y);
    int sr, sg, sb, dr, dg, db;
    if (!ChannelPositions(src->format, &sr, &sg, &sb) || !ChannelPositions(format, &dr, &dg, &db)) return;
    // Channel positions must lie inside both pixels (a format-7 code on a 24-bit image has none).
    if (std::max({sr, sg, sb}) >= src->bytesPerPixel || std::max({dr, dg, db}) >= bytesPerPixel) return;
    for (int r = 0; r < h; ++r) {
        // Rows are stepped by each picture's own rowSize because padding and pixel size may differ
        // between the two.
        const uint8_t* s = src->pixels + int64_t(y + r) * src->rowSize + int64_t(x) * src->bytesPerPixel;
        uint8_t* d = pixels + int64_t(r) * rowSize;
        for (int c = 0; c < w; ++c, s += src->bytesPerPixel, d += bytesPerPixel) {
            d[dr] = s[sr];
            d[dg] = s[sg];
            d[db] = s[sb];
        }
    }
    Changed();
}
