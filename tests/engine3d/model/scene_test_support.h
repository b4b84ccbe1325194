// Test doubles for the scene tests: frame objects with a chosen kind and box, meshes that record
// every draw, and a fixture that builds frames under the root and removes them afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/model/camera.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/timer.h"

namespace scenetest {

class FakeObject : public TFrameObject {
 public:
  explicit FakeObject(TFrameObjectType t, TBox b = TBox()) : type(t), box(b) {}
  TFrameObject* Duplicate() override { return new FakeObject(type, box); }
  TFrameObjectType GetType() override { return type; }
  void GetBounds(TBox* out) override { *out = box; }

  TFrameObjectType type;
  TBox box;
};

class FakeLink : public TFrameLink {
 public:
  explicit FakeLink(bool copyable = false) : copyable_(copyable) {}
  TFrameLink* Duplicate() override { return copyable_ ? new FakeLink(true) : nullptr; }

 private:
  bool copyable_;
};

struct Draw {
  std::string mesh;
  TMatrix world;
  int surfaces;
  int vertices;
};

inline std::vector<Draw>& Draws() {
  static std::vector<Draw> draws;
  return draws;
}

inline std::vector<std::string> DrawnNames() {
  std::vector<std::string> names;
  for (const Draw& d : Draws()) names.push_back(d.mesh);
  return names;
}

class RecordingMesh : public TChangeMesh {
 public:
  explicit RecordingMesh(const char* meshName) { SetName(meshName); }
  void Render(TMatrix* world) override { Draws().push_back({name, *world, surfaceCount, vertexCount}); }
};

inline TBox Box(float x0, float y0, float z0, float x1, float y1, float z1) {
  TBox b;
  b.min = TVector(x0, y0, z0, 1);
  b.max = TVector(x1, y1, z1, 1);
  return b;
}

// Frames made through MakeFrame live under one test frame below the root and go with it.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Draws().clear();
    pInfoMng->Reset();
    top = pFrameMng->CreateFrame("scene-test");
    pFrameMng->root->AddChild(top);
  }
  void TearDown() override {
    pCameraMng->SetActiveCamera(nullptr);
    pFrameMng->DeleteFrame(top, 1);
    Draws().clear();
  }

  TFrame* MakeFrame(const char* name, TFrame* parent = nullptr) {
    TFrame* f = pFrameMng->CreateFrame(name);
    (parent ? parent : top)->AddChild(f);
    return f;
  }

  // A frame holding a mesh instance of a new recording mesh with the given box.
  TMeshInstance* MakeInstance(TFrame* frame, const char* meshName, TBox box = Box(-1, -1, -1, 1, 1, 1)) {
    auto* mesh = new RecordingMesh(meshName);
    mesh->boxMin = box.min;
    mesh->boxMax = box.max;
    TMeshInstance* inst = pMeshMng->CreateMeshInstance(mesh);
    frame->AddObject(inst);
    return inst;
  }

  // A camera frame at position looking along +z with a 90 degree view, near 1 and far 100.
  TFrame* MakeCamera(const TVector& position) {
    TFrame* f = MakeFrame("camera");
    f->SetPos(position);
    TCamera* cam = pCameraMng->CreateCamera();
    cam->SetProjection(1.5707964f, 1.0f, 1.0f, 100.0f);
    f->AddObject(cam);
    pCameraMng->SetActiveCamera(cam);
    return f;
  }

  TFrame* top = nullptr;
};

}  // namespace scenetest
