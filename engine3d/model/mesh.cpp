// Meshes, growable meshes, mesh instances and the instance list of the mesh manager.
#include "engine3d/model/mesh.h"

#include <algorithm>
#include <cstring>

#include "engine3d/model/device.h"
#include "engine3d/model/listops.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/log.h"

namespace {

// Raw storage: no constructor runs, which is why surface arrays pass through ResetSurfaces
// afterwards. A count of zero or less gives null.
template <class T>
T* NewBlock(int n) {
  return n > 0 ? static_cast<T*>(__new__(static_cast<size_t>(n) * sizeof(T))) : nullptr;
}

// A block with a negative instance count is not deleted, but the pointer is cleared either way.
template <class T>
void FreeBlock(T*& p) {
  if (p && __getinstancecount__(p) >= 0) __delete__(p);
  p = nullptr;
}

// Takes a block of n items holding the first keep items of p (zero beyond).
template <class T>
void Regrow(T*& p, int n, int keep) {
  // Limits the copy to what the new block can hold: going from 10 items to 4 with keep 10 copies
  // 4.
  keep = std::max(0, std::min(keep, n));
  T* fresh = NewBlock<T>(n);
  if (p && fresh && keep > 0) std::memcpy(static_cast<void*>(fresh), static_cast<const void*>(p), keep * sizeof(T));
  FreeBlock(p);
  p = fresh;
}

void ResetSurfaces(TSurface* s, int n) {
  for (int i = 0; i < n; ++i) s[i] = TSurface();
}

}  // namespace

// ---- TMesh --------------------------------------------------------------------------------

TMesh::TMesh() : boxMin(0, 0, 0, 1), boxMax(0, 0, 0, 1) {}

TMesh::~TMesh() {
  FreeBlock(vertices);
  FreeBlock(faces);
  FreeBlock(surfaces);
  ReleaseOwnedItem(softBind);
  softBind = nullptr;
}

void TMesh::SetName(const char* text) { CopyName(name, sizeof name, text); }

// The array pointers are overwritten without being freed, so a caller with existing arrays frees
// them first, as Copy does. Negative counts become zero.
void TMesh::Init(int v, int f, int s) {
  vertexCount = std::max(0, v), faceCount = std::max(0, f), surfaceCount = std::max(0, s);
  vertices = NewBlock<TVertex>(vertexCount);
  faces = NewBlock<TFace>(faceCount);
  surfaces = NewBlock<TSurface>(surfaceCount);
  ResetSurfaces(surfaces, surfaceCount);
}

void TMesh::ReInit(int v, int f, int s) {
  v = std::max(0, v), f = std::max(0, f), s = std::max(0, s);
  Regrow(vertices, v, vertexCount);
  Regrow(faces, f, faceCount);
  // Surfaces past the kept ones need their default values: growing from 3 to 5 keeps 0 to 2 and
  // resets 3 and 4. The count fields change last because Regrow still needs the old ones.
  const int keptSurfaces = std::min(surfaceCount, s);
  Regrow(surfaces, s, surfaceCount);
  ResetSurfaces(surfaces + keptSurfaces, s - keptSurfaces);
  vertexCount = v, faceCount = f, surfaceCount = s;
}

void TMesh::Clear() {
  vertexCount = faceCount = surfaceCount = 0;
  FreeBlock(vertices);
  FreeBlock(faces);
  FreeBlock(surfaces);
  ReleaseOwnedItem(options);
  options = nullptr;
}

void TMesh::Copy(TMesh* source) {
  // Copying from itself would free the arrays before they are read.
  if (!source || source == this) return;
  std::memcpy(name, source->name, sizeof name);
  std::memcpy(name2, source->name2, sizeof name2);
  flags = source->flags | kMeshCopied;
  transparent = source->transparent;
  uvSets = source->uvSets;
  boxMin = source->boxMin, boxMax = source->boxMax;
  word1 = source->word1, lowerDetail = source->lowerDetail, word2 = source->word2;
  std::memcpy(params, source->params, sizeof params);
  if (options && source->options) *options = *source->options;  // the state words, not the class
  // The bind data is shared, not cloned: the old reference is released and one is added for the
  // new. When both meshes already share it, nothing needs to change.
  if (softBind != source->softBind) {
    ReleaseOwnedItem(softBind);
    softBind = source->softBind;
    if (softBind) __instance__(softBind);
  }
  FreeBlock(vertices);
  FreeBlock(faces);
  FreeBlock(surfaces);
  vertexCount = faceCount = surfaceCount = 0;
  Init(source->vertexCount, source->faceCount, source->surfaceCount);
  if (vertexCount) std::memcpy(static_cast<void*>(vertices), source->vertices, vertexCount * sizeof(TVertex));
  if (faceCount) std::memcpy(static_cast<void*>(faces), source->faces, faceCount * sizeof(TFace));
  for (int i = 0; i < surfaceCount; ++i) surfaces[i] = source->surfaces[i];
}

