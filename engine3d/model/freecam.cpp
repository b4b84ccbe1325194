/*
 * Steers a camera frame from held keys and mouse movement, passing the frame as its own reference
 * so that offsets and angles are relative to its present placement.
 */
#include "engine3d/model/freecam.h"

#include "engine3d/system/input.h"

namespace {
constexpr int kKeyLeftShift = 0x2A, kKeyRightShift = 0x36, kKeyRightControl = 0x9D;
constexpr int kKeyLeft = 0xCB, kKeyRight = 0xCD, kKeyUp = 0xC8, kKeyDown = 0xD0;
}  // namespace

void TModelFreeCam::Inputs(TControls* controls, float seconds) {
  if (!controls || !frame) return;
  // The speed is 50 units a second, or 500 with a shift key: 0.02 seconds gives a step of 1 or 10.
  float step = seconds * 50.0f;
  if (controls->IsKey(kKeyLeftShift) || controls->IsKey(kKeyRightShift)) step *= 10.0f;
  const bool vertical = controls->IsKey(kKeyRightControl) != 0;
  if (controls->IsKey(kKeyLeft)) frame->SetPos(frame, TVector(-step, 0, 0));
  if (controls->IsKey(kKeyRight)) frame->SetPos(frame, TVector(step, 0, 0));
  if (controls->IsKey(kKeyUp)) frame->SetPos(frame, vertical ? TVector(0, step, 0) : TVector(0, 0, step));
  if (controls->IsKey(kKeyDown)) frame->SetPos(frame, vertical ? TVector(0, -step, 0) : TVector(0, 0, -step));
  frame->SetAngleOrientation(frame, controls->mouse.y * 60.0f, controls->mouse.x * 60.0f, 0.0f);
  TMatrix world;
  frame->GetMatrix(nullptr, world);
  // Keeps the direction just reached but rebuilds the axes from world up, which removes roll.
  frame->SetOrientation(nullptr, world[2], TVector(0, 1, 0));
}
