// The 3D visual base over a model it is handed: what it keeps while unloaded, the mesh level by
// camera distance, the reflection chosen by the character's state word, the planar shadows of the
// scene point lights, and the saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/videodevice/effects/recording_driver.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "game/engine/visualObject/aVisualObject3D.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"
#include "world_fixture.h"

namespace {

// A character model whose draws are counted with the render-state block they see.
class CountingModel : public M3dCharacter {
public:
    CountingModel() : M3dCharacter(0, 2, 1, "counted") {}
    // The last state the driver recorded is taken for the world matrix, which holds as long as the
    // visual sets that matrix right before it draws the model. With no state recorded an empty
    // list is stored, so both vectors keep one entry per draw.
    void Draw(CeKGLDevice&, const aModelShading*) override {
        blocks.push_back(gGeneralStatePreset.state);
        const auto& s = RecordingDriver::Get().states;
        worlds.push_back(s.empty() ? std::vector<float>{} : s.back().values);
    }
    std::vector<ekglRenderState> blocks;
    std::vector<std::vector<float>> worlds;
};

// A 3D visual with a state word, holding the model it is given (no instance table).
class Visual : public aVisualObject3DBase {
public:
    int StateWord() override { return state; }
    int state = 0;
};

// The visual is given its model directly, without loading one. View and projection are the
// identity, so the camera sits at the origin and the model's z of 50 is also its distance. The
// render pass, the point lights and the planar settings are globals that outlive a test, and the
// fixture resets them.
class Visual3DTest : public WorldTest {
protected:
    void SetUp() override {
        RecordingDriver::Get().Clear();
        WorldTest::SetUp();
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        ekfxTemplates::ResetGlobals();
        v.instance = &model;
        v.materialsMade = 1;
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        v.SetParams(identity, identity);  // the camera at the origin
        model.SetPosition(0, 0, 50);
        // SetPosition is followed by UpdateMatrix wherever a test draws, because the drawing
        // passes work with the model's matrix.
        model.UpdateMatrix();
        v.visible = 1;
    }
    void TearDown() override {
        v.instance = nullptr;
        // The pass and the light list are program-wide; left as they are, they would change what
        // the next test draws.
        gRenderPass = 0;
        gScenePointLights.Reset();
        ctx.reset();
        WorldTest::TearDown();
    }
    // Answers how often the model was drawn, not what Render returned. Pass 1 draws the planar
    // shadows, 2 the reflection and 3 the model itself. The model's lists are emptied first, so
    // index 0 is the first draw of this call; the driver's list of states is not emptied and keeps
    // growing.
    int Draw(int pass) {
        model.blocks.clear();
        model.worlds.clear();
        gRenderPass = pass;
        v.Render(ctx.get());
        return int(model.blocks.size());
    }
    // The material colours handed over last ("cmat"): 16 floats.
    static std::vector<float> LastMaterial() {
        const auto& s = RecordingDriver::Get().states;
        // Searched from the end, skipping entries without values, since the material is also
        // handed over empty to clear it. Without any material the result is empty, so callers
        // check for 16 values before they index it.
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            if (it->token == tk_cmat && !it->values.empty()) return it->values;
        return {};
    }
    std::unique_ptr<CeKGLDevice> ctx;
    CountingModel model;
    Visual v;
};

}  // namespace

TEST_F(Visual3DTest, PlacementIsKeptWhileUnloaded) {
    // This visual never gets an instance, so position and heading can only come from what it
    // stores itself.
    Visual bare;
    bare.SetPosition(1, 2, 3);
    bare.SetOri(45);
    TVector p;
    bare.GetPosition(&p);
    float heading = 0;
    bare.GetOri(&heading);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(heading, 45.0f);
    EXPECT_EQ(bare.Render(ctx.get()), 0) << "no instance: nothing drawn";
    v.SetPosition(4, 5, 6);
    float q[4];
    model.GetPosition(q);
    EXPECT_EQ(q[1], 5.0f) << "a held instance is placed too";
}

