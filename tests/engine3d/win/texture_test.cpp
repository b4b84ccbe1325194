// Engine textures: image files, mip chains, surface sizes and formats, restore after a loss.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine3d/win/dxtexture.h"
#include "platform/testing.h"
#include "tests/engine3d/win/win_fixture.h"

// After the platform types: the library defines TRUE and FALSE only when they are not defined.
#include <jpeglib.h>

namespace {

using enginetest::LogCapture;
using enginetest::TempFolder;
using wintest::Bmp;
using wintest::Tga;

// Gives each test an empty data/textures folder and a captured log, and clears the shared texture
// manager afterwards. Tests write their own image files, load them by bare name, and compare
// pixels or log lines.
class TextureTest : public ::testing::Test {
 protected:
  TextureTest() : log(folder) { std::filesystem::create_directories(folder.path() / "data" / "textures"); }
  // Textures live in a global manager that answers a known name from its list, so a leftover would
  // hide the next test's file. This runs after the test body, when a device declared there is
  // already gone.
  ~TextureTest() override {
    while (pTextureMng->GetTextureCount() > 0) pTextureMng->DestroyTexture(pTextureMng->GetTexture(0)->name);
  }
  void Write(const std::string& name, const std::string& bytes) {
    enginetest::WriteFile((folder.path() / "data" / "textures" / name).string(), bytes);
  }
  // Loads through the manager for stage 0. The result belongs to the manager, and null means the
  // file was refused.
  TDxTexture* Create(const char* name, int flags = 0) {
    return static_cast<TDxTexture*>(DxTextureMng()->CreateTexture(name, 0, flags));
  }

