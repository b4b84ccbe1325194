/*
 * Loads named textures into a cache, draws pictures as tiles and hands backgrounds to the driver.
 * Find returns a cached image; its Bind selects the texture record and uploads the pixels when the
 * select reports a new texture, loading them again if PurgeUnused has dropped them. For a blit,
 * Create lays out the tile records and SetImage chooses the picture; Draw then selects, uploads
 * and flushes tile by tile. The changed flags carry a new description or picture from the setters
 * to the next select or draw.
 */
#include "game/engine/videodevice/ekglobImage.h"

#include <algorithm>
#include <cstdio>

#include "game/engine/application/aConfig.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/kernel/file.h"
#include "platform/windef.h"

int32_t gTextureSizeSetting = 3;

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

struct CacheEntry {
    int32_t word = 1;
    std::string name;
    uint8_t nameSpace = 0;
    std::unique_ptr<ekglobImage> image;
};

std::vector<CacheEntry>& Bucket(int i) {
    // Built at the first call, so the cache does not depend on the construction order of static
    // objects. The mask below works because kBuckets is a power of two.
    static std::vector<CacheEntry> buckets[ekglobImage::kBuckets];
    return buckets[i & (ekglobImage::kBuckets - 1)];
}

bool TextureCompression() {
    const aConfig* c = aConfig::Active();
    return c && c->textureCom != 0;
}

int32_t FrameCounter() { return int32_t(gEngineLoop.frameNumber); }

// The common part of two rectangles; false (and an empty result) when they do not overlap.
bool Intersect(RECT* out, const RECT& a, const RECT& b) {
    *out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that merely touch do not overlap: a right edge of 256 against a left edge of 256
    // gives the empty result.
    if (out->left >= out->right || out->top >= out->bottom) {
        *out = RECT{0, 0, 0, 0};
        return false;
    }
    return true;
}

}  // namespace

namespace {

// An 8-bit picture with a palette becomes a 24-bit one in bitmap channel order (format 5), so
// that textures made from palette bitmaps show their colours.
void ExpandPalette(aImage*& im) {
    if (im->bytesPerPixel != 1 || !im->palette) return;
    auto* rgb = new aImage;
    // When the new picture cannot be created the old one stays at one byte per pixel, and
    // ekglImageDesc::Of then describes it with null pixels.
    if (!rgb->Create(24, im->orientation, im->width, im->height, 0)) {
        delete rgb;
        return;
    }
    for (int y = 0; y < im->height; ++y) {
        const uint8_t* s = im->pixels + int64_t(y) * im->rowSize;
        uint8_t* d = rgb->pixels + int64_t(y) * rgb->rowSize;
        for (int x = 0; x < im->width; ++x, d += 3) {
            const uint8_t* e = im->palette->entries[s[x]];
            // The entry's bytes are written in reverse: an entry of 10, 20, 30 becomes the pixel
            // bytes 30, 20, 10.
            d[0] = e[2], d[1] = e[1], d[2] = e[0];
        }
    }
    rgb->format = 5;
    rgb->Changed();
    // im refers to the caller's own pointer, so the caller goes on with the new picture; other
    // pointers to the old one end here.
    delete im;
    im = rgb;
}

}  // namespace

int32_t ekglImageDesc::UploadFormat(const aImage& im) {
    // The converters take codes 1 and 6 as four bytes per pixel: a three-byte picture with
    // such a code (24-bit Targa files) is passed with the code of its three-byte layout.
    if (im.bytesPerPixel == 3 && im.format == 6) return 5;
    if (im.bytesPerPixel == 3 && im.format == 1) return 0;
    return im.format;
}

ekglImageDesc ekglImageDesc::Of(const aImage& im) {
    // The converters read three or four bytes per pixel: other pictures are not handed over.
    const bool readable = im.bytesPerPixel == 3 || im.bytesPerPixel == 4;
    ekglImageDesc d(readable ? im.pixels : nullptr, im.rowSize, UploadFormat(im), im.width, im.height);
    d.generation = im.Generation();
    return d;
}

// ---- texture records ------------------------------------------------------------------------

void ekglTextureRecord::SetDesc(const ekglTextureDesc& d, int32_t bytes) {
    // An equal description must leave the record unmarked: Bind loads a purged picture again after
    // selecting its texture, and a mark set then would ask for yet another texture at the next
    // bind.
    if (d.setting == desc.setting && d.width == desc.width && d.height == desc.height && bytes == bytesPerPixel)
        return;
    desc = d;
    bytesPerPixel = bytes;
    changed = 1;
}

