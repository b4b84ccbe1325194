/*
 * These tests drive particle systems attached to one emitter frame and check births, deaths,
 * motion, drawing and bookkeeping by exact counts and values. A system is filled either by its
 * rate through Update or directly by Emit. Update then ages, moves and removes particles, and
 * Render passes the living ones to the global alpha manager, whose entries build quads into a
 * mesh. The frame stands at x = 10, which tells world-space places from frame-space boxes. The
 * managers are global, so the fixture empties the alpha pass before and after a test.
 */
#include "engine3d/effects/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/globals/random.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"

namespace {

// The empty Render lets a test build quads and read their vertices and faces back without drawing
// anything.
class BuiltMesh : public TChangeMesh {
 public:
  void Render(TMatrix*) override {}
};

class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest() {
    frame = pFrameMng->CreateFrame("emitter");
    pFrameMng->root->AddChild(frame);
    frame->SetPos(nullptr, TVector(10, 0, 0, 1));
    pAlphaMng->ResetAlpha();
  }
  ~ParticlesTest() override {
    pAlphaMng->ResetAlpha();
    // Deleting the frame also deletes the systems still attached to it, as the last test confirms
    // through the manager's count, so a test need not delete its own.
    pFrameMng->DeleteFrame(frame, 1);
  }
  template <class T>
  T* Attach(T* system) {
    frame->AddObject(system);
    return system;
  }

  TFrame* frame;
};

TEST_F(ParticlesTest, BirthsFollowTheRateAndParticlesDieAtTheEndOfTheirLife) {
  struct Case {
    float rate, life, step;
    int steps, max;
    int alive;
  } cases[] = {
      {10, 1.0f, 0.1f, 5, 64, 5},     // one birth a step
      {10, 1.0f, 0.1f, 25, 64, 10},   // born and dying at the same pace
      {10, 0.25f, 0.1f, 20, 64, 3},   // short lives: ages 0, 0.1 and 0.2 live
      {30, 5.0f, 0.1f, 10, 12, 12},   // capped
      {4, 1.0f, 0.1f, 2, 64, 0},      // not a whole birth owed yet
      {0, 1.0f, 0.1f, 10, 64, 0},     // no rate, no births
  };
  // The cases share one frame, so each deletes its system before the next begins. The births owed
  // are rate times step: 30 * 0.1 gives 3 a step and meets the cap of 12 after four steps, while 4
  // * 0.1 over two steps comes to 0.8 and yields nothing.
  for (const Case& c : cases) {
    auto* s = Attach(new TTextureParticles);
    s->settings.rate = c.rate, s->settings.life = c.life, s->settings.maxParticles = c.max;
    for (int i = 0; i < c.steps; ++i) s->Update(c.step);
    EXPECT_EQ(s->GetCount(), c.alive) << c.rate << " " << c.life << " " << c.steps;
    delete s;
  }
}

TEST_F(ParticlesTest, StoppedSystemRunsOutAndAgesAreKept) {
  auto* s = Attach(new TTextureParticles);
  s->settings.rate = 10, s->settings.life = 1.0f;
  // Leaves ten particles aged 0, 0.1 .. 0.9: the newest is still at age 0 after the step that bore
  // it.
  for (int i = 0; i < 10; ++i) s->Update(0.1f);
  ASSERT_EQ(s->GetCount(), 10);
  s->Stop();
  // 0.6 + 0.45 passes the life of 1 and 0.5 + 0.45 does not; both are 0.05 away from it, so float
  // rounding cannot change the count. Without Stop, the rate would also have added births in this
  // step.
  s->Update(0.45f);
  EXPECT_EQ(s->GetCount(), 6);  // the four of ages 0.6 .. 0.9 reach their life; 0 .. 0.5 live on
  for (int i = 0; i < s->GetCount(); ++i) EXPECT_LT(s->GetParticle(i)->age, 1.0f);
  s->Update(1.0f);
  EXPECT_EQ(s->GetCount(), 0);
  EXPECT_EQ(s->GetParticle(0), nullptr);
}

TEST_F(ParticlesTest, TheLastLivingParticleTakesTheDeadOnesPlace) {
  auto* s = Attach(new TTextureParticles);
  s->settings.life = 10.0f, s->settings.rate = 0;
  ASSERT_EQ(s->Emit(4), 4);
  for (int i = 0; i < 4; ++i) s->GetParticle(i)->life = 10.0f + float(i);
  TParticle* p[4];
  // The pointers are taken before the update so that the checks compare identity. An index does
  // not stay with its particle across Update: the slots go from 0 1 2 3 to 3 1.
  for (int i = 0; i < 4; ++i) p[i] = s->GetParticle(i);
  p[0]->life = 0.5f, p[2]->life = 0.5f;
  s->Update(1.0f);
  ASSERT_EQ(s->GetCount(), 2);
  // 0 dies and 3 moves into its place (and lives); 1 lives; 2 dies as the last one.
  EXPECT_EQ(s->GetParticle(0), p[3]);
  EXPECT_EQ(s->GetParticle(1), p[1]);
}

