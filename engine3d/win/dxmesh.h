// Direct3D meshes: the mesh's vertices in a Direct3D vertex buffer, drawn surface by surface with
// their materials and shaders; the per-mesh render states; the mesh manager behind pMeshMng.
#pragma once

#include <cstdint>

#include "engine3d/model/device.h"
#include "engine3d/model/mesh.h"
#include "platform/d3d/d3d.h"

inline constexpr int32_t kMeshHidden = 0x02;

// Culling, lighting and depth writing of one mesh.
class TDxMeshStates : public TRenderer {
 public:
  int Apply() override;
};

class TDxMesh : public TChangeMesh {
 public:
  TDxMesh();
  ~TDxMesh() override;  // releases the buffers and leaves the manager's list
  void Copy(TMesh* source) override;
  void Render(TMatrix* world) override;
  virtual void Prepare();

  // New positions for every vertex: 2 without a vertex buffer, 3 when the count differs, else 0.
  int UploadVertices(TArray<TVector>& positions);

  // The vertex buffer format for the mesh's render states and coordinate sets.
  DWORD VertexFormat() const;
  int UvSetCount() const { return uvSets < 0 ? 0 : uvSets > 4 ? 4 : uvSets; }

  int32_t prepared = 0;
  IDirect3DVertexBuffer7* extraBuffers[2] = {nullptr, nullptr};
  IDirect3DVertexBuffer7* vertexBuffer = nullptr;
  IDirect3DVertexBuffer7* transformedBuffer = nullptr;

 private:
  void ReleaseBuffers();
};

class TDxMeshMng final : public TMeshManager {
 public:
  TDxMeshMng() = default;
  ~TDxMeshMng() override;  // instances first, then the meshes
  void NewFrame() override;
  TMesh* CreateMesh(const char* name) override;
  TMesh* FindMesh(const char* name) override;  // case-sensitive
  int GetMeshCount() override { return meshes.count; }
  TMesh* GetMesh(int index) override { return meshes[index]; }
  int DeleteMesh(TMesh* mesh, int release) override;  // the former index, -1 when absent

  TArray<TMesh*> meshes;
};

TDxMeshMng* DxMeshMng();
