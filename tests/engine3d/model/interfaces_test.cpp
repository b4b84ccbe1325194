// The concrete parts of the drawing, texture and material interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/model/device.h"
#include "engine3d/model/texture.h"

namespace {

// Tests the behaviour that the viewport, font, texture and material classes bring themselves,
// through small derived classes that fill in the abstract methods. The texture methods append a
// line to one shared list, so a test can see which calls the manager passed on and in what order.
// That list outlives the objects, so it has to be cleared before each stage whose calls are
// compared.
TEST(Viewport, SetStoresTheValuesAndTheAspect) {
  struct Vp : TViewport {
    int Apply() override { return 0; }
  } v;
  EXPECT_EQ(v.width, 256);
  EXPECT_FLOAT_EQ(v.aspect, 1.0f);
  EXPECT_FLOAT_EQ(v.maxZ, 1.0f);
  v.Set(640, 480, 0, 1, 0, 0);
  // The aspect is height over width: 480 / 640 = 0.75.
  EXPECT_FLOAT_EQ(v.aspect, 0.75f);
  v.Set(800, 600, 0.25f, 0.5f, 10, 20);
  EXPECT_EQ(v.x, 10);
  EXPECT_EQ(v.y, 20);
  EXPECT_FLOAT_EQ(v.minZ, 0.25f);
  v.Set(0, 600, 0, 1, 0, 0);  // no width: the aspect stays finite
  EXPECT_FLOAT_EQ(v.aspect, 1.0f);
}

struct Font : TFont {
  Font(const char* face, int h) : TFont(face, h) {}
  // The first call sets the flag and returns 0; later calls return 1 until something clears the
  // flag.
  int Create() override { return created ? 1 : (created = 1, 0); }
};

TEST(Font, DefaultHeightAndRecreation) {
  // In the constructor -1 picks the default height of 16, whereas in SetFont below it keeps the
  // current one.
  Font f("Sans", -1);
  EXPECT_EQ(f.GetHeight(), 16);
  EXPECT_STREQ(f.faceName, "Sans");
  EXPECT_EQ(f.Create(), 0);
  EXPECT_EQ(f.Create(), 1);
  // A new height makes the created font out of date, so the flag drops to 0 and Create works
  // again.
  f.SetHeight(22);
  EXPECT_EQ(f.created, 0);
  EXPECT_EQ(f.GetHeight(), 22);
  f.Create();
  f.SetFont("Serif", -1);  // keeps the height, marks for re-creation
  EXPECT_EQ(f.GetHeight(), 22);
  EXPECT_EQ(f.created, 0);
  const std::string longFace(40, 'f');
  f.SetFont(longFace.c_str(), 10);
  // A face name of 40 characters is cut to its first 31.
  EXPECT_EQ(std::string(f.faceName), longFace.substr(0, 31));
}

std::vector<std::string>& Calls() {
  // Built on the first call and kept until the program ends, so texture destructors can write to
  // it too.
  static std::vector<std::string> calls;
  return calls;
}

// Counts releases on the object itself and leaves the shared call list alone.
struct Surface : TDeviceSurface {
  int SetRenderTarget() override { return 0; }
  int BeginUse() override { return 0; }
  int EndUse() override { return 0; }
  void SetSurface(IDirectDrawSurface7*) override {}
  IDirectDrawSurface7* GetSurface() override { return nullptr; }
  int ReleaseSurface() override { return released++, 0; }
  int SaveScreenshot(const char*) override { return 0; }
  int released = 0;
};

struct Texture : TTexture {
  explicit Texture(const char* n) { SetName(n); }
  ~Texture() override { Calls().push_back(std::string("destroy ") + name); }
  int Load() override { return 0; }
  int Unload() override { return 0; }
  // Returns 7, a value apart from the 0 and 1 used elsewhere, to prove that the manager hands on
  // the texture's own result.
  int Restore() override { return Calls().push_back(std::string("restore ") + name), 7; }
  int Invalidate() override { return Calls().push_back(std::string("invalidate ") + name), 0; }
  int Activate(int stage) override {
    return Calls().push_back(std::string("activate ") + name + " " + std::to_string(stage)), 0;
  }
};

struct TextureMng : TTextureManager {
  // The texture goes into the manager's list, which is where Find, the count and the loops over
  // all textures get it from.
  TTexture* CreateTexture(const char* name, int, int) override {
    auto* t = new Texture(name);
    textures.Add(t);
    return t;
  }
  TTexture* NewTexture(const char* name, int, int, int, int) override { return CreateTexture(name, 0, 0); }
  ~TextureMng() { textures.DeleteAll(); }
};

TEST(TextureManager, FindByNameAndTheOperationsThroughIt) {
  Calls().clear();
  TextureMng m;
  TTexture* wall = m.CreateTexture("Wall.tga", 0, 0);
  m.CreateTexture("floor.bmp", 0, 0);
  EXPECT_EQ(m.Find("wall.TGA"), wall);
  EXPECT_EQ(m.Find("nothing"), nullptr);
  // An unknown name gives 1 for three of the operations, but destroying one gives 0, as if it had
  // been done. No texture may be called in any of the four cases.
  struct Case {
    const char* call;
    int expected;
  } missing[] = {{"activate", 1}, {"restore", 1}, {"invalidate", 1}, {"destroy", 0}};
  for (const Case& c : missing) {
    const std::string call = c.call;
    int r = call == "activate"     ? m.Activate("x", 0)
            : call == "restore"    ? m.Restore("x")
            : call == "invalidate" ? m.Invalidate("x")
                                   : m.DestroyTexture("x");
    EXPECT_EQ(r, c.expected) << c.call;
  }
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(m.GetTextureCount(), 2);
  EXPECT_EQ(m.Activate("WALL.tga", 2), 0);
  EXPECT_EQ(m.Restore("wall.tga"), 7);
  EXPECT_EQ(m.Invalidate("wall.tga"), 0);
  // The lookup ignores case, while the texture keeps the spelling it was created with.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"activate Wall.tga 2", "restore Wall.tga", "invalidate Wall.tga"}));

  Calls().clear();
  Surface s1, s2;
  m.GetTexture(0)->surface = &s1;
  m.GetTexture(1)->surface = &s2;
  // InvalidateAll releases the surfaces directly: each one counts a release, yet no "invalidate"
  // line appears in the list. RestoreAll does go through each texture, in the order of creation.
  EXPECT_EQ(m.InvalidateAll(), 0);
  EXPECT_EQ(m.RestoreAll(), 0);
  EXPECT_EQ(s1.released + s2.released, 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"restore Wall.tga", "restore floor.bmp"}));

  Calls().clear();
  EXPECT_EQ(m.DestroyTexture("WALL.TGA"), 0);
  EXPECT_EQ(m.GetTextureCount(), 1);
  EXPECT_EQ(m.Find("wall.tga"), nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"destroy Wall.tga"}));
  TTexture* floor = m.Find("floor.bmp");
  // With a second owner, DestroyTexture takes the texture off the list without destroying it, so
  // no "destroy" line is written and the test has to delete it at the end.
  __instance__(floor);  // another owner keeps it
  Calls().clear();
  m.DestroyTexture("floor.bmp");
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(m.GetTextureCount(), 0);
  delete floor;
}

TEST(Material, Defaults) {
  struct Mat : TMaterial {
    int Apply(int, int) override { return 0; }
  } m;
  // The fourth diffuse component starts at 1 while ambient starts at 0 and the separate alpha
  // field at 0.
  EXPECT_FLOAT_EQ(m.diffuse[3], 1.0f);
  EXPECT_FLOAT_EQ(m.ambient[0], 0.0f);
  EXPECT_EQ(m.alpha, 0);
  m.SetName("stone");
  EXPECT_STREQ(m.name, "stone");
}

}  // namespace
