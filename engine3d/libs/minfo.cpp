// Engine information screens.
#include "engine3d/libs/minfo.h"

#include "engine3d/dynamics/collision.h"
#include "engine3d/model/model.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "engine3d/globals/memory.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/libs/engine_globals.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/input.h"
#include "engine3d/system/log.h"
#include "engine3d/system/timer.h"
#include "engine3d/system/watch.h"
#include "platform/kernel/time.h"

// Gathers figures from the engine's managers and passes them on as text lines, either to on-screen
// windows or to a sink function. The window functions and debug keys reach their windows through
// Windows() and their keys through input, both of which a host can replace. Within a frame, the
// input has to be polled before DefaultInput, and lines have to be added before WatchWindowsRender
// if they are to show in that drawing. The counters below carry the frame rate and screenshot
// numbering from call to call. The reports keep no state and hand each finished line to the sink
// at once.
int Minfo::framesSinceRate = 0;
int Minfo::framesCounted = 0;
float Minfo::lastRateTime = 0.0f;
float Minfo::frameRate = 0.0f;
int Minfo::screenshotNumber = 0;

namespace {

// The engine's input manager as the debug keys read it.
class EngineInput final : public TMinfoInput {
 public:
  // pInputMng is read at each call and not stored, so this object can be made before the manager
  // exists.
  void Update() override { pInputMng->Update(); }
  int IsKey(int code) override { return pInputMng->IsKey(code); }
  int GetMode() override { return pInputMng->mode; }
  // The cast relies on kInputImmediate and kInputExclusive having the same values as the matching
  // TInputMode entries.
  int SetMode(int mode) override { return pInputMng->SetMode(static_cast<TInputMode>(mode)); }
};

EngineInput engineInput;

// The order must follow the fields of TMinfoWindows, since they are filled by position.
TMinfoWindows EngineWindows() { return {pWatch, pConsole, pInfo, pDebug, pDebug2}; }

// The windows set by the host; none set: the engine's own (looked up at each use, so that the
// order in which the library's statics are made does not matter).
TMinfoWindows chosen;

TMinfoWindows Windows() {
  // One window set by the host is enough to switch the whole set: if only info is given, the other
  // four stay null and are not filled in from the engine.
  const bool none = !chosen.watch && !chosen.console && !chosen.info && !chosen.debug && !chosen.debug2;
  return none ? EngineWindows() : chosen;
}

TMinfoInput* input = &engineInput;

// A null window counts as hidden, which lets the key cycles below step past missing windows.
bool Shown(const TWatch* w) { return w && (w->flags & TWatch::kShown); }

void Show(TWatch* w, bool on) {
  if (!w) return;
  w->flags = on ? (w->flags | TWatch::kShown) : (w->flags & ~TWatch::kShown);
}

// Formats into a buffer of size bytes (longer lines are cut) and adds the line to w.
void AddLine(TWatch* w, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void AddLine(TWatch* w, size_t size, const char* format, ...) {
  if (!w) return;
  char line[128];
  va_list args;
  va_start(args, format);
  // The smaller of size and the buffer applies, with the terminator included: a size of 80 leaves
  // 79 characters.
  std::vsnprintf(line, size < sizeof line ? size : sizeof line, format, args);
  va_end(args);
  // The finished text goes through "%s", so a percent sign in a name is not taken for a format.
  w->Add("%s", line);
}

void Report(TMinfoSink sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report(TMinfoSink sink, const char* format, ...) {
  if (!sink) return;
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The line lives in this function's buffer, so a sink that wants to keep it must copy it.
  sink(line);
}

// Polls the input until the key is up, for at most kMinfoKeyWaitMs.
void WaitForRelease(int key) {
  // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it gives 32
  // ms.
  const DWORD start = GetTickCount();
  while (input->IsKey(key) && GetTickCount() - start < kMinfoKeyWaitMs) {
    Sleep(1);
    // Without this poll the key state would not change and each wait would run its full time.
    input->Update();
  }
}

const char* FrameName(const TFrameObject* o) { return o && o->frame ? o->frame->name : "(none)"; }

int CameraIndex(TCamera* camera) {
  for (int i = 0; i < pCameraMng->GetCameraCount(); ++i)
    if (pCameraMng->GetCamera(i) == camera) return i;
  // Also the result for a camera the manager does not hold; callers must test it before using it
  // as an index.
  return -1;
}

}  // namespace

void Minfo::SetWindows(const TMinfoWindows& w) { chosen = w; }
// Null falls back to the engine's input, so input always points to an object. A host's object is
// not copied and must outlive its use.
void Minfo::SetInput(TMinfoInput* in) { input = in ? in : &engineInput; }

void Minfo::CalculateFrameRate(int width, int height, int bits) {
  const float t = pTimer->time;
  ++framesSinceRate;
  ++framesCounted;
  const float elapsed = t - lastRateTime;
  // The current frame is already counted: 75 frames in 1.25 s give 60. Until the first second has
  // passed the line shows 0.00, and between updates it repeats the last rate.
  if (elapsed > 1.0f) {
    frameRate = static_cast<float>(framesSinceRate) / elapsed;
    framesSinceRate = 0;
    lastRateTime = t;
  }
  AddLine(Windows().info, 128, "%7.02f fps (frame %5d) (%dx%dx%d)", frameRate, framesCounted, width, height, bits);
}

void Minfo::ShowEngineInfo() {
  // Without an Info window the lines are dropped, but their arguments are still evaluated, so the
  // info, collision, model and camera managers must exist.
  TWatch* w = Windows().info;
  const TRenderInfo& r = pInfoMng->render;
  const TPortalInfoRec& p = pInfoMng->portal;
  AddLine(w, 80, "%s", "");
  AddLine(w, 80, "Memory info");
  AddLine(w, 80, "Memory usage:%0.2fk (handles %d)", static_cast<double>(memallocated) / 1024.0, memhandles);
  AddLine(w, 80, "Memory overwrites:%d", 0);
  AddLine(w, 80, "_new:%d _delete %d", static_cast<int>(newfcount), static_cast<int>(deletefcount));
  AddLine(w, 80, "%s", "");
  AddLine(w, 80, "Engine info");
  AddLine(w, 80, "All- f(%d) o(%d) f(%d) v(%d)", r.all.frames, r.all.objects, r.all.faces, r.all.vertices);
  AddLine(w, 80, "Visible- f(%d) o(%d) f(%d) v(%d)", r.visible.frames, r.visible.objects, r.visible.faces,
          r.visible.vertices);
  AddLine(w, 80, "Rendered- f(%d) o(%d) f(%d) v(%d)", r.rendered.frames, r.rendered.objects, r.rendered.faces,
          r.rendered.vertices);
  AddLine(w, 80, "Portals- all(%d) visible(%d) checks(%d) ohid(%d)", p.all, p.visible, p.checks, p.hidden);
  AddLine(w, 80, "Collisions- rays(%d) object(%d)  box(%d)  faces(%d)", pCollisionMng->rayTests,
          pCollisionMng->objectTests, pCollisionMng->boxTests, pCollisionMng->faceTests);
  AddLine(w, 80, "%s", "");
  AddLine(w, 80, "Model info");
  // Without an active model (or one not placed in a frame) the name reads "(none)" at the origin.
  const TFrame* model = pModelMng->active ? pModelMng->active->frame : nullptr;
  AddLine(w, 80, "Active model: %s", model ? model->name : "(none)");
  // Row 3 of the world matrix is the model's position.
  AddLine(w, 80, "Active model pos: %.4f %.4f %.4f", model ? model->world.at(3, 0) : 0.0, model ? model->world.at(3, 1) : 0.0,
          model ? model->world.at(3, 2) : 0.0);
  AddLine(w, 80, "Active camera: %s", FrameName(pCameraMng->activeCamera));
}

void Minfo::DefaultInput(const char* modelFile) {
  if (!input) return;
  // No wait for release here: holding the key merely selects the same camera again.
  if (input->IsKey(kKeyF4)) {
    if (TCamera* camera = pCameraMng->FindCamera("default camera")) pCameraMng->SetActiveCamera(camera);
  }
  if (input->IsKey(kKeyF5)) {
    const int index = CameraIndex(pCameraMng->activeCamera);
    if (index >= 0) {
      // The remainder wraps from the last camera to the first: with three cameras, index 2 leads
      // to 0. A found index means the count is at least one.
      TCamera* next = pCameraMng->GetCamera((index + 1) % pCameraMng->GetCameraCount());
      pCameraMng->SetActiveCamera(next);
      pLog->Add("Active camera '%s'", FrameName(next));
    }
    // Holds the frame until the key is up; otherwise one press would step through a camera per
    // frame.
    WaitForRelease(kKeyF5);
  }
  if (input->IsKey(kKeyF11)) {
    // The state is read from the window flags, not stored: Console, then Info, then neither, then
    // Console again. If both are shown, Console is taken first and Info stays.
    if (Shown(Windows().console)) {
      Show(Windows().console, false), Show(Windows().info, true);
    } else if (Shown(Windows().info)) {
      Show(Windows().info, false);
    } else {
      Show(Windows().console, true);
    }
    WaitForRelease(kKeyF11);
  }
  if (input->IsKey(kKeyF12)) {
    // The steps are Debug, Debug2, Watch, none. The first visible window in that order decides,
    // whichever others are shown.
    if (Shown(Windows().debug)) {
      Show(Windows().debug, false), Show(Windows().debug2, true), Show(Windows().watch, false);
    } else if (Shown(Windows().debug2)) {
      Show(Windows().debug2, false), Show(Windows().watch, true);
    } else if (Shown(Windows().watch)) {
      Show(Windows().debug, false), Show(Windows().debug2, false), Show(Windows().watch, false);
    } else {
      Show(Windows().debug, true);
    }
    WaitForRelease(kKeyF12);
  }
  // Runs at every call, after the F11 step, so the mode follows a Console that was just opened or
  // closed. SetMode is called only on a difference.
  const bool console = Shown(Windows().console);
  const int wanted = console ? kInputImmediate : kInputExclusive;
  if (input->GetMode() != wanted) {
    const int result = input->SetMode(wanted);
    AddLine(Windows().watch, 128, console ? "pInputMng->SetMode(imImmediate):%d" : "pInputMng->SetMode(imExclusive):%d",
            result);
  }
  if (input->IsKey(kKeyF7) && pModelMng->GetModelCount() > 0) pModelMng->SetActive(pModelMng->GetModel(0));
  if (input->IsKey(kKeyF8)) {
    const int n = pModelMng->GetModelCount();
    for (int i = 0; i < n; ++i)
      if (pModelMng->GetModel(i) == pModelMng->active) {
        // The break is needed because SetActive changes what the loop compares with. With three
        // models and the first active, going on would match each new one in turn and end at the
        // first again.
        pModelMng->SetActive(pModelMng->GetModel((i + 1) % n));
        break;
      }
    WaitForRelease(kKeyF8);
  }
  if (input->IsKey(kKeyLeftCtrl)) {
    bool acted = false;
    // With S and L both held, the state is saved first and then loaded.
    if (input->IsKey(kKeyS)) {
      pLog->Add(0, "ModelMng saved");
      pModelMng->SaveToFile(modelFile);
      acted = true;
    }
    if (input->IsKey(kKeyL)) {
      pLog->Add(0, "ModelMng loaded");
      pModelMng->LoadFromFile(modelFile);
      acted = true;
    }
    // Waiting on Ctrl, not on the letter, allows one action per press of Ctrl. Ctrl alone does not
    // hold up the frame.
    if (acted) WaitForRelease(kKeyLeftCtrl);
  }
  if (input->IsKey(kKeySysRq)) {
    char name[64];
    // Two digits are a minimum: 7 gives screenshot07.tga and 100 gives screenshot100.tga. The
    // number starts at 0 in each run, so names from an earlier run come up again.
    std::snprintf(name, sizeof name, "data\\screenshot\\screenshot%02d.tga", screenshotNumber++);
    // Null in programs linked without the Direct3D classes.
    TDevice* device = enginelibs::Device();
    if (device && device->surface) device->surface->SaveScreenshot(name);
    AddLine(Windows().watch, 128, "Screen shot made into '%s'.", name);
    WaitForRelease(kKeySysRq);
  }
}

void Minfo::WatchWindowsInit() {
  const struct {
    TWatch* window;
    const char* name;
  } order[] = {{Windows().console, "Console"}, {Windows().info, "Info"}, {Windows().watch, "Watch"},
               {Windows().debug, "Debug"},     {Windows().debug2, "Debug2"}};
  for (const auto& w : order) {
    if (!w.window) continue;
    w.window->SetName(w.name);
    Show(w.window, false);
  }
}

void Minfo::WatchWindowsRender() {
  // The shown flag is not tested here; Render is called for hidden windows too.
  for (TWatch* w : {Windows().watch, Windows().console, Windows().info, Windows().debug, Windows().debug2})
    if (w) w->Render();
}

void Minfo::FrameManagerInfo(TMinfoSink sink, int) {
  const int n = pFrameMng->GetFrameCount();
  int objects = 0, links = 0;
  // The totals are complete before the first line goes out. They are computed even when the sink
  // is null.
  for (int i = 0; i < n; ++i) {
    TFrame* f = pFrameMng->GetFrame(i);
    objects += f->GetObjectCount(ftAll);
    links += f->GetLinkCount();
  }
  Report(sink, "FrameManager start");
  Report(sink, " Frames: %d", n);
  Report(sink, " FrameObj: %d", objects);
  Report(sink, " FrameLin: %d", links);
  Report(sink, "FrameManager end");
}

void Minfo::MeshManagerInfo(TMinfoSink sink, int) {
  const int n = pMeshMng->GetMeshCount();
  int surfaces = 0, faces = 0, vertices = 0;
  for (int i = 0; i < n; ++i) {
    const TMesh* m = pMeshMng->GetMesh(i);
    // Sums over the manager's meshes; instances have a line of their own and do not multiply these
    // figures.
    surfaces += m->surfaceCount, faces += m->faceCount, vertices += m->vertexCount;
  }
  Report(sink, "MeshManager start");
  Report(sink, " Meshes: %d", n);
  Report(sink, " MeshIns: %d", pMeshMng->GetMeshInstanceCount());
  Report(sink, " Surface: %d", surfaces);
  Report(sink, " Faces: %d", faces);
  Report(sink, " Vertices: %d", vertices);
  Report(sink, "MeshManager end");
}

void Minfo::TextureManagerInfo(TMinfoSink sink, int) {
  Report(sink, "TextureManager start");
  // Null without the Direct3D classes; the report then keeps its form and shows 0.
  TTextureManager* textures = enginelibs::Textures();
  Report(sink, " Textures: %d", textures ? textures->GetTextureCount() : 0);
  Report(sink, "TextureManager end");
}

void Minfo::MaterialManagerInfo(TMinfoSink sink, int) {
  Report(sink, "MaterialManager start");
  TMaterialManager* materials = enginelibs::Materials();
  Report(sink, " Materials: %d", materials ? materials->GetMaterialCount() : 0);
  Report(sink, "MaterialManager end");
}

void Minfo::CollisionManagerInfo(TCollisionMng* manager, TMinfoSink sink, int) {
  Report(sink, "CollisionManager start");
  // A null manager gives the same lines with zeros, so the report's layout does not depend on it.
  Report(sink, " Meshes: %d", manager ? manager->GetMeshCount() : 0);
  Report(sink, " MeshInst: %d", manager ? manager->GetInstanceCount() : 0);
  Report(sink, " HCSObj: %d", manager ? manager->hcsObjects : 0);
  Report(sink, "CollisionManager end");
}

void Minfo::ColliderManagerInfo(TColliderMng* manager, TMinfoSink sink, int) {
  Report(sink, "ColliderManager start");
  Report(sink, " Colliders: %d", manager ? manager->GetCount() : 0);
  Report(sink, "ColliderManager end");
}

void Minfo::ModelManagerInfo(TMinfoSink sink, int) {
  Report(sink, "ModelManager start");
  Report(sink, " Models: %d", pModelMng->GetModelCount());
  Report(sink, "ModelManager end");
}

void Minfo::ManagersInfo(TMinfoSink sink, int flag) {
  FrameManagerInfo(sink, flag);
  MeshManagerInfo(sink, flag);
  TextureManagerInfo(sink, flag);
  MaterialManagerInfo(sink, flag);
  // These two reports take their manager as an argument, so here they get the engine's own.
  CollisionManagerInfo(pCollisionMng, sink, flag);
  ColliderManagerInfo(pColliderMng, sink, flag);
  ModelManagerInfo(sink, flag);
}
