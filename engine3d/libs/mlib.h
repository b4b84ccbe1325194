// Helpers that make a camera or a light on a frame of the scene in one call, creating and turning
// the frame first when asked. What they create belongs to the frame, camera and light managers.
#pragma once

#include "engine3d/globals/math.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/frame.h"

class Mlib {
 public:
  Mlib() = delete;

  // A new camera of the camera manager on frame (not made the active camera).
  static TCamera* CreateCamera(TFrame* frame);
  // frame turned to look along dir with up towards up (root frame space), then a camera on it.
  static TCamera* CreateCamera(TFrame* frame, TVector dir, TVector up);
  // A new frame named name under the root frame (under parent; the root when null), turned,
  // with a camera on it.
  static TCamera* CreateCamera(const char* name, TVector dir, TVector up);
  static TCamera* CreateCamera(const char* name, TFrame* parent, TVector dir, TVector up);

  // A new light of the light manager with the given type on frame.
  static TLight* CreateLight(TFrame* frame, TLightType type);
  // frame turned to look along dir with up (0, 1, 0), then a light on it. second is not used.
  static TLight* CreateLight(TFrame* frame, TLightType type, TVector dir, TVector second);
  // A new frame named name under the root frame (under parent; the root when null), turned,
  // with a light on it.
  static TLight* CreateLight(const char* name, TLightType type, TVector dir, TVector second);
  static TLight* CreateLight(const char* name, TFrame* parent, TLightType type, TVector dir, TVector second);

  // Copies the loaded library object (with its subtree) into frame and returns frame; null and
  // nothing done when frame is null. An object never loaded leaves the frame as it was.
  static TFrame* Library(const char* object, TFrame* frame);
  // The same into a new frame named frameName (the object's name when null) under the root
  // frame (under parent; the root when null); the new frame is returned, empty when the object
  // was never loaded.
  static TFrame* Library(const char* object, const char* frameName);
  static TFrame* Library(const char* object, const char* frameName, TFrame* parent);

  // A new frame named name, linked under parent (the root frame when null).
  static TFrame* CreateChildFrame(const char* name, TFrame* parent);
};
