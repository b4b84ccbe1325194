// The engine clock behind pTimer and the frame statistics behind pInfoMng.
#pragma once

#include <cstdint>

// Abstract clock. The host calls Update once per frame; time and delta are read (and at times
// written) directly.
class TTimer {
 public:
  TTimer() = default;
  TTimer(const TTimer&) = default;
  TTimer& operator=(const TTimer&) = default;
  virtual void Update() = 0;

  float time = 0.0f;   // seconds at the last Update
  float delta = 0.0f;  // seconds between the last two Updates

 protected:
  ~TTimer() = default;
};

struct TRenderInfoRec {
  int32_t frames = 0, objects = 0, faces = 0, vertices = 0, extra = 0;
  void Reset() { *this = TRenderInfoRec(); }
};
static_assert(sizeof(TRenderInfoRec) == 20);

struct TRenderInfo {
  TRenderInfoRec all;       // every frame the visible-frame walk reached
  TRenderInfoRec visible;   // frames passed to the walk's callback
  TRenderInfoRec rendered;  // what the meshes drew
  void Reset() { all.Reset(), visible.Reset(), rendered.Reset(); }
};
static_assert(sizeof(TRenderInfo) == 60);

struct TPortalInfoRec {
  int32_t all = 0, visible = 0, checks = 0, hidden = 0;
  void Reset() { *this = TPortalInfoRec(); }
};
static_assert(sizeof(TPortalInfoRec) == 16);

struct TInfoMng {
  TRenderInfo render;
  TPortalInfoRec portal;
  void Reset() { render.Reset(), portal.Reset(); }
};
static_assert(sizeof(TInfoMng) == 76);

extern TTimer* const pTimer;
extern TInfoMng* const pInfoMng;
