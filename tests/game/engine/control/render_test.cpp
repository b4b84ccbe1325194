#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/3d/Containers.h"
#include "platform/kernel/path.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

std::vector<std::string> gDraws;  // "<name>:<pass>"

class Drawn : public aVisualObject {
public:
    Drawn(const char* name, int t, int l, int f = 0) : tag(name) { type = t, layer = l, flags = f; }
    bool LoadSave(aFileIo*, int, int) override { return true; }
    int Alloc() override { return 1; }
    int Free() override { return 1; }
    int Render(CeKGLDevice*) override {
        gDraws.push_back(tag + ":" + std::to_string(gRenderPass));
        return 1;
    }
    int Render3D(CeKGLDevice*, const float*) override {
        gDraws.push_back(tag + ":3d");
        return 1;
    }
    std::string tag;
};

class LocationDrawing : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gDraws.clear();
        // Program-wide drawing state as at start: an earlier test in the same process may have
        // left a pass word (the background pass keeps the last frame's) or a current space.
        gRenderPass = 0;
        pCollisionDirector->SetCurrentSpace(0);
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
        context = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc{});
    }
    aLocationHandler* L() { return app->GetLocationHandler(); }
    aLocation* Loc(int id, int priority) {
        EXPECT_EQ(L()->AddLocation(id, 1, 0, 0, 800, 600, priority, 0), 1);
        L()->SetActive(id, 0);
        return L()->GetLocationPtr(id);
    }
    std::unique_ptr<CeKGLDevice> context;
};

TEST_F(LocationDrawing, EachTypeDrawsInItsPassesAndFlaggedVisualsOnlyOnARedraw) {
    aLocation* l = Loc(100, 1);
    Drawn flat0("image0", kVisualImage, 0), flat5("image5", kVisualImage, 5), model("model", kVisual3D, 1),
        effect("effect", kVisualEffect, 1), text("text", kVisualText, 3), back("flagged", kVisualImage, 1, 8);
    for (Drawn* d : {&flat0, &flat5, &model, &effect, &text, &back}) l->AddVisual(d, d->layer);
    L()->backgroundRedraw = 0;
    L()->redrawAll = 1;
    ASSERT_EQ(L()->Render(context.get(), 1), 1);
    EXPECT_EQ(gDraws, (std::vector<std::string>{"image0:3d", "model:3d", "effect:3d", "text:3d", "image5:3d",
                                                "flagged:0", "image0:0", "model:0", "effect:0", "text:0",
                                                "model:3", "effect:3", "model:5", "effect:5", "image5:5"}));
    gDraws.clear();
    L()->Render(context.get(), 1);
    EXPECT_EQ(std::count(gDraws.begin(), gDraws.end(), "flagged:0"), 0) << "the copied layer shows it";
    EXPECT_EQ(L()->redrawAll, 0);
}

// A light-mode effect lists its light on every draw; what it finds listed at its first draw of
// a frame is what that frame gathered before it.
class ListedLight : public Drawn {
public:
    ListedLight() : Drawn("light", kVisualEffect, 0) {}
    int Render(CeKGLDevice*) override {
        if (gRenderPass == 0) seen.push_back(gScenePointLights.count);
        aVisObjFXRecord r;
        const float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        gScenePointLights.Append(r, at);
        return 1;
    }
    std::vector<int> seen;
};

TEST_F(LocationDrawing, EveryFrameStartsWithAnEmptyPointLightList) {
    aLocation* l = Loc(100, 1);
    ListedLight light;
    l->AddVisual(&light, 0);
    for (int frame = 0; frame < 3; ++frame) L()->Render(context.get(), 1);
    gScenePointLights.Reset();
    EXPECT_EQ(light.seen, (std::vector<int>{0, 0, 0})) << "last frame's lights are not kept";
}

TEST_F(LocationDrawing, TheCursorGoesOnTheTopMostLocationWithoutItsOwnMapping) {
    aLocation* a = Loc(100, 1);
    aLocation* b = Loc(200, 2);
    b->SetBlitMode(1);
    L()->Render(context.get(), 1);
    EXPECT_EQ(gCursorLocationId, 100);
    a->SetBlitMode(1);
    L()->Render(context.get(), 1);
    EXPECT_EQ(gCursorLocationId, -1) << "every location maps its own size";
}