  // Declared before the log, which is constructed from it; members are destroyed in reverse order,
  // so the log goes before its folder.
  TempFolder folder;
  LogCapture log;
};

// Builds rows from the top as 0xRRGGBBAA, with a different value for each pixel. Pixel 3, 1 with
// alpha is 0x783C8031: red 3 * 40, green 60, blue 0x80, alpha 3 * 16 + 1. Red wraps past x = 6,
// but green and alpha would spill into their neighbours, so keep to 16 columns and 5 rows.
std::vector<uint32_t> Pattern(int w, int h, bool alpha) {
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.push_back((static_cast<uint32_t>(x * 40) << 24) | (static_cast<uint32_t>(y * 60) << 16) | 0x8000u |
                   (alpha ? static_cast<uint32_t>(x * 16 + y) : 0xFFu));
  return px;
}

// Depth, packing and row order of the file must all vanish in decoding: pixels comes out top row
// first as 0xRRGGBBAA, with alpha 0xFF where the file has none.
TEST_F(TextureTest, TgaVariantsDecodeToTheSamePixels) {
  struct Case {
    const char* name;
    int bits;
    bool rle, topDown;
  } cases[] = {{"a24.tga", 24, false, false}, {"b24.tga", 24, false, true}, {"c32.tga", 32, false, false},
               {"d24rle.tga", 24, true, false}, {"e32rle.tga", 32, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> px = Pattern(5, 3, c.bits == 32);
    // Copies the fourth pixel over the first three, so the row starts with four equal pixels
    // followed by a different one, which calls for both run and literal packets.
    px[0] = px[1] = px[2] = px[3];  // a run for the run-length packets
    Write(c.name, Tga(5, 3, c.bits, px, c.rle, c.topDown));
    TDxTexture* t = Create(c.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 5);
    EXPECT_EQ(t->height, 3);
    EXPECT_EQ(t->bitsPerPixel, c.bits);
    // A 32-bit Targa counts as having alpha; a 24-bit one does not.
    EXPECT_EQ(t->alphaKind, c.bits == 32 ? 1 : 0);
    EXPECT_EQ(t->pixels, px);
  }
}

TEST_F(TextureTest, BitmapsDecodeWithTheirDepth) {
  for (int bits : {8, 24, 32}) {
    SCOPED_TRACE(bits);
    std::vector<uint32_t> px = Pattern(3, 2, false);
    // An 8-bit file holds grey levels here, so the red byte is spread over all three colours: 0x28
    // * 0x01010100 gives 0x28282800, and the alpha is added to make 0x282828FF.
    if (bits == 8)
      for (uint32_t& p : px) p = (p >> 24) * 0x01010100u | 0xFF;  // grey levels of the palette
    const std::string name = "bmp" + std::to_string(bits) + ".bmp";
    Write(name, Bmp(3, 2, bits, px));
    TDxTexture* t = Create(name.c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bitsPerPixel, bits);
    // Unlike a Targa, a 32-bit bitmap is not treated as having alpha, which is why the pattern is
    // made opaque.
    EXPECT_EQ(t->alphaKind, 0);
    EXPECT_EQ(t->pixels, px);
  }
}

TEST_F(TextureTest, ColourKeyClearsTheKeyColourOfBitmaps) {
  Write("key.bmp", Bmp(2, 1, 24, {0xFFFFFFFFu, 0x102030FFu}));
  TDxTexture* white = Create("key.bmp", kTexKeyWhite);
  ASSERT_NE(white, nullptr);
  // The key sets alpha to 0 on pixels that are exactly white and leaves their colour as it was;
  // the other pixel stays opaque.
  EXPECT_EQ(white->pixels, (std::vector<uint32_t>{0xFFFFFF00u, 0x102030FFu}));
}

// Compresses rows of three bytes per pixel into a file. A failed ASSERT leaves only this function,
// so the calling test continues and then fails when it loads the picture.
void WriteJpeg(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  // The error handler must be in place before jpeg_create_compress, which may already report
  // through it.
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = static_cast<JDIMENSION>(w), c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3, c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // since the defaults would overwrite it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < h; ++y) {
    // The library takes rows through non-const pointers but only reads them when compressing. Row
    // y starts at byte y * w * 3.
    JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + static_cast<size_t>(y * w * 3);
    jpeg_write_scanlines(&c, &row, 1);
  }
  // Finishing writes out the buffered data and the end marker, so it has to come before the file
  // is closed.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

TEST_F(TextureTest, JpegDecodesToTheColoursItWasMadeOf) {
  // Left half red, right half blue; 40 rows so the reader takes more than one batch of 32 rows.
  const int w = 16, h = 40;
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.insert(rgb.end(), {uint8_t(x < 8 ? 220 : 20), 30, uint8_t(x < 8 ? 10 : 200)});
  WriteJpeg((folder.path() / "data" / "textures" / "photo.jpg").string(), w, h, rgb);
  TDxTexture* t = Create("photo.jpg");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, w);
  EXPECT_EQ(t->height, h);
  EXPECT_EQ(t->bitsPerPixel, 32);
  EXPECT_EQ(t->alphaKind, 0);
  // JPEG is lossy, so each colour may be off by 12. The alpha byte must be exactly 0, the value
  // the reader gives pixels of this format.
  auto near = [](uint32_t p, int r, int g, int b) {
    return std::abs(int(p >> 24) - r) <= 12 && std::abs(int((p >> 16) & 0xFF) - g) <= 12 &&
           std::abs(int((p >> 8) & 0xFF) - b) <= 12 && (p & 0xFF) == 0;
  };
  // Both samples keep away from the colour edge at x = 8, where compression smears most. The
  // second is in row 39, so it belongs to the reader's second batch, rows 32 to 39.
  EXPECT_TRUE(near(t->pixels[2], 220, 30, 10)) << std::hex << t->pixels[2];
  EXPECT_TRUE(near(t->pixels[static_cast<size_t>(39 * w + 13)], 20, 30, 200)) << std::hex << t->pixels[39 * w + 13];
}

TEST_F(TextureTest, JpegFilesShorterThanTheirPictureAreRefused) {
  // Cut inside the coded data (the library would make the rest up), or a header announcing a
  // picture of 4096 x 4096 that a few hundred bytes cannot code: refused as damaged.
  const int w = 64, h = 64;
  std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
  // Strongly varying bytes compress badly, which keeps the coded data long next to the headers, so
  // the cut at two thirds falls inside it.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 37 % 251);
  const std::filesystem::path full = folder.path() / "data" / "textures" / "full.jpg";
  WriteJpeg(full.string(), w, h, rgb);
  std::ifstream in(full, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The untouched file has to load; otherwise the refusals below would prove nothing about the
  // changes made to it.
  ASSERT_NE(Create("full.jpg"), nullptr);
  Write("cut.jpg", bytes.substr(0, bytes.size() * 2 / 3));
  std::string huge = bytes;
  // Finds the baseline frame header. After the two marker bytes come two of length and one of
  // precision, so height starts at offset 5 and width at 7, high byte first: 0x10, 0x00 is 4096.
  const size_t sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = 0x10, huge[sof + 6] = 0, huge[sof + 7] = 0x10, huge[sof + 8] = 0;  // height, width
  Write("huge.jpg", huge);
  for (const char* name : {"cut.jpg", "huge.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Create(name), nullptr);
    EXPECT_NE(log.Text().find(std::string("TDxTexture::Load('data\\textures\\") + name + "') error: damaged JPEG data"),
              std::string::npos)
        << log.Text();
  }
}

TEST_F(TextureTest, DamagedFilesAreRefusedWithALineNamingThem) {
  // The valid file the broken ones are made from: an 18-byte header followed by 4 * 4 * 3 = 48
  // bytes of pixels. Each copy changes one thing, so the logged reason can be tied to it.
  const std::string good = Tga(4, 4, 24, Pattern(4, 4, false), false, false);
  std::string badType = good;
  // Byte 2 is the image type; 3 is uncompressed greyscale, while the reader accepts types 2 and
  // 10.
  badType[2] = 3;
  std::string zeroSize = good;
  // Width is stored in bytes 12 and 13, low byte first, and height in the two after them.
  zeroSize[12] = zeroSize[13] = 0;
  std::string deep = good;
  // Byte 16 holds the bits per pixel; 16 is a legal Targa depth that this reader does not take.
  deep[16] = 16;
  // A run of 128 pixels in an image of 16.
  std::string overrun = Tga(4, 4, 24, std::vector<uint32_t>(16, 0x11223344u), true, false);
  // The first packet header follows the 18-byte file header. Its top bit marks a run and the other
  // seven hold the length less one, so 0xFF means 127 + 1 pixels.
  overrun[18] = static_cast<char>(0xFF);
  // Headers of the largest accepted size over a few bytes of data, and a side beyond it.
  std::string tall = good.substr(0, 40);
  tall[12] = tall[14] = 0, tall[13] = tall[15] = 0x10;  // 4096 x 4096
  std::string tallRle = Tga(4, 4, 24, Pattern(4, 4, false), true, false).substr(0, 60);
  tallRle[12] = tallRle[14] = 0, tallRle[13] = tallRle[15] = 0x10;
  std::string wide = good;
  // 0x1001 is 4097, one more than the largest side accepted, so the size check answers before the
  // missing data does.
  wide[12] = 1, wide[13] = 0x10;  // 4097
  std::string bmpShort = Bmp(4, 4, 24, Pattern(4, 4, false));
  // Rows of 4 * 3 = 12 bytes need no padding, so the five bytes cut off are real pixel data.
  bmpShort.resize(bmpShort.size() - 5);
  std::string bmpRle = Bmp(4, 4, 8, std::vector<uint32_t>(16, 0));
  // Compression is stored at byte 30: 14 bytes of file header and 16 into the info header.
  bmpRle[30] = 4;  // a compression no bitmap reader here knows
  // fault is the exact reason expected in the log; null marks the JPEG case, where only the start
  // of the message is compared.
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"header.tga", good.substr(0, 10), "truncated header"},
      {"pixels.tga", good.substr(0, good.size() - 1), "truncated pixel data"},
      {"rle.tga", Tga(4, 4, 24, Pattern(4, 4, false), true, false).substr(0, 30), "truncated run-length data"},
      {"overrun.tga", overrun, "run-length packet runs past the image"},
      {"tall.tga", tall, "truncated pixel data"},
      {"tallrle.tga", tallRle, "truncated run-length data"},
      {"wide.tga", wide, "bad image size"},
      {"type.tga", badType, "not an uncompressed or run-length true-colour image"},
      {"size.tga", zeroSize, "bad image size"},
      {"depth.tga", deep, "unsupported pixel depth"},
      {"short.bmp", bmpShort, "truncated pixel data"},
      {"packed.bmp", bmpRle, "unsupported compression"},
      {"noise.jpg", std::string("\xFF\xD8\xFF\xE0 not really a picture", 26), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    EXPECT_EQ(Create(c.name), nullptr);
    const std::string path = std::string("data\\textures\\") + c.name;
    if (c.fault)
      EXPECT_TRUE(log.Contains("TDxTexture::Load('" + path + "') error: " + c.fault + "."));
    else
      EXPECT_NE(log.Text().find("TDxTexture::Load('" + path + "') error: damaged JPEG data"), std::string::npos);
    // A refusal leaves two lines: the reason from Load with the full path, and this warning from
    // the manager with the name as it was asked for.
    EXPECT_TRUE(log.Contains(std::string("TDxTextureMng::CreateTexture('") + c.name +
                             "') warning: Unable to load texture."));
  }
  // A texture that fails to load must not stay in the list, or a later request for its name would
  // find an empty one.
  EXPECT_EQ(pTextureMng->GetTextureCount(), 0);
}

TEST_F(TextureTest, NamesAndExtensions) {
  Write("wall.tga", Tga(2, 2, 24, Pattern(2, 2, false), false, false));
  TTexture* wall = Create("wall.tga");
  ASSERT_NE(wall, nullptr);
  // The name is looked up in the list without regard to case before any file is read, so the
  // loaded texture comes back and no second one is made.
  EXPECT_EQ(Create("WALL.TGA"), wall);
  EXPECT_EQ(pTextureMng->GetTextureCount(), 1);
  Write("floor.TGA", Tga(2, 2, 24, Pattern(2, 2, false), false, false));
  // This file exists, but its extension is not recognised. WALL.TGA worked above because it was
  // answered from the list and needed no loading.
  EXPECT_EQ(Create("floor.TGA"), nullptr);  // extensions compare case-sensitively
  EXPECT_TRUE(log.Contains("TDxTextureMng::CreateTexture('floor.TGA') warning: Unable to load texture."));
  // A missing file, a name without an extension and a null name all give null.
  EXPECT_EQ(Create("missing.tga"), nullptr);
  EXPECT_EQ(Create("nodot"), nullptr);
  EXPECT_EQ(Create(nullptr), nullptr);
  // Names that leave the texture folder are never opened.
  enginetest::WriteFile(folder.File("data/outside.tga"), Tga(2, 2, 24, Pattern(2, 2, false), false, false));
  // The file is really there, so null comes from the check on the name, not from a failed open;
  // the log line confirms it.
  EXPECT_EQ(Create("..\\outside.tga"), nullptr);
  EXPECT_NE(log.Text().find("error: the name leaves the texture folder."), std::string::npos);
}

TEST_F(TextureTest, MipChainStopsAtTheFirstMissingLevel) {
  // Level 2 is left out on purpose of the check: level 3 is on disk but must stay unloaded, since
  // the search ends at the first gap.
  for (const char* n : {"wall.tga", "wall_mip1.tga", "wall_mip3.tga"})
    Write(n, Tga(4, 4, 24, Pattern(4, 4, false), false, false));
  TDxTexture* wall = Create("wall.tga");
  ASSERT_NE(wall, nullptr);
  // Counts the images beyond the base: wall_mip1 only. Each level is a texture of its own, linked
  // through nextTexture and listed by the manager, hence the total of 2 below.
  EXPECT_EQ(wall->mipLevels, 1);
  EXPECT_EQ(wall->word & kTexHasMips, kTexHasMips);
  ASSERT_NE(wall->nextTexture, nullptr);
  EXPECT_STREQ(wall->nextTexture->name, "wall_mip1.tga");
  EXPECT_EQ(wall->nextTexture->word, kTexHasMips);
  EXPECT_EQ(wall->nextTexture->nextTexture, nullptr);
  EXPECT_EQ(pTextureMng->Find("wall_mip3.tga"), nullptr);
  // Missing mip images are normal: no warning for them.
  EXPECT_EQ(log.Text().find("_mip2.tga') warning"), std::string::npos);
  EXPECT_EQ(pTextureMng->GetTextureCount(), 2);
  // A destroyed mip level leaves the chain.
  pTextureMng->DestroyTexture("wall_mip1.tga");
  // The base texture's link is cleared when its level goes, so following the chain cannot reach a
  // destroyed texture.
  EXPECT_EQ(wall->nextTexture, nullptr);
}

// Sides are rounded up to a power of two if the device asks for it, limited to its largest side,
// and made equal if it takes only squares. 300 x 200 with a limit of 256 gives 256 x 256, and 64 x
// 20 on a square-only device gives 64 x 64.
TEST(TextureSurfaceSize, FollowsTheDeviceRules) {
  struct Case {
    DWORD caps, maxSide;
    int w, h, ew, eh;
  } cases[] = {{D3DPTEXTURECAPS_POW2, 256, 300, 200, 256, 256},
               {D3DPTEXTURECAPS_POW2, 0, 100, 20, 128, 32},
               {0, 0, 300, 20, 256, 20},
               {D3DPTEXTURECAPS_SQUAREONLY, 2048, 64, 20, 64, 64},
               {D3DPTEXTURECAPS_POW2, 2048, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    D3DDEVICEDESC7 d{};
    d.dpcTriCaps.dwTextureCaps = c.caps;
    // A limit of 0 is read as 256: in the third case 300 comes down to 256, while 20 stays because
    // no power of two is asked for.
    d.dwMaxTextureWidth = d.dwMaxTextureHeight = c.maxSide;
    int w = 0, h = 0;
    TextureSurfaceSize(d, c.w, c.h, &w, &h);
    EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
  }
}

// Reads one pixel straight from surface memory and returns it as 0xAARRGGBB in any format. Rows
// are pitch bytes apart, which can be more than width times pixel size.
uint32_t SurfacePixel(IDirectDrawSurface7* s, int x, int y) {
  ddraw::SurfaceMemory m = d3dtest::Memory(s);
  return ddraw::unpack_argb(*m.format, ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes));
}

// Follows two textures through upload, loss and restore. glass has alpha and a mip level, stone is
// opaque, 16-bit and without levels, so the two take different paths in format, image keeping and
// blending.
TEST_F(TextureTest, RestoreUploadsIntoAFittingFormatAndSurvivesALoss) {
  wintest::EngineDevice device(32, 32);
  EXPECT_EQ(Create("none.tga") , nullptr);
  std::vector<uint32_t> px = Pattern(4, 2, true);
  Write("glass.tga", Tga(4, 2, 32, px, false, false));
  Write("glass_mip1.tga", Tga(2, 1, 32, std::vector<uint32_t>(2, 0x11223344u), false, false));
  Write("stone.tga", Tga(4, 4, 24, Pattern(4, 4, false), false, false));
  TDxTexture* glass = Create("glass.tga");
  TDxTexture* stone = Create("stone.tga", kTex16Bit);
  ASSERT_NE(glass, nullptr);
  ASSERT_NE(stone, nullptr);
  ASSERT_EQ(glass->Restore(), 0);
  ASSERT_EQ(stone->Restore(), 0);

  IDirectDrawSurface7* s = glass->surface->GetSurface();
  ASSERT_NE(s, nullptr);
  DDPIXELFORMAT f{};
  s->GetPixelFormat(&f);
  EXPECT_EQ(f.dwRGBBitCount, 32u);
  EXPECT_NE(f.dwFlags & DDPF_ALPHAPIXELS, 0u);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  s->GetSurfaceDesc(&d);
  EXPECT_EQ(d.dwWidth, 4u);
  EXPECT_EQ(d.dwHeight, 2u);
  // Engine pixels keep alpha in the low byte and the surface in the high one, so the value is
  // rotated by eight bits: 0x783C8031 becomes 0x31783C80.
  EXPECT_EQ(SurfacePixel(s, 3, 1), (px[7] >> 8) | (px[7] << 24));
  // The mip image lands in the first smaller level.
  DDSCAPS2 mipCaps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
  IDirectDrawSurface7* level = nullptr;
  // The attached level comes with an added reference, which the Release below gives back.
  ASSERT_EQ(s->GetAttachedSurface(&mipCaps, &level), DD_OK);
  EXPECT_EQ(SurfacePixel(level, 1, 0), 0x44112233u);
  level->Release();
  // Textures with flags drop their image once uploaded.
  EXPECT_EQ(glass->loaded, 0);
  EXPECT_TRUE(glass->pixels.empty());

  IDirectDrawSurface7* st = stone->surface->GetSurface();
  st->GetPixelFormat(&f);
  EXPECT_EQ(f.dwRGBBitCount, 16u);
  EXPECT_EQ(f.dwFlags & DDPF_ALPHAPIXELS, 0u);
  // The flags that count are those in word, where glass has kTexHasMips. kTex16Bit was a creation
  // flag and does not make stone drop its image.
  EXPECT_EQ(stone->loaded, 1);  // no flags: the image stays

  // The host loses its surfaces: invalidate, restore the host's surfaces, restore the textures.
  EXPECT_FALSE(glass->surface->IsLost());
  platform::testing::LoseSurfaces();
  // Last use of s: InvalidateAll lets go of the surface, so the pointer must be fetched again
  // after the restore.
  EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
  EXPECT_TRUE(glass->surface->IsLost());
  EXPECT_EQ(pTextureMng->InvalidateAll(), 0);
  EXPECT_EQ(glass->surface->GetSurface(), nullptr);
  EXPECT_FALSE(glass->surface->IsLost()) << "no surface is not a lost one";
  // The device's own surfaces come back first, because the textures are then created and filled
  // anew on that device.
  device.scene.dd->RestoreAllSurfaces();
  EXPECT_EQ(pTextureMng->RestoreAll(), 0);
  IDirectDrawSurface7* again = glass->surface->GetSurface();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->IsLost(), DD_OK);
  EXPECT_FALSE(glass->surface->IsLost());
  // glass had dropped its image after the first upload, so matching pixels here mean it was loaded
  // again; its file must still be in place.
  EXPECT_EQ(SurfacePixel(again, 3, 1), (px[7] >> 8) | (px[7] << 24));
  EXPECT_NE(stone->surface->GetSurface(), nullptr);

  // Activate sets the texture with its addressing and blending.
  glass->word |= kTexClampU | kTexMirrorV;
  EXPECT_EQ(glass->Activate(1), 0);
  EXPECT_EQ(device.Stage(1, D3DTSS_ADDRESSU), DWORD(D3DTADDRESS_CLAMP));
  EXPECT_EQ(device.Stage(1, D3DTSS_ADDRESSV), DWORD(D3DTADDRESS_MIRROR));
  // Activate also sets blending for the whole device: on for glass with its alpha, and off again
  // for the opaque stone.
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
  EXPECT_EQ(device.State(D3DRENDERSTATE_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
  EXPECT_EQ(stone->Activate(0), 0);
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
  glass->Invalidate();
  // Without a surface there is nothing to bind, and Activate reports that instead of setting the
  // stage.
  EXPECT_EQ(glass->Activate(0), kDxNothing);
}

TEST_F(TextureTest, UploadConvertsEveryPixelIntoTheLevelFormat) {
  // 12 pixels a row: whole groups of four and the pixels after them, in 32 and 16 bits.
  wintest::EngineDevice device(32, 32);
  struct Case {
    const char* name;
    int bits, flags;
  } cases[] = {{"wide32.tga", 32, 0}, {"wide24.tga", 24, kTex32Bit}, {"wide16.tga", 24, kTex16Bit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three rows go onto a surface four high, so the upload has to stretch as well as convert.
    // Only the 32-bit file carries alpha.
    const std::vector<uint32_t> px = Pattern(16, 3, c.bits == 32);
    Write(c.name, Tga(16, 3, c.bits, px, false, false));
    TDxTexture* t = Create(c.name, c.flags);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Restore(), 0);
    IDirectDrawSurface7* s = t->surface->GetSurface();
    ASSERT_NE(s, nullptr);
    const ddraw::SurfaceMemory m = d3dtest::Memory(s);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    s->GetSurfaceDesc(&d);
    ASSERT_EQ(d.dwWidth, 16u);
    ASSERT_EQ(d.dwHeight, 4u) << "three rows stretched over a power of two";
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x) {
        // Surface row y takes source row y * 3 / 4 in whole numbers: rows 0, 1, 2, 3 read 0, 0, 1,
        // 2. The width already fits, so x is unchanged.
        const uint32_t p = px[static_cast<size_t>(y * 3 / 4 * 16 + x)];
        // The expected colour is packed with the surface's own format, so the 16-bit case loses
        // the same low bits on both sides of the comparison.
        const uint32_t want = ddraw::pack_argb(*m.format, (p >> 8) | (p << 24));
        EXPECT_EQ(ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes), want) << x << "," << y;
      }
  }
}

TEST_F(TextureTest, EightBitBitmapsKeepTheirPalette) {
  wintest::EngineDevice device(16, 16);
  // Grey levels 0x00, 0x80, 0xFF: with the white key only 0xFF becomes transparent.
  Write("grey.bmp", Bmp(3, 1, 8, {0x000000FFu, 0x808080FFu, 0xFFFFFFFFu}));
  // For a palettized image the key changes the palette entry and not the pixels, which keep their
  // indices.
  TDxTexture* t = Create("grey.bmp", kTexKeyWhite);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bitsPerPixel, 8);
  ASSERT_EQ(t->Restore(), 0);
  IDirectDrawSurface7* s = t->surface->GetSurface();
  DDPIXELFORMAT f{};
  s->GetPixelFormat(&f);
  EXPECT_NE(f.dwFlags & DDPF_PALETTEINDEXED8, 0u);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  s->GetSurfaceDesc(&d);
  EXPECT_EQ(d.dwWidth, 4u);  // the next power of two
  IDirectDrawPalette* pal = nullptr;
  ASSERT_EQ(s->GetPalette(&pal), DD_OK);
  PALETTEENTRY e[256];
  pal->GetEntries(0, 0, 256, e);
  // GetPalette added a reference; the entries were copied out, so it can be given back here.
  pal->Release();
  EXPECT_EQ(e[0x80].peRed, 0x80);
  // The flags byte of an entry serves as its alpha: 0xFF is opaque, and the white entry gets 0.
  EXPECT_EQ(e[0x80].peFlags, 0xFF);
  EXPECT_EQ(e[0xFF].peFlags, 0x00);
  ddraw::SurfaceMemory m = d3dtest::Memory(s);
  // The surface holds palette indices, one byte per pixel. Three source pixels fill four columns
  // through x * 3 / 4, so columns 0 to 3 read 0, 0, 1, 2.
  EXPECT_EQ(m.bits[0], 0x00);
  EXPECT_EQ(m.bits[2], 0x80);  // x 2 of 4 takes source pixel 1
}