// The limit lies between the two distances tried, 50 and 150. No UpdateMatrix call is needed here,
// unlike for drawing.
TEST_F(Visual3DTest, MeshLevelFollowsTheCameraDistance) {
    const float camera[3] = {0, 0, 0};
    model.SetPosition(0, 0, 150);
    v.SwitchDetail(camera);
    EXPECT_EQ(model.GetDetailLevel(), 1) << "150 units away";
    model.SetPosition(0, 0, 50);
    v.SwitchDetail(camera);
    EXPECT_EQ(model.GetDetailLevel(), 0) << "50 units away";
    // The level stays at the 0 chosen last, although 150 units would give 1 with switching on.
    v.detailSwitching = 0;
    model.SetPosition(0, 0, 150);
    v.SwitchDetail(camera);
    EXPECT_EQ(model.GetDetailLevel(), 0) << "switching off";
}

// State 305 takes planar setting 5, and the emissive colour is that setting's colour times its
// intensity: green is 0.5 * 0.5 = 0.25. State 102 needs no setting and gets a fixed 0.02. State
// 306 draws nothing, as setting 6 is not enabled here, and 650 and -105 choose no reflection at
// all.
TEST_F(Visual3DTest, TheStateWordChoosesTheReflection) {
    ekfxPlanarSettings[5].enable = 1;
    ekfxPlanarSettings[5].colour[0] = 1, ekfxPlanarSettings[5].colour[1] = 0.5f;
    ekfxPlanarSettings[5].intensity = 0.5f;
    ekfxPlanarSettings[5].selector = 0;
    struct Case {
        int state;
        bool drawn;
        float emissive[4];
    };
    const Case cases[] = {
        {305, true, {0.5f, 0.25f, 0.5f, 0.5f}},
        {102, true, {0.02f, 0.02f, 0.02f, 0.02f}},
        {650, false, {}},
        {306, false, {}},
        {-105, false, {}},
    };
    for (const Case& c : cases) {
        v.state = c.state;
        // Without this, LastMaterial could find the colours of the case before.
        RecordingDriver::Get().Clear();
        ASSERT_EQ(Draw(2), c.drawn ? 1 : 0) << c.state;
        if (!c.drawn) continue;
        EXPECT_EQ(model.blocks[0].blendMode, 11) << "mirrored redraw";
        const std::vector<float> m = LastMaterial();
        ASSERT_EQ(m.size(), 16u);
        // The emissive colour starts at float 12 of the 16. Only its first three parts are
        // compared; the fourth in the table is not.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[12 + size_t(i)], c.emissive[i], 1e-6f) << c.state << " " << i;
    }
    // The same state was drawn at 50 units above, so the distance alone makes the difference.
    v.state = 102;
    model.SetPosition(0, 0, 250);
    model.UpdateMatrix();
    EXPECT_EQ(Draw(2), 0) << "too far from the camera";
}