TEST_F(LocationDrawing, DepthConversionComesFromTheLastLocationWithABackground) {
    aLocation* a = Loc(100, 1);
    aLocation* b = Loc(200, 2);
    Loc(300, 3);  // no background
    a->SetBgr(0, "a", 0);
    b->SetBgr(0, "b", 0);
    const float eye[4] = {0, 0, 0, 0}, at[4] = {0, 0, 1, 0}, up[4] = {0, 1, 0, 0};
    b->scene.SetCamera(eye, at, up);
    a->entered = 1;
    L()->depthRebuild = 0;
    L()->Render(context.get(), 1);
    ASSERT_EQ(context->depthProjections.size(), 1u) << "entering a location rebuilds the depth data";
    EXPECT_FLOAT_EQ(context->depthProjections[0].aspect, 1.33f);
    EXPECT_FLOAT_EQ(context->depthProjections[0].farZ, 1000.0f);
    EXPECT_EQ(a->entered, -1) << "entered for one frame";
    EXPECT_EQ(gReflectionRebuild, 1);
    context->depthProjections.clear();
    L()->Render(context.get(), 1);
    EXPECT_TRUE(context->depthProjections.empty()) << "made again only when asked";
}

}  // namespace

namespace {

TEST_F(LocationDrawing, AnEnteredLocationTakesItsBackgroundsVisibilityMaskFromTheCache) {
    std::filesystem::create_directories(dir_ / "data" / "Cache");
    std::vector<uint16_t> depth(64 * 32, 30000);
    Visibility made;
    made.CreateMask(64, 32, 1, 100, 64 * 2, depth.data());
    ASSERT_EQ(made.SaveCache(0, "hall", ""), 1);
    WriteTga("DATA/Z5/IMAGE/hall.tga", 64, 32, 9, 9, 9);
    aLocation* l = Loc(100, 1);
    ASSERT_EQ(l->SetBgr(0, "hall", 0), 1);
    l->GetBgr()->imageType = 2;
    l->entered = 1;
    L()->Render(context.get(), 1);
    EXPECT_EQ(LocationVisibility().locationId, 100);
    EXPECT_EQ(LocationVisibility().columns, made.columns);
    EXPECT_EQ(LocationVisibility().rows, made.rows);
    EXPECT_TRUE(LocationVisibility().HasMask());
}

}  // namespace

namespace {

TEST_F(LocationDrawing, ReflectionsAreBuiltOnceIntoTheirCachesWhileACollisionSpaceIsCurrent) {
    WriteTga("DATA/Z5/IMAGE/hall.tga", 64, 32, 9, 9, 9);
    aLocation* l = Loc(100, 1);
    ASSERT_EQ(l->SetBgr(0, "hall.tga", 0), 1);
    gReflectionRebuild = 1;
    L()->Render(context.get(), 1);
    EXPECT_EQ(gReflectionRebuild, 1) << "no current collision space: nothing is built";
    // The cache folder is found without regard to case (the game folder has "DATA" already).
    platform::ClearPathCache();
    EXPECT_FALSE(platform::TranslatePath("data\\Cache\\hall fx1.cnt").ok);
    pCollisionDirector->AddSpace(5);
    pCollisionDirector->SetCurrentSpace(5);
    L()->Render(context.get(), 1);
    EXPECT_EQ(gReflectionRebuild, 0);
    platform::ClearPathCache();
    for (const char* name : {"hall fx1.cnt", "hall fx3.cnt", "hall fx5.cnt"})
        EXPECT_TRUE(platform::TranslatePath(std::string("data\\Cache\\") + name).ok) << name;
    aLocation::ReleaseEffectBuffers();
    EXPECT_EQ(gReflectionRebuild, 1);
    pCollisionDirector->SetCurrentSpace(0);
    pCollisionDirector->DeleteSpace(5);
}

}  // namespace