TEST_F(TextureTest, NewTextureHasNoImage) {
  wintest::EngineDevice device(16, 16);
  TTexture* t = DxTextureMng()->NewTexture("target", 8, 4, 0, kTex32Bit);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bitsPerPixel, 32);
  // A name in use, compared without regard to case, gives null here, whereas CreateTexture would
  // return the existing texture.
  EXPECT_EQ(DxTextureMng()->NewTexture("TARGET", 8, 4, 0, 0), nullptr);
  // Without a depth flag a new texture gets 16 bits.
  EXPECT_EQ(DxTextureMng()->NewTexture("other", 8, 4, 0, 0)->bitsPerPixel, 16);
  EXPECT_EQ(t->Restore(), 0);
  EXPECT_NE(t->surface->GetSurface(), nullptr);
  // The viewport takes the texture's size and depth, which lets the surface serve as a drawing
  // target.
  EXPECT_EQ(t->surface->viewport->width, 8);
  EXPECT_EQ(t->surface->viewport->bitsPerPixel, 32);
  // Destroying the texture lets go of its surface.
  IDirectDrawSurface7* s = t->surface->GetSurface();
  // The extra reference keeps the surface valid after the texture is destroyed. Release then
  // returns 0, which shows that the texture and the manager held no other.
  s->AddRef();
  EXPECT_EQ(pTextureMng->DestroyTexture("target"), 0);
  EXPECT_EQ(s->Release(), 0u);
}

