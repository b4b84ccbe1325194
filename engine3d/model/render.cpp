// Render manager, render stages and the alpha pass.
#include "engine3d/model/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/effects/particles.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/listops.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"
#include "engine3d/model/visibility.h"

namespace {

// Decides which mesh instances are drawn, at what detail and in what order. A frame walk calls
// EnumCallback, which marks the frame's instance as reached and stores its draw mesh; RenderFrames
// also draws it at once. Render stages read both results, so a walk has to come before
// TRenderStageManager::Render. Stages draw opaque meshes directly and queue a record for each
// transparent one in pAlphaMng, whose Render sorts and draws them. Once Update has deleted those
// records, ResetAlpha must empty the alpha manager's list before it renders again.
TFrame* ActiveCameraFrame() {
  TCamera* cam = pCameraMng->activeCamera;
  return cam ? cam->frame : nullptr;
}

float Distance(const TVector& a, const TVector& b) { return (a - b).Length(); }

// Material of the alpha mesh's surfaces: it carries the batch's texture onto the stage.
class TAlphaMaterial final : public TMaterial {
 public:
  int Apply(int useTexture, int stage) override {
    if (useTexture && texture) texture->Activate(stage);
    return 0;
  }
};

}  // namespace

// ---- TRenderMng ---------------------------------------------------------------------------

void TRenderMng::Walk(TFrame* start, int cull, int walkMode) {
  mode = walkMode;
  pFrameMng->EnumVisibleFrames(ActiveCameraFrame(), start, this, cull);
}

void TRenderMng::RenderFrames(TFrame* start, int cull) { Walk(start, cull, 0); }

void TRenderMng::CheckVisibility(TFrame* start, int cull) { Walk(start, cull, 1); }

// The thresholds grow with detailScale, and a distance equal to one stays on the finer side. At d
// = 60, scale 1 gives level 3 (60 > 50), while scale 2 gives level 1, since 60 is not above 2 * 30
// but is above 2 * 15.
int TRenderMng::DetailLevel(float d) const {
  if (maxDistance > 0 && d > maxDistance) return 6;
  const float s = detailScale;
  if (d > 100 * s) return 5;
  if (d > 70 * s) return 4;
  if (d > 50 * s) return 3;
  if (d > 30 * s) return 2;
  if (d > 15 * s) return 1;
  return 0;
}

int TRenderMng::EnumCallback(TEnumData& data) {
  TFrame* frame = data.frame;
  // Particle systems of a drawn frame queue their particles for the alpha pass.
  if (mode == 0)
    for (TFrameObject* o = frame->objects; o; o = o->next)
      if (o->GetType() == ftParticles) static_cast<TParticles*>(o)->Render();
  auto* inst = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0));
  if (!inst) return 1;
  inst->flags |= kInstanceReached;
  TFrame* place = frame;
  if (inst->flags & kInstanceLodFromGrandparent) {
    if (place->parent) place = place->parent;
    if (place->parent) place = place->parent;
  }
  const float d = data.camera ? Distance(data.camera->GetPos(), place->GetPos()) : 0.0f;
  int left = DetailLevel(d);
  TMesh* mesh = inst->mesh;
  while (mesh && left > 0 && mesh->lowerDetail) mesh = mesh->lowerDetail, --left;
  // A left above 0 means the chain ended before the wanted level. With level 3 and one coarser
  // mesh, left stops at 2: the coarsest mesh is used, or none when the instance's own mesh has
  // kMeshVanishBeyondLod. A null drawMesh makes the stages skip the instance.
  inst->drawMesh = (left > 0 && inst->mesh && (inst->mesh->flags & kMeshVanishBeyondLod)) ? nullptr : mesh;
  if (mode == 0 && inst->drawMesh) inst->drawMesh->Render(&frame->world);
  return 1;
}

// ---- TRenderMesh --------------------------------------------------------------------------

TRenderMesh::~TRenderMesh() {
  // stage is null when the stage itself has let go of this registration, and its list is then left
  // alone.
  if (stage) RemoveListEntry(stage->meshes, this);
}

// ---- TRenderStage -------------------------------------------------------------------------

TRenderStage::TRenderStage() = default;

TRenderStage::TRenderStage(const char* stageName) { CopyName(name, sizeof name, stageName); }