TEST_F(ParticlesTest, ParticlesMoveUnderGravityFromTheFrame) {
  auto* s = Attach(new TTextureParticles);
  // With no rate, the particle from Emit is the only one, so p stays at index 0 and nothing else
  // is born during the updates.
  s->settings.rate = 0, s->settings.life = 10.0f;
  s->settings.offset = TVector(0, 1, 0, 1);
  s->settings.velocity = TVector(2, 4, 0, 1);
  s->settings.gravity = TVector(0, -10, 0, 1);
  s->settings.growth = -3.0f;
  s->Emit(1);
  TParticle* p = s->GetParticle(0);
  // The birth place is the frame's position plus the offset: (10, 0, 0) + (0, 1, 0).
  EXPECT_FLOAT_EQ(p->place.x, 10.0f);
  EXPECT_FLOAT_EQ(p->place.y, 1.0f);
  s->Update(0.5f);
  // Speed first, then place: (2, 4 - 5), then 10 + 1, 1 - 0.5.
  EXPECT_FLOAT_EQ(p->speed.y, -1.0f);
  EXPECT_FLOAT_EQ(p->place.x, 11.0f);
  EXPECT_FLOAT_EQ(p->place.y, 0.5f);
  // A whole second at growth -3 would take 3 off the size, more than the particle started with, so
  // an exact 0 shows the clamp.
  s->Update(0.5f);
  EXPECT_EQ(p->size, 0.0f);  // never below 0
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
  const auto run = [&](unsigned seed) {
    auto* s = Attach(new TAnimatedParticles(4, 2));
    s->settings.rate = 20, s->settings.life = 2.0f, s->settings.lifeJitter = 1.0f;
    s->settings.spread = TVector(1, 1, 1, 1), s->settings.velocityJitter = TVector(3, 3, 3, 1);
    s->settings.sizeJitter = 0.5f;
    // Seeding comes right before the updates, so the births of each run draw from the same point
    // of the random sequence.
    MorvSrand(seed);
    for (int i = 0; i < 30; ++i) s->Update(1.0f / 30.0f);
    std::vector<float> values;
    for (int i = 0; i < s->GetCount(); ++i) {
      const TParticle* p = s->GetParticle(i);
      // Six values a particle, in this order; the loop at the end of the test relies on it, with
      // place.x at i and life at i + 4.
      values.insert(values.end(), {p->place.x, p->place.y, p->place.z, p->speed.x, p->life, p->size});
    }
    delete s;
    return values;
  };
  const std::vector<float> a = run(7), b = run(7), c = run(8);
  // One second at rate 20 bears 20 particles, and a life of at least 2 seconds lets none of them
  // die. The size is asserted first because the loop below steps through a in sixes.
  ASSERT_EQ(a.size(), 20u * 6u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (size_t i = 0; i < a.size(); i += 6) {
    EXPECT_LE(std::fabs(a[i] - 10.0f), 1.0f + 3.0f);  // spread plus one second of jittered speed
    EXPECT_GE(a[i + 4], 2.0f);
    EXPECT_LE(a[i + 4], 3.0f);
  }
}

TEST_F(ParticlesTest, RenderHandsEachLivingParticleToTheAlphaPass) {
  auto* s = Attach(new TTextureParticles);
  TTexture* spark = pTextureMng->CreateTexture("spark.tga", 0, 0);
  s->texture = spark;
  s->settings.size = 2.0f;
  // Rendering an empty system must leave the pass empty, so that the three items counted later
  // come from the second Render alone.
  s->Render();
  EXPECT_EQ(pAlphaMng->items.count, 0);
  s->Emit(3);
  s->Render();
  ASSERT_EQ(pAlphaMng->items.count, 3);
  for (int i = 0; i < 3; ++i) {
    const TAlpha* a = pAlphaMng->items[i];
    EXPECT_EQ(a->kind, 2);
    EXPECT_EQ(a->texture, spark);
    EXPECT_EQ(a->instance, nullptr);
    EXPECT_EQ(a->position, s->GetParticle(i)->place);
    // The box spans the full particle size of 2 along each axis.
    EXPECT_EQ(a->boxMax - a->boxMin, TVector(2, 2, 2, 1));
  }
  // Each makes one quad of the shared alpha mesh.
  BuiltMesh mesh;
  mesh.CreateSurface(nullptr, 0);
  for (int i = 0; i < 3; ++i) pAlphaMng->items[i]->CreateMesh(&mesh);
  EXPECT_EQ(mesh.vertexCount, 12);
  EXPECT_EQ(mesh.faceCount, 6);
  // Four vertices and two faces a quad: the third quad owns vertices 8 to 11, and its second
  // triangle, face 5, starts at 8 again. This shows that indices are shifted by the vertices
  // already in the mesh.
  EXPECT_EQ(mesh.faces[5].a, 8);
  // A system going away takes its particles out of the pass.
  delete s;
  EXPECT_EQ(pAlphaMng->items.count, 0);
}

TEST_F(ParticlesTest, QuadsFaceTheirWayAndSheetCellsStepWithAge) {
  BuiltMesh mesh;
  mesh.CreateSurface(nullptr, 0);
  auto* flat = Attach(new TTextureParticles(1));
  flat->settings.size = 2.0f;
  flat->Emit(1);
  flat->GetParticle(0)->Alpha()->CreateMesh(&mesh);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(mesh.vertices[i].position.y, 0.0f);
    // The quad is centred on the particle, so a size of 2 puts its corners at x = 9 and x = 11.
    EXPECT_FLOAT_EQ(std::fabs(mesh.vertices[i].position.x - 10.0f), 1.0f);
  }
  EXPECT_FLOAT_EQ(mesh.vertices[0].normal.y, 1.0f);

  auto* sheet = Attach(new TAnimatedParticles(4, 2));
  sheet->settings.life = 8.0f, sheet->settings.rate = 0;
  sheet->Emit(1);
  TParticle* p = sheet->GetParticle(0);
  // Eight cells over a life of 8 give one cell per second of age. Cell 5 is column 1, row 1 of the
  // 4 x 2 sheet, so its corner is u = 1/4, v = 1/2. Age 7.99 checks that the last cell holds until
  // the end.
  struct Case {
    float age;
    int cell;
    float u0, v0;
  } cases[] = {{0.0f, 0, 0, 0}, {1.5f, 1, 0.25f, 0}, {5.0f, 5, 0.25f, 0.5f}, {7.99f, 7, 0.75f, 0.5f}};
  for (const Case& c : cases) {
    p->age = c.age;
    EXPECT_EQ(sheet->CellOf(*p), c.cell);
    // Restart drops the earlier quads, so vertices 0 to 3 belong to this case.
    mesh.Restart();
    mesh.CreateSurface(nullptr, 0);
    p->Alpha()->CreateMesh(&mesh);
    EXPECT_FLOAT_EQ(mesh.vertices[3].uv[0].u, c.u0);  // corner with the smallest u and v
    EXPECT_FLOAT_EQ(mesh.vertices[3].uv[0].v, c.v0);
  }
}

