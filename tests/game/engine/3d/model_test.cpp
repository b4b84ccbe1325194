/*
 * Builds small model and animation files in memory, writes them to a temporary folder and loads
 * them through the W3d tables. The tests follow that data from the parsed source, through key
 * sampling, to the working mesh of an instance, and check the errors of damaged or missing files.
 * A source row ties an id to a file, and an instance row ties an id to a source. The tables and
 * the character detail are global, so the fixture sets its own rows and puts the defaults back
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "tests/engine3d/engine_test_support.h"
#include "tests/engine3d/loader/loader_files.h"

using loadertest::Bytes;

namespace {

constexpr int32_t kModelSource = kW3dSourceBase + 1;
constexpr int32_t kTurnSource = kW3dSourceBase + 2;
constexpr int32_t kBrokenModel = kW3dSourceBase + 3;
constexpr int32_t kBrokenTurn = kW3dSourceBase + 4;
constexpr int32_t kFigure = kW3dInstanceBase + 1;
constexpr int32_t kBroken = kW3dInstanceBase + 2;

// A mesh record whose three vertices lie at (offset + i, 0, 0), with a lower detail of four.
Bytes Mesh(bool withLower) {
    loadertest::MeshLayout m;
    m.surfaces[0].material = 0;
    // The flag and the appended LOD0 record go together: a mesh has either both or neither.
    if (withLower) m.flags = 0x40;
    Bytes b = loadertest::MeshRecord(m);
    if (withLower) {
        loadertest::MeshLayout lower;
        lower.vertices = 4;
        b.Raw("LOD0").Name("lower", 64).Append(loadertest::MeshRecord(lower));
    }
    return b;
}

// Two joints "hip" and "arm"; mesh "hip" is bound to the first, mesh "arm" (with a lower
// detail) to the second.
Bytes Figure() {
    Bytes f;
    f.Raw("modelPCK");
    f.Raw("MAS0").I32(1).Append(loadertest::MaterialEntry("skin", "skin.tga"));
    f.Raw("SKE0").I32(2).Zero(28);
    f.Name("hip", 16).I32(-1).I32(0).Matrix().Matrix();
    f.Name("arm", 16).I32(0).I32(0).Matrix().Matrix();
    f.Raw("OBS0").I32(2).Append(loadertest::Entry("OBJ0", "hip", Mesh(false))).Append(loadertest::Entry("OBJ0", "arm", Mesh(true)));
    return f;
}

// The rotation is about z, so a point on the x axis stays in the xy plane.
TQuaternion Turn(float degrees) {
    TQuaternion q;
    q.FromAngleAxis(degrees * kDegToRad, TVector(0, 0, 1));
    return q;
}

// An animation of the joint "arm" turning 0, 90 and 180 degrees about z over three frames at
// 2 frames per second, the root moving along x.
Bytes TurnAnimation() {
    Bytes a;
    a.Raw("ANI0").Zero(4).Name("turn", 16).I32(0).F32(2.0f).I32(3).I32(2).I32(0).I32(0).I32(0).Zero(16);
    a.Name("hip", 16).I32(1).Name("arm", 16).I32(-1);
    for (int f = 0; f < 3; ++f) {
        // The root moves 10 along x per frame, and the keys follow in the order of the joint
        // names: hip unturned, then arm. Frame 2 thus holds root x 20 and an arm turn of 180
        // degrees.
        a.Vector(float(f) * 10, 0, 0).Vector(0, 0, 0);
        uint8_t key[6];
        M3dEncodeKey(TQuaternion(1.0f), key);
        for (uint8_t k : key) a.U8(k);
        M3dEncodeKey(Turn(90.0f * float(f)), key);
        for (uint8_t k : key) a.U8(k);
    }
    return a;
}

class W3dModels : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::WriteFile(folder.File("figure.a3m"), Figure().s);
        enginetest::WriteFile(folder.File("turn.a3a"), TurnAnimation().s);
        const std::string figure = Figure().s, turn = TurnAnimation().s;
        // Cutting the end leaves the signatures readable, so the loader has to notice the missing
        // data further in. The animation loses 5 bytes, which leaves one byte of its last 6-byte
        // key.
        enginetest::WriteFile(folder.File("broken.a3m"), figure.substr(0, figure.size() - 30));
        enginetest::WriteFile(folder.File("broken.a3a"), turn.substr(0, turn.size() - 5));
        W3dSetTables({{kModelSource, kW3dKindModel, "figure.a3m"},
                      {kTurnSource, kW3dKindAnimation, "turn.a3a"},
                      {kBrokenModel, kW3dKindModel, "broken.a3m"},
                      {kBrokenTurn, kW3dKindAnimation, "broken.a3a"}},
                     {{kFigure, kW3dKindCharacter, kModelSource, "figure"}, {kBroken, kW3dKindModel, kBrokenModel, "broken"}});
    }
    void TearDown() override {
        // DetailLevels lowers this global. Resetting it here also covers a test that stops early
        // at a failed ASSERT.
        gW3dCharacterDetail = 1;
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
    }
    // The folder must be declared before the log, because the log capture is constructed from it
    // and members are initialized in order of declaration.
    enginetest::TempFolder folder;
    enginetest::LogCapture log{folder};
};

TEST_F(W3dModels, ModelSourceKeepsMeshesSkeletonAndTextures) {
    M3dModelSource* s = W3dGetModelSource(kModelSource);
    ASSERT_NE(s, nullptr) << W3dLastError();
    ASSERT_EQ(s->joints.size(), 2u);
    EXPECT_EQ(s->joints[1].name, "arm");
    EXPECT_EQ(s->joints[1].parent, 0);
    // Both meshes are merged into one position array, three vertices from the hip and three from
    // the arm. In level 1 the hip has no lower mesh and gives its full one, so the count is 3 + 4
    // = 7.
    EXPECT_EQ(s->levels[0].PositionCount(), 6);
    EXPECT_EQ(s->levels[1].PositionCount(), 7) << "the arm's lower detail has four vertices";
    ASSERT_EQ(s->levels[0].groups.size(), 2u);
    EXPECT_EQ(s->levels[0].TriangleCount(), 2);
    const M3dFaceGroup& arm = s->levels[0].groups[1];
    EXPECT_STREQ(arm.texture.Text(), "skin") << "without a texture image the material names the group";
    const aSharedArray<uint32_t> column = M3dFaceGroup::GetIndexColumn0(arm);
    ASSERT_EQ(column.Count(), 3);
    EXPECT_EQ(column.Data()[0], 3u) << "the arm's positions follow the hip's";
    // There is one joint index per vertex: vertex 0 is the hip's and vertex 4 the arm's.
    EXPECT_EQ(s->levels[0].bones.Data()[0], 0);
    EXPECT_EQ(s->levels[0].bones.Data()[4], 1);
    EXPECT_EQ(W3dGetModelSource(kModelSource), s) << "loaded once";
    EXPECT_EQ(W3dGetModelSource(kTurnSource), nullptr) << "an animation is no model";
}

TEST_F(W3dModels, IndexColumnsOfCorners) {
    M3dFaceGroup g;
    EXPECT_TRUE(M3dFaceGroup::GetIndexColumn1(g).IsNull()) << "no corners";
    const M3dCorner corners[] = {{4, 5, 6, 7}, {8, 9, 10, 11}};
    g.corners.Create(2);
    g.corners.CopyInto(corners, 2);
    struct Case {
        aSharedArray<uint32_t> (*get)(const M3dFaceGroup&);
        uint32_t first, second;
    } cases[] = {{M3dFaceGroup::GetIndexColumn0, 4, 8}, {M3dFaceGroup::GetIndexColumn1, 5, 9}, {M3dFaceGroup::GetIndexColumn3, 7, 11}};
    for (const Case& c : cases) {
        const aSharedArray<uint32_t> a = c.get(g);
        ASSERT_EQ(a.Count(), 2);
        EXPECT_EQ(a.Data()[0], c.first);
        EXPECT_EQ(a.Data()[1], c.second);
        EXPECT_EQ(a.RefCount(), 1) << "a new array";
    }
    // The test is on the position of the first corner, not on the column asked for, so column 3
    // comes back null although its own values are unchanged.
    g.corners.Data()[0].position = -1;
    EXPECT_TRUE(M3dFaceGroup::GetIndexColumn3(g).IsNull()) << "a negative first position";
}

TEST_F(W3dModels, AnimationSamplesBetweenFrames) {
    M3dAnimationSource* a = W3dGetAnimationSource(kTurnSource);
    ASSERT_NE(a, nullptr) << W3dLastError();
    EXPECT_EQ(a->FrameCount(), 3);
    // Three frames have two intervals between them, so at 2 frames a second the length is 2 / 2 =
    // 1 second, not 1.5.
    EXPECT_FLOAT_EQ(a->Duration(), 1.0f);
    const int arm = a->JointIndex("arm");
    ASSERT_EQ(arm, 1);
    struct Case {
        float seconds, degrees, rootX;
    } cases[] = {{0.0f, 0, 0}, {0.25f, 45, 5}, {0.5f, 90, 10}, {0.75f, 135, 15}, {1.0f, 180, 20}, {7.0f, 180, 20}, {-1.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const TQuaternion q = a->Sample(arm, c.seconds), want = Turn(c.degrees);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::fabs(q.Dot(want)), 1.0f, 1e-3f);
        EXPECT_NEAR(a->RootPosition(c.seconds).x, c.rootX, 1e-4f);
    }
    const TQuaternion none = a->Sample(5, 0.5f);
    EXPECT_EQ(none.w, 1.0f) << "an unknown joint stays at rest";
}

TEST_F(W3dModels, KeysKeepTheirRotation) {
    for (float degrees : {0.0f, 30.0f, 90.0f, 179.0f, -60.0f}) {
        uint8_t key[6];
        const TQuaternion q = Turn(degrees);
        M3dEncodeKey(q, key);
        // Six bytes cannot hold four floats exactly, so the decoded key is only required to be
        // close, and it may come back with the opposite sign.
        EXPECT_NEAR(std::fabs(M3dDecodeKey(key).Dot(q)), 1.0f, 1e-4f) << degrees;
    }
}

TEST_F(W3dModels, PlayingAnimationMovesTheBoundVertices) {
    M3dCharacter* c = W3dGetCharacter(kFigure);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BoneCount(), 2);
    EXPECT_EQ(c->MaterialCount(), 2);
    EXPECT_EQ(c->points.size(), 8u) << "the corners of the model's box";
    c->PlayAnimation(kTurnSource, 0, 1.0f);
    W3dUpdate(50);  // 0.05 s
    // The time is set by hand to land exactly on frame 1, where the arm is turned by 90 degrees.
    // The update of 0 ms then rebuilds the pose without moving the time on.
    c->animation.time = 0.5f;
    W3dUpdate(0);
    const M3dMesh* w = c->WorkingMesh();
    ASSERT_EQ(w->PositionCount(), 6);
    const float* p = w->positions.Data();
    // The root position at this time is x 10, yet hip vertex 1 keeps its x of 1: the root movement
    // is not added to the working vertices.
    EXPECT_NEAR(p[3], 1, 1e-4f) << "the hip stays";
    // Vertex 5 is the arm's third, at rest at (2, 0, 0). The quarter turn about z brings it onto
    // the y axis at distance 2.
    const TVector moved = Turn(90).ToMatrix().VectorTransform(TVector(2, 0, 0));
    EXPECT_NEAR(p[3 * 5], moved.x, 1e-3f);
    EXPECT_NEAR(p[3 * 5 + 1], moved.y, 1e-3f);
    EXPECT_NEAR(std::fabs(p[3 * 5 + 1]), 2, 1e-3f) << "a quarter turn";
    // Posing writes to the instance's working mesh. The source must stay untouched, since each new
    // pose starts from its rest positions.
    const float* rest = c->Source()->levels[0].positions.Data();
    EXPECT_EQ(rest[3 * 5], 2.0f) << "the source keeps its rest pose";

    // Five steps of 100 ms take the time from 0.5 to the full second. One call with 500 would not
    // do, because a frame step is clamped to 100 ms.
    W3dUpdate(100), W3dUpdate(100), W3dUpdate(100), W3dUpdate(100), W3dUpdate(100);
    EXPECT_EQ(c->animation.playing, 0) << "ended";
    EXPECT_EQ(c->animation.time, 1.0f);
}

TEST_F(W3dModels, DetailLevels) {
    M3dModel* m = W3dLockInstance(kFigure);
    m->Update(0);
    EXPECT_EQ(m->WorkingMesh()->PositionCount(), 6);
    m->SetDetailLevel(1);
    EXPECT_EQ(m->GetDetailLevel(), 1);
    m->Update(0);
    EXPECT_EQ(m->WorkingMesh()->PositionCount(), 7);
    m->SetDetailLevel(0);
    // The level set on the model is still 0 here. The global setting overrides it when the level
    // is read, without a call to SetDetailLevel.
    gW3dCharacterDetail = 0;
    EXPECT_EQ(m->GetDetailLevel(), 1) << "low character detail forces level 1";
    W3dUnlockInstance(kFigure);
}

TEST_F(W3dModels, DamagedFilesFailNamingTheFile) {
    struct Case {
        int32_t source;
        const char* file;
        const char* fault;
    } cases[] = {{kBrokenModel, "broken.a3m", "damaged"}, {kBrokenTurn, "broken.a3a", "damaged"}};
    for (const Case& c : cases) {
        EXPECT_EQ(W3dGetSource(c.source), nullptr);
        EXPECT_NE(W3dLastError().find(c.file), std::string::npos) << W3dLastError();
        EXPECT_NE(W3dLastError().find(c.fault), std::string::npos) << W3dLastError();
    }
    // Here the row is valid but its file does not exist, so the lock still succeeds, and updating
    // the instance must cope with having no source: its working mesh is empty.
    W3dSetTables({{kModelSource, kW3dKindModel, "missing.a3m"}}, {{kFigure, kW3dKindModel, kModelSource, "x"}});
    M3dModel* m = W3dLockInstance(kFigure);
    ASSERT_NE(m, nullptr) << "the instance stands without its model";
    EXPECT_NE(W3dLastError().find("missing.a3m' cannot be opened"), std::string::npos) << W3dLastError();
    m->Update(0.1f);
    EXPECT_EQ(m->WorkingMesh()->PositionCount(), 0);
    W3dUnlockInstance(kFigure);
}

}  // namespace

namespace {

TEST_F(W3dModels, TheEngineClearingItsSceneLeavesNothingDangling) {
    M3dModel* held = W3dLockInstance(kFigure);
    ASSERT_NE(held, nullptr);
    // The instance stays locked while first its source and then the scene tree are removed, so it
    // must not go on using pointers to either.
    W3dFreeSources();
    MorvFreeCollision();  // the whole scene tree goes, as when the game ends
    M3dModelSource* again = W3dGetModelSource(kModelSource);
    ASSERT_NE(again, nullptr) << W3dLastError();
    // The source's frame hangs under a library frame, which is a child of the root. Both went with
    // the scene tree, so loading the source again has to build both.
    EXPECT_EQ(again->frame->parent->parent, pFrameMng->root) << "its library frame is made again";
    // No call reattaches the held instance: the update itself fetches the source again by its id,
    // and all 6 positions are back.
    held->Update(0.05f);
    EXPECT_EQ(held->WorkingMesh()->PositionCount(), 6) << "the instance takes its source again";
    W3dUnlockInstance(kFigure);
    EXPECT_EQ(W3dFindInstance(kFigure), nullptr);
}

}  // namespace