TRenderStage::~TRenderStage() {
  ReleaseAlphas();
  alphas.Free();
  // Clearing stage first keeps each destructor from taking itself out of the list while that list
  // is being released.
  for (int i = 0; i < meshes.count; ++i) meshes[i]->stage = nullptr;
  ReleaseListEntries(meshes);
}

void TRenderStage::ReleaseAlphas() {
  alphas.DeleteItems(1);  // storage kept
}

void TRenderStage::AddMesh(TMeshInstance* instance, TFrame* frame) {
  if (!instance) return;
  if (!frame) frame = instance->frame;
  auto* rm = new TRenderMesh(instance, this);
  // An earlier registration is not looked for: an instance added twice is drawn twice, and
  // DeleteMesh takes out one entry per call.
  meshes.Add(rm);
  if (frame) frame->AddLink(rm);
}

void TRenderStage::AddFrames(TFrame* frame, int recursive) {
  if (!frame) return;
  if (auto* inst = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0))) AddMesh(inst, frame);
  if (recursive)
    for (TFrame* c = frame->firstChild; c; c = c->next) AddFrames(c, 1);
}

void TRenderStage::DeleteMesh(TMeshInstance* instance) {
  for (int i = 0; i < meshes.count; ++i) {
    TRenderMesh* rm = meshes[i];
    if (rm->instance != instance) continue;
    RemoveListEntry(meshes, rm);
    rm->stage = nullptr;
    rm->DeleteLink();
    ReleaseOwnedItem(rm);  // the registration is no one else's
    return;
  }
}

void TRenderStage::DeleteFrames(TFrame* frame, int recursive) {
  if (!frame) return;
  if (auto* inst = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0))) DeleteMesh(inst);
  if (recursive)
    for (TFrame* c = frame->firstChild; c; c = c->next) DeleteFrames(c, 1);
}

int TRenderStage::Render(int onlyVisible) {
  int r = BeginStage();
  for (int i = 0; i < meshes.count; ++i) {
    TMeshInstance* inst = meshes[i]->instance;
    if (!inst || !inst->drawMesh || !inst->frame) continue;
    if (onlyVisible && !(inst->flags & kInstanceReached)) continue;
    TMesh* mesh = inst->drawMesh;
    if (!mesh->transparent) {
      if (inst->methods) mesh->methods = inst->methods;
      mesh->Render(&inst->frame->world);
      continue;
    }
    auto* a = new TAlpha;
    a->kind = TAlpha::kStageMesh;
    a->instance = inst;
    a->frame = inst->frame;
    a->stage = this;
    a->position = inst->frame->world.GetRow(3);
    TBox box;
    inst->GetBounds(&box);
    a->boxMin = box.min, a->boxMax = box.max;
    alphas.Add(a);
    pAlphaMng->Add(a);
  }
  return r | EndStage();
}

// ---- TRenderStageManager ------------------------------------------------------------------

TRenderStageManager::~TRenderStageManager() { stages.Free(); }

TRenderStage* TRenderStageManager::Find(const char* stageName) {
  if (!stageName) return nullptr;
  for (int i = 0; i < stages.count; ++i)
    if (std::strcmp(stages[i]->name, stageName) == 0) return stages[i];
  return nullptr;
}

void TRenderStageManager::Add(TRenderStage* stage) {
  if (!stage) return;
  stages.Add(stage);
  SortPriorities();
}

void TRenderStageManager::ChangePriority(int index, int priority) {
  if (index < 0 || index >= stages.count) return;
  stages[index]->priority = priority;
  SortPriorities();
}

void TRenderStageManager::ChangePriority(TRenderStage* stage, int priority) {
  for (int i = 0; i < stages.count; ++i)
    if (stages[i] == stage) return ChangePriority(i, priority);
}

void TRenderStageManager::Render() {
  for (int i = 0; i < stages.count; ++i)
    if (!(stages[i]->flags & kStageSkipped)) stages[i]->Render(1);
}

void TRenderStageManager::Update() {
  for (int i = 0; i < stages.count; ++i) stages[i]->ReleaseAlphas();
}

// ---- TAlphaManager ------------------------------------------------------------------------

TAlphaManager::TAlphaManager() {
  mesh = static_cast<TChangeMesh*>(pMeshMng->CreateMesh("$AlphaMesh"));
  for (int i = 0; i < kMaterials; ++i) {
    auto* m = new TAlphaMaterial;
    m->SetName("$Material");
    materials.Add(m);
  }
}

TAlphaManager::~TAlphaManager() {
  materials.DeleteAll();
  items.Free();
}

