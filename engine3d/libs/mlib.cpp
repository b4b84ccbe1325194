// Camera, light and library-object helpers.
#include "engine3d/libs/mlib.h"

#include <string>

#include "engine3d/loader/loader.h"

// A null parent falls back to the frame manager's root, so the managers must exist before this is
// called.
TFrame* Mlib::CreateChildFrame(const char* name, TFrame* parent) {
  TFrame* frame = pFrameMng->CreateFrame(name);
  (parent ? parent : pFrameMng->root)->AddChild(frame);
  return frame;
}

TCamera* Mlib::CreateCamera(TFrame* frame) {
  TCamera* camera = pCameraMng->CreateCamera();
  frame->AddObject(camera);
  return camera;
}

TCamera* Mlib::CreateCamera(TFrame* frame, TVector dir, TVector up) {
  frame->SetOrientation(nullptr, dir, up);
  return CreateCamera(frame);
}

// The null parent goes through the overload below to CreateChildFrame, which picks the root.
TCamera* Mlib::CreateCamera(const char* name, TVector dir, TVector up) { return CreateCamera(name, nullptr, dir, up); }

TCamera* Mlib::CreateCamera(const char* name, TFrame* parent, TVector dir, TVector up) {
  return CreateCamera(CreateChildFrame(name, parent), dir, up);
}

TLight* Mlib::CreateLight(TFrame* frame, TLightType type) {
  TLight* light = pLightMng->CreateLight();
  light->type = type;
  frame->AddObject(light);
  return light;
}

// The last parameter is left unnamed because the turn takes its up vector from the constant here;
// the overloads by name still pass a value through.
TLight* Mlib::CreateLight(TFrame* frame, TLightType type, TVector dir, TVector) {
  frame->SetOrientation(nullptr, dir, TVector(0.0f, 1.0f, 0.0f, 1.0f));
  return CreateLight(frame, type);
}

TLight* Mlib::CreateLight(const char* name, TLightType type, TVector dir, TVector second) {
  return CreateLight(name, nullptr, type, dir, second);
}

TLight* Mlib::CreateLight(const char* name, TFrame* parent, TLightType type, TVector dir, TVector second) {
  return CreateLight(CreateChildFrame(name, parent), type, dir, second);
}

TFrame* Mlib::Library(const char* object, TFrame* frame) {
  if (!frame) return nullptr;
  // The copy serves two needs: a std::string cannot be built from a null pointer, and AddToFrame
  // takes a writable char pointer, which data() on this copy gives.
  std::string name = object ? object : "";
  pLoader->AddToFrame(name.data(), frame);  // a missing object leaves the frame as it is
  return frame;
}

TFrame* Mlib::Library(const char* object, const char* frameName) { return Library(object, frameName, nullptr); }

TFrame* Mlib::Library(const char* object, const char* frameName, TFrame* parent) {
  // The frame is made and linked before the object is looked up, so callers get a frame they can
  // place whether or not the copy finds anything.
  return Library(object, CreateChildFrame(frameName ? frameName : object, parent));
}
