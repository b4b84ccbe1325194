// Direct3D textures and the texture manager behind pTextureMng: images from "data\textures\"
// (TGA, Windows bitmaps, JPEG), chains of pre-made mip images named <base>_mip<n><ext>, and
// texture surfaces in a pixel format the device offers, rebuilt after the surfaces were lost.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/model/texture.h"
#include "engine3d/win/dxdevice.h"

// Texture flags (TTexture::word).
inline constexpr int32_t kTexHasMips = 0x08;
inline constexpr int32_t kTexFromLoader = 0x10;
inline constexpr int32_t kTexClampU = 0x20;
inline constexpr int32_t kTexClampV = 0x40;
inline constexpr int32_t kTexMirrorU = 0x80;
inline constexpr int32_t kTexMirrorV = 0x100;

// Creation flags.
inline constexpr int32_t kTexKeyWhite = 1;  // white pixels become transparent
inline constexpr int32_t kTexKeyBlack = 2;  // black pixels become transparent
inline constexpr int32_t kTex32Bit = 4;
inline constexpr int32_t kTex16Bit = 8;

class TDxTexture : public TTexture {
 public:
  TDxTexture(const char* textureName, int textureStage, int flags);
  TDxTexture(const TDxTexture&) = delete;
  TDxTexture& operator=(const TDxTexture&) = delete;
  ~TDxTexture() override;

  int Load() override;
  int Unload() override;
  int Restore() override;
  int Invalidate() override;
  int Activate(int stage) override;

  // The image loading of Load for this texture alone.
  HRESULT LoadImageData();
  TDxDeviceSurface* Surface() const { return static_cast<TDxDeviceSurface*>(surface); }

  int32_t stage = 0;
  int32_t creationFlags = 0;
  int32_t emptyImage = 0;  // made by NewTexture: no image to read
  std::vector<uint32_t> pixels;  // 0xRRGGBBAA, rows from the top
  std::vector<uint32_t> palette;  // 8-bit bitmaps: the colour table (0xRRGGBBAA)...
  std::vector<uint8_t> indices;   // ...and the colour index of every pixel

 private:
  void Upload(IDirectDraw7* dd, IDirectDrawSurface7* level, const TDxTexture& source);
};

class TDxTextureMng final : public TTextureManager {
 public:
  TDxTextureMng() = default;
  TDxTextureMng(const TDxTextureMng&) = delete;
  TDxTextureMng& operator=(const TDxTextureMng&) = delete;
  ~TDxTextureMng();  // releases every texture

  // Releases the texture's surface too (the wrapper alone would only forget it), and takes a
  // destroyed mip texture out of the chain that held it.
  int DestroyTexture(const char* name) override;
  TTexture* CreateTexture(const char* name, int stage, int creationFlags) override;
  TTexture* NewTexture(const char* name, int w, int h, int stage, int creationFlags) override;

 private:
  TTexture* Create(const char* name, int stage, int creationFlags, bool searchMips);
};

TDxTextureMng* DxTextureMng();

// Surface size for an image on a device: powers of two when the device asks for them, sides
// limited to its largest texture side (256 when it reports none), square when it asks.
void TextureSurfaceSize(const D3DDEVICEDESC7& caps, int width, int height, int* outWidth, int* outHeight);