// A light's place is in floats 12 to 14 of its matrix. The model stands at (0, 0, 50): the near
// light at (10, 0, 50) is 10 away, within its range of 100, while the far one at (20, 0, 30) is
// about 28 away, beyond its range of 5. Strength falls off linearly with distance, here (100 - 10)
// / 100 = 0.9.
TEST_F(Visual3DTest, EveryLightTiltsTheShadowPlaneThoseInRangeDrawAShadow) {
    aVisObjFXRecord near, far;
    near.range = 100;
    far.range = 5;
    float atNear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 50, 1};
    float atFar[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 0, 30, 1};
    gScenePointLights.Append(far, atFar);
    gScenePointLights.Append(near, atNear);
    ASSERT_EQ(Draw(1), 1) << "only the light in range draws";
    EXPECT_EQ(model.blocks[0].blendMode, 11);
    // Copied, because the next Draw empties the model's lists.
    const std::vector<float> tilted = model.worlds[0];
    const std::vector<float> material = LastMaterial();
    ASSERT_EQ(material.size(), 16u);
    EXPECT_NEAR(material[7], (100.0f - 10.0f) * 1.0f / 100.0f, 1e-5f) << "the shadow's strength";
    // The near light alone now, with the same model: any change in the matrix must come from the
    // far light that is gone.
    gScenePointLights.Reset();
    gScenePointLights.Append(near, atNear);
    ASSERT_EQ(Draw(1), 1);
    EXPECT_NE(model.worlds[0], tilted) << "the light out of range still tilted the plane";
    v.instance = nullptr;
    // The shadow pass also takes a model that is not a character, and Render answers 1 for it.
    M3dModel plain(0, 1, 1, "plain");
    v.instance = &plain;
    gRenderPass = 1;
    EXPECT_EQ(v.Render(ctx.get()), 1);
    // The plain model is a local and ends with this test, before TearDown runs, so the visual must
    // not keep pointing at it.
    v.instance = &model;
}

TEST_F(Visual3DTest, TheMainPassDrawsWithTheInstancesMatrix) {
    ASSERT_EQ(Draw(3), 1);
    ASSERT_EQ(model.worlds[0].size(), 16u);
    // The translation is in floats 12 to 14 of the matrix, so index 14 is the model's z.
    EXPECT_EQ(model.worlds[0][14], 50.0f);
    const auto& s = RecordingDriver::Get().states;
    // The visual puts the world matrix back after its draw, so what is drawn next does not inherit
    // the model's place.
    EXPECT_EQ(s.back().token, tk_mxwr);
    EXPECT_EQ(s.back().values[14], 0.0f) << "the identity afterwards";
    v.visible = 0;
    EXPECT_EQ(Draw(3), 0) << "an invisible instance draws nothing";
    model.alwaysVisible = 1;
    // Pass 0 is where visibility is settled: with alwaysVisible set, the 0 from above is turned
    // back into 1. Render is called directly because its own answer is wanted, not the number of
    // draws.
    gRenderPass = 0;
    EXPECT_EQ(v.Render(ctx.get()), 1);
    EXPECT_EQ(v.visible, 1);
}

TEST_F(Visual3DTest, TheSavedRecordRestoresPlacementMatricesAndShaders) {
    std::filesystem::create_directories(dir_ / "DATA");
    v.SetPosition(7, 8, 9);
    v.SetOri(30);
    // Two references without a shader. The number of entries is part of the record, so the reading
    // visual can start with an empty list.
    v.materialShaders.assign(2, ekglobShaderRef{});
    v.drawFlag = 0;
    v.detailDistance = 75;
    ASSERT_NE(Open("DATA/v3d.sav", 2), nullptr);
    ASSERT_TRUE(v.LoadSave(&file, 2, 0));
    file.Close();
    // The list of material shaders takes 4 + 2 * 5 bytes, the visual's own shader reference 5 and
    // the draw flag 1, which makes 256 in all. A field added to the record changes this sum.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "DATA/v3d.sav"), 52u + 184u + 4u + 2u * 5u + 5u + 1u);
    {
        std::ifstream saved(dir_ / "DATA/v3d.sav", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(saved), {}};
        // With fewer than 6 bytes the subtraction below would wrap round to a huge offset.
        ASSERT_GE(bytes.size(), 6u);
        const size_t own = bytes.size() - 6;
        EXPECT_EQ(std::vector<char>(bytes.begin() + own, bytes.end()), (std::vector<char>{-1, -1, -1, -1, 1, 0}))
            << "the visual's own shader reference: no shader, flag byte 1, then the draw flag";
    }
    // Read into a visual without an instance: everything checked below lives in the visual and not
    // in its model.
    Visual back;
    ASSERT_NE(Open("DATA/v3d.sav", 1), nullptr);
    ASSERT_TRUE(back.LoadSave(&file, 1, 0));
    file.Close();
    TVector p;
    back.GetPosition(&p);
    EXPECT_EQ(p.z, 9.0f);
    float heading = 0;
    back.GetOri(&heading);
    EXPECT_EQ(heading, 30.0f);
    EXPECT_EQ(back.materialShaders.size(), 2u);
    EXPECT_EQ(back.drawFlag, 0);
    EXPECT_EQ(back.detailDistance, 75.0f);
    // This is the identity that SetUp handed over with SetParams, back from the file.
    EXPECT_EQ(back.view[0], 1.0f);
}