bool ekglobImage::SelectTexture(ekglTextureRecord& t, ekglSlotBinding& binding, bool* created) {
    // The driver is fetched at the first select, not at construction, so Load and Create can
    // describe textures beforehand.
    if (!t.handle.owner) t.handle = ekglHandle(ekglCurrentDriver());
    return ekglSelectCached(t, binding, created, t.desc, &ekglDriver::CanReuseTexture, &ekglDriver::CreateTexture);
}

// ---- texture images -------------------------------------------------------------------------

ekglobImage::ekglobImage(const std::string& path) : name(path.c_str()), path_(path) { Load(false); }

ekglobImage::~ekglobImage() { delete image; }

// The old picture is deleted first, so after a failure image is null. A failure also leaves name
// empty, which is how Bind tells a failed picture from a purged one; path_ keeps the path for the
// retry.
void ekglobImage::Load(bool quiet) {
    delete image;
    image = nullptr;
    const bool packed = TextureCompression();
    // A retry of a picture that is still not on disc fails without a report.
    if (quiet && !packed) {
        // This check applies to loading from disc only; with texture compression on, the picture
        // comes from the archive and the loader is asked directly.
        FILE* f = fopen_win(path_.c_str(), "rb");
        if (!f) return;
        std::fclose(f);
    }
    name.Assign(path_.c_str());
    image = new aImage;
    const bool ok = image->Load(name.Text(), packed ? aImage::kFromArchive : aImage::kFromDisc, packed ? 22 : 0,
                                packed ? 2 : 0, 0);
    if (!ok) {
        delete image;
        image = nullptr;
        name.Assign("");
        return;
    }
    ExpandPalette(image);
    format = image->format;
    // The texture is described with 4 bytes per pixel whether the picture has 3 or 4. The size
    // setting is read here, so a change of gTextureSizeSetting reaches this image only when it is
    // loaded again.
    texture.SetDesc(ekglTextureDesc{gTextureSizeSetting, image->width, image->height}, 4);
}

int ekglobImage::BucketOf(const char* text) {
    // "ab" gives 97 + 98 = 195, whose low four bits are 3. The cast keeps characters above 127
    // from being added as negative numbers; null text gives bucket 0.
    unsigned sum = 0;
    for (const char* p = text; p && *p; ++p) sum += static_cast<unsigned char>(*p);
    return int(sum & 15);
}

int ekglobImage::BucketSize(int bucket) { return int(Bucket(bucket).size()); }

ekglobImage* ekglobImage::Find(const char* text, uint8_t nameSpace) {
    if (!text) text = "";
    std::vector<CacheEntry>& bucket = Bucket(BucketOf(text));
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)  // the last match wins
        if (it->nameSpace == nameSpace && it->name == text) return it->image.get();
    CacheEntry e;
    e.nameSpace = nameSpace;
    e.name = text;
    const std::string folder = TextureCompression() ? "\\TEXTURES\\" : "DATA\\TEXTURES\\";
    const std::string base = folder + text;
    e.word = 1;
    e.image = std::make_unique<ekglobImage>(base + ".bmp");
    // If neither file loads, the entry is cached all the same, so later calls find it without
    // another search. Its image was made for the ".tga" path, and that is the path Bind retries.
    if (!e.image->image) e.image = std::make_unique<ekglobImage>(base + ".tga");
    bucket.push_back(std::move(e));
    // The entry owns the image through a unique_ptr, so the returned pointer survives growth of
    // the bucket; it ends with ReleaseAll.
    return bucket.back().image.get();
}

void ekglobImage::Bind(ekglSlotBinding& binding) {
    // A picture that failed to load is tried again at every bind, and shows once its file can
    // be read: its new description makes the select below report a new texture.
    const bool failed = !image && name.Equals("");
    if (failed) Load(true);
    bool created = false;
    // False means that the slot needs no new pixels, so a purged picture stays unloaded here.
    if (!SelectTexture(texture, binding, &created)) return;
    if (!image) {
        Load(failed);  // a purged picture is loaded again for its new texture
        if (!image) return;
    }
    ekglHandle* slot = binding.Slot();
    if (slot && slot->owner) slot->owner->UploadImage(*slot, tk_rgba, ekglImageDesc::Of(*image));
    // The age counts from the upload, not from the last bind: a texture bound every frame still
    // loses its pixel copy once the upload is old enough.
    lastUpload = FrameCounter();
}

