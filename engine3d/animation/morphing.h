// Morph targets and running morphs: a mesh morphing is a target shape for a mesh (one position per
// vertex, and a second array of one vector per vertex: the target normals); a morph blends a
// mesh from its shape when the morph began towards a target, from one weight to another over a
// duration. The morphing manager behind pMorphingMng keeps both lists; each frame PrepareUpdate
// marks the meshes of the running morphs and Update advances the morphs and reshapes the marked
// meshes (several morphs of one mesh add up).
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"

class TMesh;

inline constexpr int32_t kMeshMorphed = 0x1000;  // mesh flag: reshaped again in this frame

class TMeshMorphing {
 public:
  TMeshMorphing() = default;
  TMeshMorphing(const TMeshMorphing&) = delete;
  TMeshMorphing& operator=(const TMeshMorphing&) = delete;
  ~TMeshMorphing() {
    targets.Free();
    second.Free();
  }

  char name[65] = {};
  int32_t word = 0;
  TArray<TVector> targets;  // vertex positions of the target shape
  TArray<TVector> second;   // target normals
};

class TMorphing {
 public:
  TMorphing() = default;
  TMorphing(const TMorphing&) = delete;
  TMorphing& operator=(const TMorphing&) = delete;
  ~TMorphing();  // drops its owner of the mesh and of the target

  // The weight at the morph's elapsed time: from start weight to end weight, linearly.
  float Weight() const;

  TMesh* mesh = nullptr;            // one owner
  TMeshMorphing* target = nullptr;  // one owner
  TArray<TVector> basePositions;    // the mesh's shape when the morph began
  TArray<TVector> baseNormals;
  float duration = 0.0f, elapsed = 0.0f;
  float startWeight = 0.0f, endWeight = 1.0f;
  int32_t keep = 1;  // at its end the mesh keeps the end shape (else it goes back to the base)
};

class TMorphingMng {
 public:
  TMorphingMng() = default;
  TMorphingMng(const TMorphingMng&) = delete;
  TMorphingMng& operator=(const TMorphingMng&) = delete;
  // Deletes every morph, then every mesh morphing (owner-aware), and frees both lists.
  ~TMorphingMng();

  // A new, empty mesh morphing appended to the list.
  TMeshMorphing* CreateMeshMorphing();
  TMeshMorphing* FindMeshMorphing(const char* name);
  // Starts morphing the mesh towards the target over duration seconds; refuses (null, logged) a
  // target whose vertex count differs from the mesh's.
  TMorphing* AddMorphing(TMesh* mesh, TMeshMorphing* target, float duration, float startWeight = 0.0f,
                         float endWeight = 1.0f);
  // Marks the mesh of every running morph (mesh flag 0x1000).
  void PrepareUpdate();
  // Advances every running morph by delta seconds and reshapes the marked meshes; a morph whose
  // elapsed time passes its duration is released and removed (the last morph is moved into its
  // place and the same index is visited again).
  void Update(float delta);
  int GetMorphCount() const { return morphs.count; }

  TArray<TMeshMorphing*> meshMorphings;
  TArray<TMorphing*> morphs;
};

extern TMorphingMng aMorphingMng;
extern TMorphingMng* const pMorphingMng;