// An operation walks the visuals of one presentation and stops at the first that is not 3D. What
// it changed before that stays changed, yet it answers 0. It answers 1 only when it gets to the
// end of the list, which an empty list does at once. A missing object or presentation also gives
// 0.
TEST_F(Visual3DTest, PresentationOperationsReachEvery3DVisualUntilAnotherKind) {
    // The shader table is shared by the whole program: it is emptied, given the one shader 16,
    // closed, and emptied again at the end of the test.
    ShaderReset();
    ShaderAdd(16);
    ShaderClose();
    M3dModel first(0, 1, 1, "first"), second(0, 1, 1, "second");
    auto* object = new aObject;
    object->id = 800;
    object->presentations.Add(new aPresentation);
    object->presentations.Add(new aPresentation);
    auto* a = new Visual;
    auto* b = new Visual;
    a->instance = &first, b->instance = &second;
    a->materialsMade = b->materialsMade = 1;
    // The image stands between the two models, so the first shows what was reached and the second
    // what was not.
    object->GetPresentation(0)->visuals.Add(a);
    object->GetPresentation(0)->visuals.Add(new aVisualObjectImage);
    object->GetPresentation(0)->visuals.Add(b);
    app->GetObjectHandler()->objects.Add(object);
    aStoryApi story;
    EXPECT_EQ(story.ObjPreSet3DSha(800, 0, 16), 0) << "an image in the way";
    EXPECT_EQ(a->shader.shader, ShaderFind(16));
    EXPECT_EQ(b->shader.shader, nullptr) << "the model after the image keeps its shader";
    EXPECT_EQ(story.ObjPreSet3DSca(800, 0, 0.5f), 0);
    // The scale goes into the model the visual holds, while the shader set above is kept in the
    // visual.
    EXPECT_EQ(first.scale[1], 0.5f);
    EXPECT_EQ(story.ObjPreSet3DShaOff(800, 0), 0);
    EXPECT_EQ(a->shader.shader, nullptr);
    EXPECT_EQ(story.ObjPreSet3DSha(800, 1, 16), 1) << "a presentation without visuals";
    EXPECT_EQ(story.ObjPreSet3DSha(800, 5, 16), 0) << "no such presentation";
    EXPECT_EQ(story.ObjPreSet3DMatSha(801, 0, 0, 16), 0) << "no such object";
    // The models are locals of this test, but the visuals stay in the object handler's list after
    // it, so the pointers are cleared here.
    a->instance = b->instance = nullptr;
    ShaderReset();
}

namespace {

// A parent object 900 whose 3D visual holds a model with two bones, standing at (5, 6, 7).
struct Parent {
    // The visual in the handler's list points at the model inside this struct. The tests therefore
    // empty the object list while their Parent is still alive.
    explicit Parent(aApplication* app) {
        model.bones.resize(2);
        model.SetPosition(5, 6, 7);
        model.UpdateMatrix();
        auto* object = new aObject;
        object->id = 900;
        object->presentations.Add(new aPresentation);
        visual = new Visual;
        visual->instance = &model;
        object->GetPresentation(0)->visuals.Add(visual);
        app->GetObjectHandler()->objects.Add(object);
    }
    M3dModel model{0, 1, 1, "parent"};
    Visual* visual;
};

}  // namespace