void ekglobImage::PurgeUnused(int frames) {
    const int32_t now = FrameCounter();
    for (int b = 0; b < kBuckets; ++b)
        for (CacheEntry& e : Bucket(b)) {
            ekglobImage* im = e.image.get();
            // With frames 100, a picture uploaded at frame 50 is kept up to frame 150 and dropped
            // from 151 on. One never uploaded has lastUpload 0 and so ages from frame 0.
            if (!im || im->lastUpload < 0 || now - im->lastUpload <= frames || im->name.IsNull()) continue;
            delete im->image;
            // Only the pixels go. The name stays set, so Bind loads the picture again only when
            // its texture is new.
            im->image = nullptr;
            im->lastUpload = -1;
        }
}

void ekglobImage::ReleaseAll() {
    for (int b = 0; b < kBuckets; ++b) Bucket(b).clear();
}

// ---- tiled images and blits -----------------------------------------------------------------

void ekglTiledImage::Create(int w, int h) {
    Release();
    // A size of zero or less leaves no tiles, and the loops in Draw then do nothing.
    if (w <= 0 || h <= 0) return;
    // An 800 x 600 picture gives 4 tiles across and 3 down, with a last column 800 - 768 = 32 wide
    // and a last row 600 - 512 = 88 high.
    across = (w + kTileWidth - 1) / kTileWidth;
    down = (h + kTileHeight - 1) / kTileHeight;
    tileCount = across * down;
    tiles.assign(size_t(tileCount), ekglTextureRecord());
    width = w;
    height = h;
    x = y = srcX = srcY = srcWidth = srcHeight = 0;
    lastColumnWidth = w - (across - 1) * kTileWidth;
    lastRowHeight = h - (down - 1) * kTileHeight;
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            const int tw = c == across - 1 ? lastColumnWidth : kTileWidth;
            const int th = r == down - 1 ? lastRowHeight : kTileHeight;
            tiles[size_t(r * across + c)].SetDesc(ekglTextureDesc{0, tw, th}, -1);
        }
}

void ekglTiledImage::Release() {
    tiles.clear();
    tileCount = across = down = width = height = 0;
    lastColumnWidth = lastRowHeight = 0;
}

// The picture is borrowed, not owned. Setting the same picture again resets the source region but
// does not mark a change. The tiles are left alone, so Create must have been called with a size
// that fits within the picture, as Draw reads whole tiles from it.
void ekglImageBlit::SetImage(aImage* im) {
    if (im) {
        if (im != image) changed = 1;
        image = im;
        format = im->format;
        srcX = srcY = 0;
        srcWidth = im->width;
        srcHeight = im->height;
    } else {
        if (image) changed = 1;
        image = nullptr;
        srcX = srcY = srcWidth = srcHeight = 0;
    }
}

RECT ekglImageBlit::PortRect(CeKGLDevice& ctx) const {
    int portW = 0, portH = 0;
    ctx.GetPortSize(&portW, &portH);

    // A copy, so that the fit leaves the context's own viewport alone.
    ekglViewport v = ctx.viewport;
    ekglViewport f;
    f.srcMin = {-1, 1};
    f.srcMax = {1, -1};
    f.dstMin = {0, 0};
    f.dstMax = {kScreenWidth, kScreenHeight};
    v.Fit(f);
    auto map = [&](float value, int axis) {
        const float d0 = v.dstMin[axis], d1 = v.dstMax[axis];
        // An axis of no extent would divide by zero; its start is used instead. Otherwise the
        // value is mapped linearly: 200 in a range of 0 to 800 onto -1 to 1 gives -0.5.
        if (d1 == d0) return v.srcMin[axis];
        return (value - d0) / (d1 - d0) * (v.srcMax[axis] - v.srcMin[axis]) + v.srcMin[axis];
    };
    // The far edges are mapped as positions, not as scaled sizes, so two pictures that share an
    // edge on the virtual screen share it on the port too.
    return RECT{LONG(ekglSnapFraction(map(float(x), 0), portW)), LONG(ekglSnapFraction(map(float(y), 1), portH)),
                LONG(ekglSnapFraction(map(float(x + width), 0), portW)),
                LONG(ekglSnapFraction(map(float(y + height), 1), portH))};
}

