// Meshes (vertices, 16-bit triangles and surfaces drawn with one material each), growable
// meshes, mesh instances placed in frames, and the mesh manager behind pMeshMng.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

class TMaterial;
class TRenderer;

struct TUV {
  float u, v;

  TUV() = default;
  TUV(float u_, float v_) : u(u_), v(v_) {}
  TUV operator*(float f) const { return {u * f, v * f}; }
  TUV operator/(float f) const { return {u / f, v / f}; }
  int operator==(const TUV& o) const { return u == o.u && v == o.v; }
  TUV& operator=(const TVector& p) { return u = p.x, v = p.y, *this; }
};

struct TVertex {
  TVector position;
  TVector normal;
  TUV uv[4];  // the first is the model's own; the others are made by TMesh::Update
};
static_assert(sizeof(TVertex) == 64);

struct TFace {
  uint16_t a, b, c;
};
static_assert(sizeof(TFace) == 6);

struct TSurface {
  int32_t kind = 0;
  TMaterial* material = nullptr;
  int32_t firstFace = 0, faceCount = 0;
  int32_t firstVertex = 0, vertexCount = 0;
};
using TRigidPart = TSurface;

struct TSoftBindWeight {
  uint8_t bytes[4];
  int32_t word;
  char name[32];
  int32_t words[4];
};
static_assert(sizeof(TSoftBindWeight) == 56);

struct TSoftBind {
  int32_t header[2] = {0, 0};
  TArray<TSoftBindWeight> weights;
};

struct TLod {
  int32_t words[3] = {0, 0, 0};
};
struct TAnimationJoint {
  int32_t words[3] = {0, 0, 0};
};

// Hooks a mesh calls around its work; all do nothing here.
class TMeshMethods {
 public:
  virtual void BeforeRender() {}
  virtual void AfterRender() {}
  virtual void BeforePrepare() {}
  virtual void AfterPrepare() {}
  virtual void BeforeUpdate() {}
  virtual void AfterUpdate() {}
};

// Mesh flag bits used by the engine.
inline constexpr int32_t kMeshCopied = 0x08;
inline constexpr int32_t kMeshDrawn = 0x10;         // drawn in the current frame
inline constexpr int32_t kMeshCopyOnDuplicate = 0x20;
inline constexpr int32_t kMeshVanishBeyondLod = 0x100;
inline constexpr int32_t kMeshCopyOnDuplicate2 = 0x200;

class TMesh {
 public:
  TMesh();
  TMesh(const TMesh&) = delete;  // the arrays are owned
  TMesh& operator=(const TMesh&) = delete;
  virtual ~TMesh();  // releases the three arrays and the soft bind
  virtual void Copy(TMesh* source);
  virtual void Render(TMatrix* world) = 0;

  void Init(int vertices, int faces, int surfaces);
  void ReInit(int vertices, int faces, int surfaces);
  void Clear();
  void Update();
  void UpdateBounds();
  void SetName(const char* text);

  int32_t flags = 0;
  uint8_t transparent = 0;
  char name[32] = {};
  char name2[64] = {};
  TVector boxMin;
  TVector boxMax;
  int32_t word1 = 0;
  TMesh* lowerDetail = nullptr;
  int32_t word2 = 0;
  int32_t vertexCount = 0, faceCount = 0, surfaceCount = 0;
  int32_t uvSets = 1;
  int32_t params[4] = {0, 0, 0, 0};
  TMeshMethods* methods = nullptr;
  TRenderer* options = nullptr;  // render states of the mesh, made by the Direct3D mesh
  TVertex* vertices = nullptr;
  TFace* faces = nullptr;
  TSurface* surfaces = nullptr;
  TSoftBind* softBind = nullptr;  // shared between copies
};

// A mesh filled vertex by vertex: the counts are fill counts, the capacities the array sizes.
class TChangeMesh : public TMesh {
 public:
  void Copy(TMesh* source) override;

  void Start();
  void Restart();
  void Resize(int vertices, int faces, int surfaces);
  void AddVertex(const TVertex& vertex);
  void AddVertex(const TVector& position, const TVector& normal);
  void AddVertex(const TVector& position, const TVector& normal, const TVector& uv);
  void AddFace(int a, int b, int c);
  void CreateSurface(TMaterial* material, int kind);
  void CloseSurface();
  void AddSurface(const TSurface& surface);

  int32_t vertexCapacity = 0, faceCapacity = 0, surfaceCapacity = 0;

 private:
  TVertex& NewVertex();
};

inline constexpr int32_t kInstanceReached = 1;
inline constexpr int32_t kInstanceLodFromGrandparent = 0x80;

class TMeshInstance : public TFrameObject {
 public:
  TMeshInstance() = default;
  TMeshInstance(const TMeshInstance&) = default;
  TMeshInstance& operator=(const TMeshInstance&) = default;
  ~TMeshInstance() override;  // leaves the manager's list, releases the mesh
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftMeshInstance; }
  void GetBounds(TBox* box) override;

  int32_t flags = 0;
  TMesh* mesh = nullptr;      // one owner reference
  TMesh* drawMesh = nullptr;  // chosen for this frame; null: nothing drawn
  TMeshMethods* methods = nullptr;
};

class TMeshManager {
 public:
  TMeshManager() = default;
  TMeshManager(const TMeshManager&) = delete;
  TMeshManager& operator=(const TMeshManager&) = delete;
  virtual ~TMeshManager();  // releases every instance still listed
  virtual void NewFrame() = 0;
  virtual TMesh* CreateMesh(const char* name) = 0;
  virtual TMesh* FindMesh(const char* name) = 0;
  virtual int GetMeshCount() = 0;
  virtual TMesh* GetMesh(int index) = 0;
  virtual int GetMeshInstanceCount();
  virtual TMeshInstance* GetMeshInstance(int index);
  virtual TMeshInstance* CreateMeshInstance(TMesh* mesh);
  virtual int DeleteMesh(TMesh* mesh, int release) = 0;
  // 2 for null. Releases the instance's mesh; a listed instance leaves the list and, with
  // release nonzero, is released too.
  virtual int DeleteMeshInstance(TMeshInstance* instance, int release);

  // Releases every listed instance; the destructors of managers that also own meshes call it
  // before releasing their meshes.
  void ReleaseInstances();

  TArray<TMeshInstance*> instances;
};

extern TMeshManager* const pMeshMng;