// An empty mesh gets a box shrunk to the origin.
void TMesh::UpdateBounds() {
  if (vertexCount <= 0 || !vertices) {
    boxMin = boxMax = TVector(0, 0, 0, 1);
    return;
  }
  // Starting from a real vertex keeps the origin out: x values 5 and 8 give 5 to 8, not 0 to 8.
  boxMin = boxMax = vertices[0].position;
  for (int i = 1; i < vertexCount; ++i) {
    const TVector& p = vertices[i].position;
    boxMin.x = std::min(boxMin.x, p.x), boxMin.y = std::min(boxMin.y, p.y), boxMin.z = std::min(boxMin.z, p.z);
    boxMax.x = std::max(boxMax.x, p.x), boxMax.y = std::max(boxMax.y, p.y), boxMax.z = std::max(boxMax.z, p.z);
  }
}

// Derives the transparency flag from the materials, fills in texture coordinate sets the shaders
// need, then refreshes the box. The optional methods object is called before and after, so its
// first hook can still change what is read here.
void TMesh::Update() {
  if (methods) methods->BeforeUpdate();
  transparent = 0;
  // A vertex holds four coordinate sets: stages beyond the fourth get none.
  constexpr int kSets = 4;
  float factor[kSets] = {1.0f, 1.0f, 1.0f, 1.0f};
  int wanted = 1;
  for (int i = 0; i < surfaceCount; ++i) {
    TMaterial* m = surfaces[i].material;
    if (!m) continue;
    if (m->alpha || (m->texture && m->texture->alphaKind)) transparent = 1;
    if (!m->shader) continue;
    const int n = m->shader->GetStageCount();
    wanted = std::max(wanted, n);
    for (int j = 0; j < n && j < kSets; ++j) {
      TShaderStage* stage = m->shader->GetStage(j);
      const float x = stage ? stage->coordinateScale : 0.0f;
      // A zero scale or a missing stage leaves the set's factor as it was.
      if (x == 0.0f) continue;
      // There is one factor for each set in the whole mesh, so when surfaces disagree the last one
      // wins. A factor still at 1 is replaced without a warning.
      if (factor[j] != 1.0f && factor[j] != x) pLog->Add(0, "Warning: TMesh.Update uv factor changed.");
      factor[j] = x;
    }
  }
  wanted = std::min(wanted, kSets);
  if (uvSets < wanted) {
    // Set 0 is the source and is not rewritten. With uvSets 1, three stages wanted and a scale of
    // 4 on stage 1, set 1 becomes set 0 times 4 and set 2 a plain copy. Raising uvSets keeps a
    // later Update from generating them again.
    for (int s = std::max(uvSets, 1); s < wanted; ++s)
      for (int v = 0; v < vertexCount; ++v) vertices[v].uv[s] = vertices[v].uv[0] * factor[s];
    uvSets = wanted;
  }
  UpdateBounds();
  if (methods) methods->AfterUpdate();
}

// ---- TChangeMesh --------------------------------------------------------------------------

void TChangeMesh::Copy(TMesh* source) {
  TMesh::Copy(source);
  int v = 0, f = 0, s = 0;
  // A source that is not a TChangeMesh has no capacities; the zeros then lose to the counts in the
  // Resize below.
  if (auto* c = dynamic_cast<TChangeMesh*>(source)) v = c->vertexCapacity, f = c->faceCapacity, s = c->surfaceCapacity;
  // The copy's arrays hold exactly the source's counts: capacities claimed beyond them get
  // the room they claim, and none is below what the arrays already hold.
  Resize(std::max(v, vertexCount), std::max(f, faceCount), std::max(s, surfaceCount));
}

// Begins refilling the mesh in its present arrays: 100 vertices become a capacity of 100 with none
// in use. Restart empties it again without touching the capacities.
void TChangeMesh::Start() {
  vertexCapacity = vertexCount, faceCapacity = faceCount, surfaceCapacity = surfaceCount;
  vertexCount = faceCount = surfaceCount = 0;
}

void TChangeMesh::Restart() { vertexCount = faceCount = surfaceCount = 0; }

// Sets the capacities exactly, cutting the counts when they no longer fit. The surface slots past
// the count are reset to defaults.
void TChangeMesh::Resize(int v, int f, int s) {
  v = std::max(v, 0), f = std::max(f, 0), s = std::max(s, 0);
  vertexCount = std::min(vertexCount, v), faceCount = std::min(faceCount, f), surfaceCount = std::min(surfaceCount, s);
  Regrow(vertices, v, vertexCount);
  Regrow(faces, f, faceCount);
  Regrow(surfaces, s, surfaceCount);
  ResetSurfaces(surfaces + surfaceCount, s - surfaceCount);
  vertexCapacity = v, faceCapacity = f, surfaceCapacity = s;
}

// Grows early, while fewer than four slots are free, so the capacity goes 0, 1, 3, 7, 15. The slot
// is not cleared and may hold an earlier vertex's data. The reference is good only until the next
// growth, which moves the array.
TVertex& TChangeMesh::NewVertex() {
  if (vertexCount + 3 >= vertexCapacity) {
    vertexCapacity = 2 * vertexCapacity + 1;
    Regrow(vertices, vertexCapacity, vertexCount);
  }
  return vertices[vertexCount++];
}