void ekglImageBlit::Draw(CeKGLDevice& ctx, int left, int top, int right, int bottom, bool useWidth, bool useHeight) {
    if (!image || !image->pixels) return;
    if (image->bytesPerPixel != 3 && image->bytesPerPixel != 4) return;  // tiles are read as 3 or 4 bytes
    const RECT m = PortRect(ctx);
    const LONG mw = m.right - m.left, mh = m.bottom - m.top;

    RECT region{srcX, srcY, srcX + srcWidth, srcY + srcHeight};
    if (useWidth) region.right = right - left;
    if (useHeight) region.bottom = bottom - top;
    if (srcWidth <= 0 || srcHeight <= 0) {
        changed = 0;
        return;
    }

    ekglSlotBinding binding = ctx.BindTextureSlot(0);
    const int code = ekglImageDesc::UploadFormat(*image);
    const int bpp = (code == 1 || code == 6) ? 4 : 3;
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            ekglTextureRecord& tile = tiles[size_t(r * across + c)];
            const int tw = c == across - 1 ? lastColumnWidth : kTileWidth;
            const int th = r == down - 1 ? lastRowHeight : kTileHeight;
            // A tile record knows only its size, so a new picture of the same size has to be
            // passed on to every tile as a change.
            if (changed) tile.changed = 1;
            bool created = false;
            if (ekglobImage::SelectTexture(tile, binding, &created)) {
                ekglHandle* slot = binding.Slot();
                // For three bytes per pixel, the tile in row 1, column 2 starts 256 rows down and
                // 1536 bytes in. The 64-bit products keep large pictures from overflowing.
                const uint8_t* at = image->pixels + int64_t(image->rowSize) * kTileHeight * r + int64_t(bpp) * kTileWidth * c;
                ekglImageDesc part(at, image->rowSize, code, tw, th);
                part.generation = image->Generation();
                if (slot && slot->owner) slot->owner->UploadImage(*slot, tk_rgba, part);
            }
            const RECT tileRect{c * kTileWidth, r * kTileHeight, c * kTileWidth + tw, r * kTileHeight + th};
            RECT part;
            // This test comes after the upload, so tiles outside the region take the new pixels as
            // well; changed is cleared for the whole picture at the end.
            if (!Intersect(&part, tileRect, region)) continue;
            const int32_t source[4] = {part.left - c * kTileWidth, part.top - r * kTileHeight,
                                       part.right - c * kTileWidth, part.bottom - r * kTileHeight};
            // The tile's share of it, exactly (a tile edge at a whole pixel stays on it).
            const auto share = [](LONG at, LONG of, LONG size) { return LONG(int64_t(at) * size / of); };
            // Neighbouring tiles round their common edge in the same way and so meet without a
            // gap: with a source width of 800 on 1000 pixels, edge 256 becomes 320 for both.
            RECT dst{share(part.left, srcWidth, mw), share(part.top, srcHeight, mh), share(part.right, srcWidth, mw),
                     share(part.bottom, srcHeight, mh)};
            dst.left += m.left, dst.right += m.left, dst.top += m.top, dst.bottom += m.top;
            // A part that shrinks to less than a pixel can round to nothing and is not drawn.
            if (dst.right == dst.left || dst.bottom == dst.top) continue;
            const int32_t target[4] = {dst.left, dst.top, dst.right, dst.bottom};
            aSharedArray<int32_t> drawList, sourceList;
            drawList.Create(4);
            drawList.CopyInto(target, 4);
            sourceList.Create(4);
            sourceList.CopyInto(source, 4);
            ctx.SetDrawList(drawList);
            ctx.SetSourceList(sourceList);
            ctx.SetDepth(0.5f);
            ctx.changed = 1;
            // Each tile is flushed by itself, because the next one is selected into the same
            // texture binding.
            ctx.Flush();
            ctx.ClearLists();
        }
    changed = 0;
}

// ---- backgrounds ----------------------------------------------------------------------------

ekglBackground::ekglBackground(aImage* im) : image(im), format(im ? im->format : 0) {}

void ekglBackground::Draw(CeKGLDevice& ctx, bool withDepth) {
    if (!image || !changed) return;
    changed = 0;
    if (!ctx.IsValid()) return;
    ctx.driver->StoreBackground(ctx, tk_bgcl, ekglImageDesc::Of(*image));
    if (withDepth && image->zBuffer) {
        // The depth has a row size of its own but shares the picture's width, height and
        // generation.
        ekglImageDesc depth(image->zBuffer, image->zRowSize, 8, image->width, image->height);
        depth.generation = image->Generation();
        ctx.driver->StoreBackground(ctx, tk_bgdp, depth);
    }
}
