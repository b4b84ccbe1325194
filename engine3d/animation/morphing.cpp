/*
 * Blends mesh vertices in place between a stored base shape and target shapes. AddMorphing takes a
 * share of the mesh and the target and records the base. PrepareUpdate has to flag the meshes
 * before Update, because morphs on an unflagged mesh age without reshaping it. Update rebuilds a
 * flagged mesh from its base, so weights don't pile up from frame to frame, and then removes the
 * expired morphs.
 */
#include "engine3d/animation/morphing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/model/mesh.h"
#include "engine3d/system/log.h"

TMorphing::~TMorphing() {
  ReleaseOwnedItem(mesh);
  ReleaseOwnedItem(target);
  mesh = nullptr, target = nullptr;
  basePositions.Free();
  baseNormals.Free();
}

// A duration of zero gives the end weight at once and avoids the division. With duration 2 and
// weights 0 to 1, elapsed 0.5 gives 0.25, and elapsed 3 is clamped to 1.
float TMorphing::Weight() const {
  if (!(duration > 0.0f)) return endWeight;
  const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
  return startWeight + (endWeight - startWeight) * t;
}

TMorphingMng::~TMorphingMng() {
  for (int i = 0; i < morphs.count; ++i) delete morphs[i];
  morphs.Free();
  for (int i = 0; i < meshMorphings.count; ++i)
    if (ReleaseOwnedItem(meshMorphings[i])) meshMorphings[i] = nullptr;
  meshMorphings.Free();
}

TMeshMorphing* TMorphingMng::CreateMeshMorphing() {
  auto* m = new TMeshMorphing;
  meshMorphings.Add(m);
  return m;
}

TMeshMorphing* TMorphingMng::FindMeshMorphing(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < meshMorphings.count; ++i)
    if (std::strcmp(meshMorphings[i]->name, name) == 0) return meshMorphings[i];
  return nullptr;
}

TMorphing* TMorphingMng::AddMorphing(TMesh* mesh, TMeshMorphing* target, float duration, float startWeight,
                                     float endWeight) {
  if (!mesh || !target || !mesh->vertices || target->targets.count != mesh->vertexCount) {
    pLog->Add("TMorphingMng::AddMorphing() error: Mesh source and target incompatible.");
    return nullptr;
  }
  auto* m = new TMorphing;
  m->mesh = static_cast<TMesh*>(__instance__(mesh));
  m->target = static_cast<TMeshMorphing*>(__instance__(target));
  m->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  m->startWeight = std::isfinite(startWeight) ? startWeight : 0.0f;
  m->endWeight = std::isfinite(endWeight) ? endWeight : 1.0f;
  // A mesh already morphing keeps the shape its first morph began from.
  const TMorphing* running = nullptr;
  for (int i = 0; i < morphs.count && !running; ++i)
    if (morphs[i]->mesh == mesh) running = morphs[i];
  if (running) {
    // The live vertices already carry the running morph's offsets, so they can't serve as a base.
    m->basePositions = running->basePositions;
    m->baseNormals = running->baseNormals;
  } else {
    m->basePositions.Reserve(mesh->vertexCount);
    m->baseNormals.Reserve(mesh->vertexCount);
    for (int v = 0; v < mesh->vertexCount; ++v) m->basePositions.Add(mesh->vertices[v].position), m->baseNormals.Add(mesh->vertices[v].normal);
  }
  morphs.Add(m);
  return m;
}

void TMorphingMng::PrepareUpdate() {
  for (int i = 0; i < morphs.count; ++i)
    if (morphs[i]->mesh) morphs[i]->mesh->flags |= kMeshMorphed;
}

namespace {
void ResetShape(const TMorphing& m) {
  TMesh* mesh = m.mesh;
  const int n = std::min(mesh->vertexCount, m.basePositions.count);
  for (int v = 0; v < n; ++v) mesh->vertices[v].position = m.basePositions[v], mesh->vertices[v].normal = m.baseNormals[v];
}
}  // namespace

void TMorphingMng::Update(float delta) {
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  for (int i = 0; i < morphs.count; ++i) morphs[i]->elapsed += delta;

  // Reshape the marked meshes: back to the base, then every morph's share.
  TArray<TMesh*> marked;
  for (int i = 0; i < morphs.count; ++i) {
    TMorphing* m = morphs[i];
    if (!(m->mesh->flags & kMeshMorphed)) continue;
    // Clearing the flag lets only the first morph of a mesh through, so the mesh is listed and
    // reset once, before any share is added.
    m->mesh->flags &= ~kMeshMorphed;
    marked.Add(m->mesh);
    ResetShape(*m);
  }
  for (int i = 0; i < morphs.count; ++i) {
    TMorphing* m = morphs[i];
    bool reshape = false;
    for (int k = 0; k < marked.count && !reshape; ++k) reshape = marked[k] == m->mesh;
    if (!reshape) continue;
    const float w = m->Weight();
    TMesh* mesh = m->mesh;
    const int n = std::min({mesh->vertexCount, m->target->targets.count, m->basePositions.count});
    // With too few target normals the mesh keeps the base normals that ResetShape restored.
    const bool normals = m->target->second.count >= n;
    for (int v = 0; v < n; ++v) {
      // Differences are measured from the base, not the current vertex, so shares don't depend on
      // order: base x 10, targets 14 and 12 at weights 0.5 and 0.25 give 10 + 2 + 0.5 = 12.5.
      const TVector d = m->target->targets[v] - m->basePositions[v];
      TVector& p = mesh->vertices[v].position;
      p.x += d.x * w, p.y += d.y * w, p.z += d.z * w;
      if (normals) {
        const TVector e = m->target->second[v] - m->baseNormals[v];
        TVector& q = mesh->vertices[v].normal;
        q.x += e.x * w, q.y += e.y * w, q.z += e.z * w;
      }
    }
  }
  for (int k = 0; k < marked.count; ++k) marked[k]->UpdateBounds();

  for (int i = 0; i < morphs.count;) {
    TMorphing* m = morphs[i];
    // Tested after the reshaping, so a flagged mesh gets the full end weight before its morph
    // goes. The comparison is strict: a morph whose elapsed time equals its duration stays for
    // another update.
    if (!(m->elapsed > m->duration)) {
      ++i;
      continue;
    }
    if (!m->keep) ResetShape(*m);
    delete m;
    // Order in the list doesn't matter here, so the last morph fills the gap.
    morphs[i] = morphs[morphs.count - 1];
    morphs.count--;
  }
}

__attribute__((init_priority(2028))) TMorphingMng aMorphingMng;
TMorphingMng* const pMorphingMng = &aMorphingMng;
