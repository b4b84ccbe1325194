/*
 * Runs pools of short-lived particles from birth to the quads drawn for them. A system lists
 * itself with the manager on construction, and the manager's update ages, moves and retires its
 * particles, then emits new ones. Rendering queues pointers to the living particles for the alpha
 * pass, and CreateMesh builds a quad from the place, size and angle held when it is called.
 * Particle objects are pooled: the first alive entries of items are living, the rest wait for
 * reuse, and the objects are freed only with the system.
 */
#include "engine3d/effects/particles.h"

#include <algorithm>
#include <cmath>

#include "engine3d/dynamics/collision.h"
#include "engine3d/globals/random.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/mesh.h"

namespace {

// A value in -x .. x from the engine's generator.
float Jitter(float x) { return x == 0.0f ? 0.0f : fRandomf(2.0f * x) - x; }

bool Finite(const TVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Appends the quad centre +- a +- b with texture coordinates (u0, v0) .. (u1, v1).
void Quad(TChangeMesh* mesh, const TVector& centre, const TVector& a, const TVector& b, float u0, float v0, float u1,
          float v1) {
  const int first = mesh->vertexCount;
  // a % b also matches the winding of the two faces below, so the stored normal and the face order
  // agree; swapping a and b flips both.
  const TVector normal = (a % b).Normalize();
  mesh->AddVertex(centre - a - b, normal, TVector(u0, v1, 0, 1));
  mesh->AddVertex(centre + a - b, normal, TVector(u1, v1, 0, 1));
  mesh->AddVertex(centre + a + b, normal, TVector(u1, v0, 0, 1));
  mesh->AddVertex(centre - a + b, normal, TVector(u0, v0, 0, 1));
  mesh->AddFace(first, first + 1, first + 2);
  mesh->AddFace(first, first + 2, first + 3);
}

// The camera-facing half-edges of a particle, turned by its angle.
void Facing(const TParticle& p, TVector& a, TVector& b) {
  const TVector right = p.system ? p.system->right : TVector(1, 0, 0, 1);
  const TVector up = p.system ? p.system->up : TVector(0, 1, 0, 1);
  const float h = 0.5f * p.size, c = std::cos(p.angle * kDegToRad), s = std::sin(p.angle * kDegToRad);
  a = (right * c + up * s) * h;
  b = (up * c - right * s) * h;
}

}  // namespace

void TTextureParticle::CreateMesh(TChangeMesh* mesh) {
  TVector a, b;
  Facing(*this, a, b);
  Quad(mesh, place, a, b, 0, 0, 1, 1);
}

void TPlaneParticle::CreateMesh(TChangeMesh* mesh) {
  const float h = 0.5f * size, c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
  // Wound so that the quad faces up.
  Quad(mesh, place, TVector(c * h, 0, -s * h, 1), TVector(-s * h, 0, -c * h, 1), 0, 0, 1, 1);
}

void TAnimatedParticle::CreateMesh(TChangeMesh* mesh) {
  TVector a, b;
  Facing(*this, a, b);
  const auto* sheet = static_cast<const TAnimatedParticles*>(system);
  const int columns = sheet ? std::max(1, sheet->columns) : 1, rows = sheet ? std::max(1, sheet->rows) : 1;
  const int cell = sheet ? sheet->CellOf(*this) : 0;
  const float w = 1.0f / float(columns), hgt = 1.0f / float(rows);
  // On a 4 x 2 sheet, cell 5 is column 1, row 1, so the quad shows u 0.25 to 0.5 and v 0.5 to 1.
  const float u0 = float(cell % columns) * w, v0 = float(cell / columns) * hgt;
  Quad(mesh, place, a, b, u0, v0, u0 + w, v0 + hgt);
}

// ---- systems ----------------------------------------------------------------------------------

TParticles::TParticles() { pParticleMng->systems.Add(this); }

TParticles::~TParticles() {
  for (int i = 0; i < pParticleMng->systems.count; ++i)
    if (pParticleMng->systems[i] == this) {
      pParticleMng->systems[i] = pParticleMng->systems[pParticleMng->systems.count - 1];
      pParticleMng->systems.count--;
      break;
    }
  // The alpha pass may still list particles handed over this frame.
  TArray<TAlpha*>& queued = pAlphaMng->items;
  // Compares against the whole pool, not just the living, since a particle may have died after it
  // was queued. This must come before the deletes, or the queue would keep dangling pointers.
  int kept = 0;
  for (int i = 0; i < queued.count; ++i) {
    bool ours = false;
    for (int k = 0; k < items.count && !ours; ++k) ours = items[k]->Alpha() == queued[i];
    if (!ours) queued[kept++] = queued[i];
  }
  queued.count = kept;
  for (int i = 0; i < items.count; ++i) delete items[i];
  items.Free();
}

// Living particles, the pool and the owed births stay behind, so a duplicate starts empty; the
// texture pointer is shared.
void TParticles::CopySettings(const TParticles& from) {
  settings = from.settings;
  texture = from.texture;
  emitting = from.emitting;
}

void TParticles::GetBounds(TBox* box) {
  if (alive == 0) {
    box->min = box->max = TVector(0, 0, 0, 1);
    return;
  }
  const TMatrix toLocal = frame ? AffineInverse(frame->world) : TMatrix(1.0f);
  TBox b;
  for (int i = 0; i < alive; ++i) {
    const TVector p = TransformPoint(items[i]->place, toLocal);
    const float h = 0.5f * items[i]->size;
    const TVector lo(p.x - h, p.y - h, p.z - h, 1), hi(p.x + h, p.y + h, p.z + h, 1);
    if (i == 0)
      b.min = lo, b.max = hi;
    else
      b += lo, b += hi;
  }
  box->min = b.min, box->max = b.max;
}

int TParticles::Emit(int count) {
  const int limit = std::clamp(settings.maxParticles, 0, kParticlesMax);
  const TVector origin = frame ? TransformPoint(settings.offset, frame->world) : settings.offset;
  int born = 0;
  for (; born < count && alive < limit; ++born) {
    // The pool grows only when every pooled particle is living. Otherwise a dead one is reused,
    // which is why its whole moving state is set again below.
    if (alive >= items.count) {
      TParticle* fresh = NewParticle();
      fresh->system = this;
      fresh->Alpha()->kind = kAlphaParticle;
      items.Add(fresh);
    }
    TParticle* p = items[alive++];
    const TParticleSettings& s = settings;
    p->place = TVector(origin.x + Jitter(s.spread.x), origin.y + Jitter(s.spread.y), origin.z + Jitter(s.spread.z), 1);
    p->speed = TVector(s.velocity.x + Jitter(s.velocityJitter.x), s.velocity.y + Jitter(s.velocityJitter.y),
                       s.velocity.z + Jitter(s.velocityJitter.z), 1);
    p->age = 0.0f;
    // The floor keeps life above zero, as CellOf divides by it.
    p->life = std::max(s.life + (s.lifeJitter > 0.0f ? fRandomf(s.lifeJitter) : 0.0f), 1e-3f);
    p->size = std::max(s.size + Jitter(s.sizeJitter), 0.0f);
    p->angle = 0.0f;
  }
  return born;
}

void TParticles::Update(float delta) {
  if (!(delta > 0.0f) || !std::isfinite(delta)) return;
  const TParticleSettings& s = settings;
  for (int i = 0; i < alive;) {
    TParticle* p = items[i];
    p->age += delta;
    if (p->age >= p->life) {
      // The last living particle takes the place; the same index is looked at again.
      items[i] = items[alive - 1];
      // Swapped rather than overwritten, so the dead object stays in the pool for Emit to reuse.
      items[alive - 1] = p;
      --alive;
      continue;
    }
    // Speed changes first and the new speed moves the particle: from rest, with gravity -10 and
    // delta 0.1, speed becomes -1 and the move is -0.1.
    p->speed += s.gravity * delta;
    p->place += p->speed * delta;
    if (!Finite(p->place)) p->age = p->life;  // runaway settings: it dies at the next step
    p->size = std::max(p->size + s.growth * delta, 0.0f);
    p->angle = std::fmod(p->angle + s.spin * delta, 360.0f);
    ++i;
  }
  if (emitting) {
    // At rate 10 and delta 0.25, 2.5 births are owed: two are made now and 0.5 carries over, so
    // low rates still emit.
    owed += std::max(s.rate, 0.0f) * delta;
    const float whole = std::floor(owed);
    if (whole >= 1.0f) {
      // Taken off whether or not Emit finds room, so a full system does not save up a burst for
      // later.
      owed -= whole;
      Emit(static_cast<int>(std::min(whole, float(kParticlesMax))));
    }
  } else {
    owed = 0.0f;
  }
  // The visible-frame walk culls by frame boxes: the frame's box follows the particles.
  if (frame) frame->UpdateToRoot();
}

void TParticles::Render() {
  if (alive == 0) return;
  // Without an active camera the directions of the last call stay in use. They are normalized so
  // that a scaled camera frame does not resize the quads.
  if (TCamera* camera = pCameraMng->activeCamera; camera && camera->frame) {
    right = camera->frame->world.GetRow(0), up = camera->frame->world.GetRow(1);
    right.Normalize(), up.Normalize();
  }
  for (int i = 0; i < alive; ++i) {
    TParticle* p = items[i];
    TAlpha* a = p->Alpha();
    const float h = 0.5f * p->size;
    a->kind = kAlphaParticle;
    a->position = p->place;
    a->boxMin = TVector(p->place.x - h, p->place.y - h, p->place.z - h, 1);
    a->boxMax = TVector(p->place.x + h, p->place.y + h, p->place.z + h, 1);
    a->texture = texture;
    a->instance = nullptr;
    pAlphaMng->Add(a);
  }
}

TFrameObject* TTextureParticles::Duplicate() {
  auto* copy = new TTextureParticles(plane);
  copy->CopySettings(*this);
  return copy;
}

// plane is read when an object is created, so changing it later leaves pooled particles in their
// old shape.
TParticle* TTextureParticles::NewParticle() {
  if (plane) return new TPlaneParticle;
  return new TTextureParticle;
}

TAnimatedParticles::TAnimatedParticles(int sheetColumns, int sheetRows)
    : columns(std::max(sheetColumns, 1)), rows(std::max(sheetRows, 1)) {}

TFrameObject* TAnimatedParticles::Duplicate() {
  auto* copy = new TAnimatedParticles(columns, rows);
  copy->CopySettings(*this);
  return copy;
}

TParticle* TAnimatedParticles::NewParticle() { return new TAnimatedParticle; }

// With 8 cells, age 0.7 of life 1 gives 5.6 and so cell 5; an age equal to life gives 8 and is
// clamped to 7.
int TAnimatedParticles::CellOf(const TParticle& p) const {
  const int cells = std::max(columns, 1) * std::max(rows, 1);
  const float f = p.life > 0.0f ? p.age / p.life : 0.0f;
  return std::clamp(static_cast<int>(f * float(cells)), 0, cells - 1);
}

void TParticleMng::Update(float delta) {
  // A system may be made or deleted by nobody during the loop: the list is walked by index.
  for (int i = 0; i < systems.count; ++i) systems[i]->Update(delta);
}

namespace {
__attribute__((init_priority(2042))) TParticleMng aParticleMng;
}
// A constant address, so the pointer is set before dynamic initialization starts; the manager
// itself is constructed at its init_priority.
TParticleMng* const pParticleMng = &aParticleMng;
