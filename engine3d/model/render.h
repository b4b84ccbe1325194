// What the engine draws and in which order: the render manager walks the visible frames and
// draws each mesh instance at its level of detail; render stages draw registered instances
// between their own begin and end and queue the transparent ones; the alpha pass sorts the
// queued items far to near and draws them, batching particle geometry into one mesh.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

class TChangeMesh;
class TMaterial;
class TMeshInstance;
class TRenderStage;
class TTexture;

class TRenderMng : public TEnumFrames {
 public:
  // Draws the visible frames from start (null: the root) as the active camera sees them.
  void RenderFrames(TFrame* start, int cull);
  // The same walk; marks the reached instances and chooses their draw meshes, draws nothing.
  void CheckVisibility(TFrame* start, int cull);
  int EnumCallback(TEnumData& data) override;

  // Level of detail (0 to 6) of an instance at distance d.
  int DetailLevel(float d) const;

  float detailScale = 1.0f;
  float maxDistance = -1.0f;  // > 0: instances farther away get level 6
  int32_t word = -1;
  int32_t mode = 0;  // 0 while RenderFrames runs, 1 while CheckVisibility runs

 private:
  void Walk(TFrame* start, int cull, int walkMode);
};

// Registration of one mesh instance in one stage, linked to the instance's frame: releasing the
// frame's links takes it out of the stage.
class TRenderMesh : public TFrameLink {
 public:
  TRenderMesh(TMeshInstance* meshInstance, TRenderStage* owner) : instance(meshInstance), stage(owner) {}
  TRenderMesh(const TRenderMesh&) = delete;
  TRenderMesh& operator=(const TRenderMesh&) = delete;
  ~TRenderMesh() override;  // leaves its stage's list

  TMeshInstance* instance;
  TRenderStage* stage;
};

// An item of the alpha pass.
class TAlpha {
 public:
  TAlpha() = default;
  TAlpha(const TAlpha&) = default;
  TAlpha& operator=(const TAlpha&) = default;
  // Appends the item's triangles to the shared alpha mesh.
  virtual void CreateMesh(TChangeMesh*) {}
  virtual ~TAlpha() = default;

  int32_t kind = kStageMesh;
  TVector position = TVector(0, 0, 0, 1);  // world space
  TVector boxMin = TVector(0, 0, 0, 1);
  TVector boxMax = TVector(0, 0, 0, 1);
  TTexture* texture = nullptr;
  TMeshInstance* instance = nullptr;
  TFrame* frame = nullptr;
  TRenderStage* stage = nullptr;

  static constexpr int32_t kStageMesh = 4;  // a transparent mesh instance of a render stage
};

inline constexpr int32_t kStageSkipped = 1;

class TRenderStage {
 public:
  TRenderStage();
  explicit TRenderStage(const char* stageName);
  TRenderStage(const TRenderStage&) = delete;
  TRenderStage& operator=(const TRenderStage&) = delete;

  virtual int BeginStage() = 0;
  virtual int Render(int onlyVisible);
  virtual int EndStage() = 0;

  // Releases every alpha record and every render mesh.
  ~TRenderStage();

  void AddMesh(TMeshInstance* instance, TFrame* frame);
  void AddFrames(TFrame* frame, int recursive);
  void DeleteMesh(TMeshInstance* instance);
  void DeleteFrames(TFrame* frame, int recursive);
  void ReleaseAlphas();

  int32_t flags = 0;  // kStageSkipped: the stage manager skips the stage
  int32_t priority = 0;
  char name[32] = {};
  TArray<TRenderMesh*> meshes;
  TArray<TAlpha*> alphas;
};

class TRenderStageManager {
 public:
  TRenderStageManager() = default;
  TRenderStageManager(const TRenderStageManager&) = delete;
  TRenderStageManager& operator=(const TRenderStageManager&) = delete;
  virtual void Render();
  ~TRenderStageManager();  // frees the list; the stages are their owners'

  TRenderStage* Find(const char* stageName);  // case-sensitive
  void Add(TRenderStage* stage);
  void ChangePriority(int index, int priority);
  void ChangePriority(TRenderStage* stage, int priority);
  // Stages keep the order in which they were added.
  void SortPriorities() {}
  TRenderStage* GetRenderStage(int index) { return stages[index]; }
  int GetRenderStageCount() { return stages.count; }
  // After a frame: every stage's alpha records are released.
  void Update();

  TArray<TRenderStage*> stages;
};

class TAlphaManager {
 public:
  static constexpr int kMaterials = 128;

  TAlphaManager();  // makes "$AlphaMesh" with pMeshMng and the material pool
  TAlphaManager(const TAlphaManager&) = delete;
  TAlphaManager& operator=(const TAlphaManager&) = delete;
  ~TAlphaManager();  // releases the material pool; the mesh stays with the mesh manager

  void ResetAlpha() { items.Clear(); }  // the items belong to their producers
  void Add(TAlpha* item) { items.Add(item); }
  void Render();

  TChangeMesh* mesh;
  TArray<TAlpha*> items;
  TArray<TMaterial*> materials;

 private:
  void Flush();
};

extern TRenderMng* const pRenderMng;
extern TRenderStageManager* const pRenderStageMng;
extern TAlphaManager* const pAlphaMng;