TEST_F(TextureTest, StageReachesTheTextureThroughTheAbstractManager) {
  Write("lit.tga", Tga(2, 2, 24, Pattern(2, 2, false), false, false));
  // Calls go through the base class, so stage and flags must arrive by the virtual methods. No
  // device is needed, since nothing is restored.
  TTextureManager* mng = pTextureMng;
  auto* loaded = static_cast<TDxTexture*>(mng->CreateTexture("lit.tga", 2, kTex32Bit));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->stage, 2);
  EXPECT_EQ(loaded->creationFlags & kTex32Bit, kTex32Bit);
  // Here the stage is the fourth argument, after the size; CreateTexture takes it second.
  auto* empty = static_cast<TDxTexture*>(mng->NewTexture("blank", 4, 4, 1, 0));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->stage, 1);
  EXPECT_EQ(empty->bitsPerPixel, 16);
}

TEST_F(TextureTest, RestoreWithoutDeviceIsRefused) {
  Write("plain.tga", Tga(2, 2, 24, Pattern(2, 2, false), false, false));
  TTexture* t = Create("plain.tga");
  ASSERT_NE(t, nullptr);
  // Loading the file works without a device; creating the surface does not, and Restore returns an
  // error code for it.
  EXPECT_EQ(t->Restore(), E_INVALIDARG);
}

}  // namespace