TEST_F(ParticlesTest, SystemsAreFrameObjectsListedByTheManager) {
  // The manager is shared by the whole program, so the counts are compared with this starting
  // value.
  const int before = pParticleMng->GetCount();
  auto* s = Attach(new TTextureParticles);
  EXPECT_EQ(s->GetType(), ftParticles);
  EXPECT_EQ(frame->GetObject(ftParticles, 0), s);
  EXPECT_EQ(pParticleMng->GetCount(), before + 1);
  s->settings.rate = 10;
  pParticleMng->Update(0.5f);
  EXPECT_EQ(s->GetCount(), 5);
  TBox box;
  s->GetBounds(&box);
  EXPECT_LE(box.min.x, 0.0f);  // frame space: born at the frame's origin
  EXPECT_GE(box.max.x, 0.0f);
  // The frame's own box follows, so that the visible-frame walk does not cull the particles.
  EXPECT_GE(frame->GetBox().max.y, s->GetParticle(0)->place.y - 0.5f);
  // A duplicate takes over the settings but none of the living particles. This test never attaches
  // it to a frame, so it has to be deleted by hand.
  TFrameObject* copy = s->Duplicate();
  EXPECT_EQ(static_cast<TParticles*>(copy)->settings.rate, 10.0f);
  EXPECT_EQ(static_cast<TParticles*>(copy)->GetCount(), 0);
  delete copy;
  pFrameMng->DeleteFrame(frame, 1);
  // The fixture's destructor deletes frame, so a new one must replace the one just deleted.
  frame = pFrameMng->CreateFrame("emitter");
  pFrameMng->root->AddChild(frame);
  EXPECT_EQ(pParticleMng->GetCount(), before);
}

}  // namespace