void TChangeMesh::AddVertex(const TVertex& vertex) { NewVertex() = vertex; }

// The texture coordinates keep whatever the slot held.
void TChangeMesh::AddVertex(const TVector& position, const TVector& normal) {
  TVertex& v = NewVertex();
  v.position = position;
  v.normal = normal;
}

void TChangeMesh::AddVertex(const TVector& position, const TVector& normal, const TVector& uv) {
  TVertex& v = NewVertex();
  v.position = position;
  v.normal = normal;
  v.uv[0] = uv;
}

// Indexes are stored in 16 bits, so they have to lie between 0 and 65535; 70000 would be stored as
// 4464.
void TChangeMesh::AddFace(int a, int b, int c) {
  if (faceCount >= faceCapacity) {
    faceCapacity = 2 * faceCapacity + 1;
    Regrow(faces, faceCapacity, faceCount);
  }
  faces[faceCount++] = TFace{static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)};
}

// Sets the last surface's counts from what was added since it began: first face 10 and 25 faces
// now give 15. CreateSurface does this for the surface before it, so the final one needs its own
// call once its geometry is in.
void TChangeMesh::CloseSurface() {
  if (surfaceCount <= 0) return;
  TSurface& s = surfaces[surfaceCount - 1];
  s.faceCount = faceCount - s.firstFace;
  s.vertexCount = vertexCount - s.firstVertex;
}

void TChangeMesh::CreateSurface(TMaterial* material, int kind) {
  if (surfaceCount >= surfaceCapacity) {
    const int old = surfaceCapacity;
    surfaceCapacity = 2 * surfaceCapacity + 1;
    Regrow(surfaces, surfaceCapacity, surfaceCount);
    ResetSurfaces(surfaces + old, surfaceCapacity - old);
  }
  // Must run before the new surface is counted, since it works on the last one.
  CloseSurface();
  TSurface& s = surfaces[surfaceCount++];
  // After Start or Restart the slot can still hold an old surface.
  s = TSurface();
  s.material = material;
  s.kind = kind;
  s.firstFace = faceCount;
  s.firstVertex = vertexCount;
}

// Takes the surface with its ranges as given, without closing the one before. Growing through
// Resize leaves the vertex and face capacities as they are.
void TChangeMesh::AddSurface(const TSurface& surface) {
  if (surfaceCount >= surfaceCapacity) Resize(vertexCapacity, faceCapacity, 2 * surfaceCapacity + 1);
  surfaces[surfaceCount++] = surface;
}

// ---- TMeshInstance ------------------------------------------------------------------------

TMeshInstance::~TMeshInstance() { pMeshMng->DeleteMeshInstance(this, 0); }

TFrameObject* TMeshInstance::Duplicate() {
  if (!mesh) return pMeshMng->CreateMeshInstance(nullptr);
  // These flags ask for a separate mesh for each duplicate; without them the duplicates share one.
  if (mesh->flags & (kMeshCopyOnDuplicate | kMeshCopyOnDuplicate2)) {
    TMesh* copy = pMeshMng->CreateMesh("$mesh");
    if (!copy) return nullptr;
    copy->Copy(mesh);
    return pMeshMng->CreateMeshInstance(copy);
  }
  // Each instance releases its mesh when deleted, so sharing it takes one more reference.
  __instance__(mesh);
  return pMeshMng->CreateMeshInstance(mesh);
}

void TMeshInstance::GetBounds(TBox* box) {
  // Without a mesh the caller's box stays as passed in.
  if (!mesh || !box) return;
  box->min = mesh->boxMin;
  box->max = mesh->boxMax;
}

// ---- TMeshManager -------------------------------------------------------------------------

TMeshManager::~TMeshManager() { ReleaseInstances(); }

void TMeshManager::ReleaseInstances() { ReleaseListEntries(instances); }

int TMeshManager::GetMeshInstanceCount() { return instances.count; }

TMeshInstance* TMeshManager::GetMeshInstance(int index) { return instances[index]; }

// The instance takes over the caller's reference to the mesh and adds none itself.
TMeshInstance* TMeshManager::CreateMeshInstance(TMesh* mesh) {
  auto* inst = new TMeshInstance;
  inst->mesh = mesh;
  inst->drawMesh = mesh;
  instances.Add(inst);
  return inst;
}

int TMeshManager::DeleteMeshInstance(TMeshInstance* instance, int release) {
  if (!instance) return 2;
  TMesh* mesh = instance->mesh;
  // Cleared before the mesh is released, so the nested call from the instance's destructor cannot
  // release the mesh again. A drawMesh that differs from mesh is left alone.
  instance->mesh = nullptr;
  if (instance->drawMesh == mesh) instance->drawMesh = nullptr;
  ReleaseOwnedItem(mesh);
  // The entry goes first: releasing the instance comes back here from its destructor.
  if (RemoveListEntry(instances, instance) && release) ReleaseOwnedItem(instance);
  return 0;
}