// The block given to Attach holds three angles in degrees, three offsets, an unused-looking zero
// here and the scale last. Prepare looks at the parent anew on each call and writes the result
// into the held model's matrix.
TEST_F(Visual3DTest, AnAttachedModelFollowsItsParentsBone) {
    Parent parent(app);
    M3dModel held(0, 1, 1, "held");
    aVisualObject3D child;
    child.instance = &held;
    const float none[8] = {};
    child.Attach(900, 3, none);
    ASSERT_EQ(child.Prepare(), 1);
    float p[4];
    held.GetPosition(p);
    EXPECT_EQ(p[0], 5.0f) << "bone 3 of two: the parent's position only";
    EXPECT_EQ(p[2], 7.0f);

    const float turned[8] = {0, 0, 90, 1, 0, 0, 0, 0};  // a quarter turn about z, then 1 along x
    child.Attach(900, 0, turned);
    // With the parent at the origin, the held model's place is the attachment's offset and nothing
    // else.
    parent.model.SetPosition(0, 0, 0);
    parent.model.UpdateMatrix();
    child.Prepare();
    EXPECT_NEAR(held.world.at(3, 0), 0.0f, 1e-5f);
    // The turn comes before the offset: 1 along x, turned by 90 degrees about z, ends up on the y
    // axis and leaves x at 0. The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(held.world.at(3, 1)), 1.0f, 1e-5f) << "the offset runs along the turned axis";
    // The squared length of the matrix's first row is the squared scale along that axis, and it
    // must stay 1.
    EXPECT_NEAR(held.world.at(0, 0) * held.world.at(0, 0) + held.world.at(0, 1) * held.world.at(0, 1), 1.0f, 1e-5f)
        << "scale 0 keeps the size";
    // Prepare has set the matrix itself and leaves it marked as clean.
    EXPECT_EQ(held.matrixClean, 1);

    // The parent's object goes (its space is torn down): the model stays where it was.
    app->GetObjectHandler()->objects.DeleteAll();
    const float before = held.world.at(3, 1);
    // A missing parent is not an error: Prepare still answers 1 and leaves the matrix alone.
    EXPECT_EQ(child.Prepare(), 1);
    EXPECT_EQ(held.world.at(3, 1), before);
    child.instance = nullptr;
}

