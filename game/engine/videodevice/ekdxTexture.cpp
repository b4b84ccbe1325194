/*
 * Chooses the size and pixel format of a texture, creates its surface, and decides whether an
 * existing texture can serve a new description. ekdxMakeTexture runs ApplySizeRule first, because
 * the surface is created from the sizes it computes, and then tries formats in order of
 * preference. ekdxCanReuseTexture runs the same rule on a temporary texture and compares the
 * outcome with the surface already there.
 */
#include "game/engine/videodevice/ekdxTexture.h"

#include <bit>
#include <cstring>

ekdxTexture::ekdxTexture(int32_t s, int32_t w, int32_t h)
    : contentWidth(w), contentHeight(h), requestedWidth(w), requestedHeight(h), setting(s) {}

// Clearing the pointer makes repeated calls harmless, which matters as the destructor, FreeMemory
// and ReleaseDeviceObjects all come here.
void ekdxTexture::ReleaseSurface() {
    if (surface) surface->Release();
    surface = nullptr;
}

namespace {
// Finds the smallest exponent whose power of two holds v: 100 gives 7, 64 gives 6, and 1 or less
// gives 0. The cap of 30 keeps the shift within a signed 32-bit integer.
int ExponentFor(int32_t v) {
    int e = 0;
    while (e < 30 && (1 << e) < v) ++e;
    return e;
}
}  // namespace

void ekdxTexture::ApplySizeRule(const ekglCaps& caps) {
    contentWidth = requestedWidth;
    contentHeight = requestedHeight;
    // A surface size of 0 tells ekdxMakeTexture to create no surface.
    if (requestedWidth <= 0 || requestedHeight <= 0) {
        widthExp = heightExp = surfaceWidth = surfaceHeight = 0;
        return;
    }
    // The full exponents keep the size before any reduction; the rasterizer divides by them when
    // ownSize is set.
    fullWidthExp = widthExp = ExponentFor(requestedWidth);
    fullHeightExp = heightExp = ExponentFor(requestedHeight);
    ownSize = setting == 0;
    // Setting 1 quarters each side if both exceed 8, so 256 x 64 becomes 64 x 16. Setting 2 halves
    // them if both exceed 4, giving 128 x 32.
    if (setting == 1 && widthExp > 3 && heightExp > 3) {
        widthExp -= 2;
        heightExp -= 2;
    } else if (setting == 2 && widthExp > 2 && heightExp > 2) {
        widthExp -= 1;
        heightExp -= 1;
    }
    // Limits of 0 mean none; the exponents stay within 0..30 whatever the device reports.
    while (((1 << widthExp) < caps.minTextureWidth || (1 << heightExp) < caps.minTextureHeight) &&
           widthExp < 30 && heightExp < 30) {
        // Both sides grow together to keep the proportions: a 30 x 30 image with a minimum of 64
        // gets a 64 x 64 surface and 60 x 60 content.
        contentWidth *= 2;
        contentHeight *= 2;
        ++widthExp;
        ++heightExp;
    }
    while (((caps.maxTextureWidth > 0 && (1 << widthExp) > caps.maxTextureWidth) ||
            (caps.maxTextureHeight > 0 && (1 << heightExp) > caps.maxTextureHeight)) &&
           widthExp > 0 && heightExp > 0) {
        contentWidth >>= 1;
        contentHeight >>= 1;
        --widthExp;
        --heightExp;
    }
    surfaceWidth = 1 << widthExp;
    surfaceHeight = 1 << heightExp;
    // With a nonzero setting the content fills the whole surface, whatever the image's own size.
    if (setting != 0) {
        contentWidth = surfaceWidth;
        contentHeight = surfaceHeight;
    }
}