// Draws the batch gathered so far and empties the mesh for the next one; with no vertices it does
// nothing. The identity matrix means CreateMesh has to append vertices already in world space.
void TAlphaManager::Flush() {
  if (!mesh || mesh->vertexCount <= 0) return;
  mesh->CloseSurface();
  mesh->flags |= kMeshCopied;
  TMatrix identity(1.0f);
  mesh->Render(&identity);
  mesh->vertexCount = mesh->faceCount = mesh->surfaceCount = 0;
}

void TAlphaManager::Render() {
  if (items.count == 0) return;
  // The view matrix must outlive the box tests that items run while they build geometry.
  static TMatrix view;
  TMatrix camWorld(1.0f);
  TCamera* cam = pCameraMng->activeCamera;
  if (cam && cam->frame) {
    camWorld = cam->frame->world;
    view.Inverse(camWorld);
    pVisibilityMng->Init(view, cam->projection);
  }
  const TVector eye = camWorld.GetRow(3), axis = camWorld.GetRow(2);
  struct Keyed {
    float key;
    TAlpha* item;
  };
  TArray<Keyed> order;
  order.Reserve(items.count);
  for (int i = 0; i < items.count; ++i) {
    TAlpha* a = items[i];
    // Depth along the camera's axis plus half the box diagonal, so a large item counts as farther.
    // Depth 10 with a diagonal of 4 gives 12 and is drawn before a point at depth 11. Because of
    // fabs, items behind the camera sort like those in front.
    const float k = std::fabs((eye - a->position) * axis) + 0.5f * (a->boxMax - a->boxMin).Length();
    order.Add({k, a});
  }
  // Items with equal keys stay in queue order, so they do not swap places between frames that
  // queue them alike.
  std::stable_sort(order.data, order.data + order.count, [](const Keyed& a, const Keyed& b) { return a.key > b.key; });

  if (mesh) {
    mesh->vertexCount = mesh->faceCount = mesh->surfaceCount = 0;
    // Batched items leave the depth buffer unwritten, so one does not hide what is drawn after it.
    if (mesh->options) mesh->options->lighting = 0, mesh->options->zWrite = 0;
  }
  bool newBatch = true;
  int current = 0;
  for (int i = 0; i < order.count; ++i) {
    TAlpha* a = order[i].item;
    if (a->kind == TAlpha::kStageMesh) {
      // Everything batched so far sorts ahead of this mesh and must be drawn first; the next
      // batched item then starts a new batch.
      Flush();
      newBatch = true;
      TMesh* draw = a->instance ? a->instance->drawMesh : nullptr;
      if (!draw || !a->frame) continue;
      // The stage's setup is repeated around each of its meshes, because batches and other stages'
      // meshes may fall between them in the order.
      if (a->stage) a->stage->BeginStage();
      if (a->instance->methods) draw->methods = a->instance->methods;
      draw->Render(&a->frame->world);
      if (a->stage) a->stage->EndStage();
      continue;
    }
    if (!mesh) continue;
    // A material has to keep its texture until Flush draws the batch, so no slot is reused within
    // one. After slot 127 is taken, the next item flushes and starts again at slot 0, even with
    // the same texture.
    if (newBatch || current == kMaterials - 1) {
      if (!newBatch) Flush();
      current = 0;
      materials[0]->texture = a->texture;
      mesh->CreateSurface(materials[0], 0);
      newBatch = false;
    } else if (a->texture != materials[current]->texture) {
      // Only neighbours share a surface, since regrouping would break the far-to-near order:
      // textures A, A, B, A use slots 0, 0, 1, 2.
      mesh->CloseSurface();
      ++current;
      materials[current]->texture = a->texture;
      mesh->CreateSurface(materials[current], 0);
    }
    a->CreateMesh(mesh);
  }
  Flush();
}

namespace {
__attribute__((init_priority(2004))) TRenderMng aRenderMng;
__attribute__((init_priority(2005))) TRenderStageManager aRenderStageMng;
// Lower priorities are constructed first. This constructor calls pMeshMng, so the mesh manager has
// to be constructed before it.
__attribute__((init_priority(2017))) TAlphaManager aAlphaMng;
}  // namespace

TRenderMng* const pRenderMng = &aRenderMng;
TRenderStageManager* const pRenderStageMng = &aRenderStageMng;
TAlphaManager* const pAlphaMng = &aAlphaMng;