TEST_F(Visual3DTest, AModelsAnimationWaitsWhileTheWorldIsStoppedAndItsRecordIsSaved) {
    Parent parent(app);
    M3dModel held(0, 1, 1, "held");
    aVisualObject3D child;
    child.instance = &held;
    child.materialsMade = 1;
    // The player is running, so only the stopped world can hold its time at 0.5.
    child.player.playing = 1;
    child.player.time = 0.5f;
    app->PauseWorld();
    EXPECT_EQ(child.Prepare(), 1);
    EXPECT_EQ(child.player.time, 0.5f) << "no step while the world is stopped";
    app->ResumeWorld();
    child.player.playing = 0;
    const float block[8] = {1, 2, 3, 4, 5, 6, 7, 0.5f};
    child.Attach(900, 1, block);
    std::filesystem::create_directories(dir_ / "DATA");
    ASSERT_NE(Open("DATA/m3d.sav", 2), nullptr);
    ASSERT_TRUE(child.LoadSave(&file, 2, 0));
    file.Close();
    aVisualObject3D back;
    ASSERT_NE(Open("DATA/m3d.sav", 1), nullptr);
    ASSERT_TRUE(back.LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(back.parentId, 900) << "the parent's object exists";
    EXPECT_EQ(back.bone, 1);
    EXPECT_EQ(back.attached, 1);
    EXPECT_EQ(back.attach[7], 0.5f);
    // The same file is read once more, now with object 900 gone. The parent is looked up while
    // loading, and an id that leads to no object is replaced by 0.
    app->GetObjectHandler()->objects.DeleteAll();
    aVisualObject3D orphan;
    ASSERT_NE(Open("DATA/m3d.sav", 1), nullptr);
    ASSERT_TRUE(orphan.LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(orphan.parentId, 0) << "without the parent's object the model is free";
    child.instance = nullptr;
}

namespace {

// The camera stands at z = -100 and looks along z, so a model at 50 is 150 away and one at -50 is
// 50 away. The view and projection reach the visual on every frame, but the mesh level is chosen
// only on a frame with entered at 1.
TEST_F(Visual3DTest, TheLocationHandsOverItsCameraAndSwitchesTheMeshLevelOnTheFrameOfAnEntry) {
    ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
    aLocationHandler* lh = app->GetLocationHandler();
    ASSERT_EQ(lh->AddLocation(100, 1, 0, 0, 800, 600, 1, 0), 1);
    lh->SetActive(100, 0);
    aLocation* l = lh->GetLocationPtr(100);
    const float eye[4] = {0, 0, -100, 0}, at[4] = {0, 0, 0, 0}, up[4] = {0, 1, 0, 0};
    ASSERT_TRUE(l->scene.SetCamera(eye, at, up));
    v.type = kVisual3D;
    v.flags = 0;  // drawn in the passes, not into the background layer
    ASSERT_EQ(l->AddVisual(&v, 1), 1);
    // The location's list holds the fixture's own visual, which must be out of it before the world
    // is torn down. A destructor does this even when an ASSERT leaves the test early.
    struct Unlist {
        aLocation* l;
        ~Unlist() {
            while (l->PlainList().GetTop()) l->PlainList().RemoveAt(0, 0);
        }
    } unlist{l};
    // The frames build on each other: the second expects the level 1 left by the first, and the
    // third, at the same place, gets 0 only because it counts as an entry.
    struct Frame {
        float z;     // the model's place on the camera's axis
        int entered;
        int level;   // the mesh level drawn afterwards
    } frames[] = {
        {50, 1, 1},    // 150 units from the camera on the frame of the entry
        {-50, -1, 1},  // near, but the level is chosen only when the location is entered
        {-50, 1, 0},
    };
    for (const Frame& f : frames) {
        model.SetPosition(0, 0, f.z);
        model.UpdateMatrix();
        l->entered = f.entered;
        ASSERT_EQ(lh->Render(ctx.get(), 1), 1);
        EXPECT_EQ(model.GetDetailLevel(), f.level) << f.z << " " << f.entered;
        EXPECT_EQ(std::memcmp(v.view, l->scene.view, sizeof v.view), 0) << "the camera's view";
        EXPECT_EQ(std::memcmp(v.projection, l->scene.projection, sizeof v.projection), 0) << "and its projection";
    }
    // The draw itself starts from the camera's view, without lights or material.
    bool view = false, lights = false, material = false;
    // The states of all three frames are still in the list, so this asks only whether each kind
    // turned up at least once. The count of 16 is checked before memcmp, which would otherwise
    // read past a shorter list.
    for (const RecordingDriver::State& s : RecordingDriver::Get().states) {
        view = view || (s.token == tk_mxvw && s.values.size() == 16 &&
                        std::memcmp(s.values.data(), l->scene.view, sizeof l->scene.view) == 0);
        lights = lights || (s.token == tk_cli && s.index == -1 && s.values.empty());
        material = material || (s.token == tk_cmat && s.index == -1 && s.values.empty());
    }
    EXPECT_TRUE(view);
    EXPECT_TRUE(lights);
    EXPECT_TRUE(material);
    // The application may have no such sound handler, and then there is no listener to compare.
    if (aSoundHandler3DEmu* sound = app->GetActorSoundHandler3DEmu()) {
        EXPECT_EQ(std::memcmp(sound->listener, l->scene.view, sizeof sound->listener), 0) << "the listener";
    }
}

}  // namespace