namespace {

struct FormatSearch {
    int32_t found = 0;
    int32_t alpha = 0;
    int32_t bits = 0;
    DDPIXELFORMAT format{};
};

// The return value steers the enumeration: OK moves on to the next format, and CANCEL stops at the
// first match.
HRESULT FilterFormat(DDPIXELFORMAT* f, void* context) {
    auto* s = static_cast<FormatSearch*>(context);
    const DWORD rejected = DDPF_BUMPDUDV | DDPF_BUMPLUMINANCE | DDPF_LUMINANCE | DDPF_ALPHA |
                           DDPF_FOURCC | DDPF_YUV | DDPF_PALETTEINDEXED8;
    if ((f->dwFlags & rejected) || !(f->dwFlags & DDPF_RGB) || f->dwFourCC) return D3DENUMRET_OK;
    if (f->dwRGBAlphaBitMask == 0xF000) return D3DENUMRET_OK;
    if (int32_t(f->dwRGBBitCount) != s->bits) return D3DENUMRET_OK;
    const bool alphaPixels = (f->dwFlags & DDPF_ALPHAPIXELS) != 0;
    // The set bits of the mask are the alpha depth: 0x8000 has 1 and 0xFF000000 has 8.
    if (s->alpha > 0 && (!alphaPixels || std::popcount(f->dwRGBAlphaBitMask) < s->alpha)) return D3DENUMRET_OK;
    if (s->alpha <= 0 && alphaPixels) return D3DENUMRET_OK;
    std::memcpy(&s->format, f, sizeof(DDPIXELFORMAT));
    s->found = 1;
    return D3DENUMRET_CANCEL;
}

bool MakeSurface(ekdxTexture* t, const DDPIXELFORMAT& f) {
    gDirect3D.CreateSurface(&t->surface, t->surfaceWidth, t->surfaceHeight, DDSCAPS_TEXTURE, &f);
    return t->surface != nullptr;
}

}  // namespace

bool ekdxFindTextureFormat(IDirect3DDevice7* device, int bits, int alpha, DDPIXELFORMAT* out) {
    if (!device) return false;
    FormatSearch s;
    s.alpha = alpha;
    s.bits = bits;
    device->EnumTextureFormats(FilterFormat, &s);
    if (s.found && out) *out = s.format;
    return s.found != 0;
}

// Returns an object even when no surface could be made, so callers have to look at surface.
ekdxTexture* ekdxMakeTexture(const ekglTextureDesc& desc, const ekglCaps& caps) {
    auto* t = new ekdxTexture(desc.setting, desc.width, desc.height);
    IDirect3DDevice7* device = gDirect3D.device;
    if (!device) return t;
    t->ApplySizeRule(caps);
    if (t->surfaceWidth == 0 || t->surfaceHeight == 0) return t;
    DDPIXELFORMAT f{};
    bool try1555 = true;
    if (ekdxFindTextureFormat(device, 16, 4, &f)) {
        if (MakeSurface(t, f)) return t;
    } else if (ekdxFindTextureFormat(device, 32, 8, &f)) {
        if (MakeSurface(t, f)) return t;
        // If a 32-bit format exists but its surface fails, the 1-bit alpha format is skipped and
        // the one without alpha is tried next.
        try1555 = false;
    }
    if (try1555 && ekdxFindTextureFormat(device, 16, 1, &f)) {
        MakeSurface(t, f);
        return t;
    }
    if (ekdxFindTextureFormat(device, 16, 0, &f) && !MakeSurface(t, f))
        ekglLogFailure("Could not create a surface.\n");
    return t;
}

bool ekdxCanReuseTexture(const ekglHandle& h, const ekglTextureDesc& desc, uint8_t& changed,
                         const ekglCaps& caps) {
    auto* t = h.As<ekdxTexture>(kSlotTexture);
    if (!t) return false;
    // A texture without a surface suits only a description that needs none, that is, one with a
    // zero width or height.
    if (!t->surface) return !(desc.width != 0 && desc.height != 0);
    if (t->surface->IsLost() == DDERR_SURFACELOST) return false;
    if (!changed) return true;
    if (desc.setting == t->setting && desc.width == t->requestedWidth && desc.height == t->requestedHeight) {
        changed = 0;
        return true;
    }
    ekdxTexture probe(desc.setting, desc.width, desc.height);
    probe.ApplySizeRule(caps);
    // The surface is kept if the new image needs no larger one: 256 x 128 can take an image of 120
    // x 60, but not one 300 wide, which needs 512. The changed flag stays set on this path.
    if (probe.surfaceWidth > t->surfaceWidth || probe.surfaceHeight > t->surfaceHeight) return false;
    t->contentWidth = probe.contentWidth;
    t->contentHeight = probe.contentHeight;
    t->requestedWidth = desc.width;
    t->requestedHeight = desc.height;
    t->setting = desc.setting;
    t->fullWidthExp = probe.fullWidthExp;
    t->fullHeightExp = probe.fullHeightExp;
    t->ownSize = probe.ownSize;
    return true;
}
