/*
 * Connects the host window's 3D device to the engine's global managers and runs one frame of the
 * engine. CreateDevice publishes the addresses of this object's device members and restores the
 * textures; CloseDevice invalidates those textures, and the destructor withdraws the pointers.
 * Between them, FrameMove advances time, input and animation, and Render then draws the result,
 * each holding the scene lock for its own duration. Size messages adjust the camera projections,
 * while the full-screen methods edit the device record that the next environment change reads.
 */
#include "engine3d/win/engineframe.h"

#include <cstring>

#include "engine3d/animation/morphing.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/globals/memory.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/mea/mea.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/model.h"
#include "engine3d/model/render.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/input.h"
#include "engine3d/system/log.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxinput.h"
#include "platform/win/messagebox.h"

TMorvFrame::TMorvFrame() {
  useStereo = 0;
  showStats = 0;
  confirmDevice = nullptr;
  title = "Morv Frame";
  useZBuffer = 1;
  width = 800;
  height = 600;
}

TMorvFrame::~TMorvFrame() {
  Cleanup3DEnvironment();
  TDxDevice* d = DxDevice();
  // Only the frame whose own member is still registered clears the engine's pointers, so a frame
  // that registered later keeps its device.
  if (d->device == &device) {
    d->active = 0;
    d->device = nullptr;
    d->direct3D = nullptr;
    d->deviceRecord = nullptr;
    d->surface->SetSurface(nullptr);
  }
}

long TMorvFrame::FrameMove(float) {
  // The inspection link reads the scene from its own thread under the same lock.
  TMEA::SceneHold hold;
  // The managers go first, so that the application's Frame sees this frame's time and input.
  UpdateManagers();
  return Frame();
}

int TMorvFrame::CreateDevice() {
  TDxDevice* d = DxDevice();
  d->active = 1;
  // The engine gets the address of the member, not its value, so it follows later changes but
  // depends on this object staying alive.
  d->device = &device;
  d->direct3D = &direct3D;
  d->surface->SetSurface(renderTarget);
  d->deviceRecord = deviceInfo ? deviceInfo->record : nullptr;
  d->UpdateViewport();

  TDxInput* input = static_cast<TDxInput*>(pInputMng);
  input->SetState(0);
  // A failed start of the input is only reported; the device setup goes on.
  if (input->Init(window, instance) < 0)
    MessageBoxA(window, "Error Initializing DirectInput", "DirectInput Sample", MB_ICONERROR);
  input->SetState(1);

  // Information and console down the left edge, the watch and debugging windows down the right.
  DDSURFACEDESC2 target{};
  target.dwSize = sizeof target;
  if (renderTarget) renderTarget->GetSurfaceDesc(&target);
  // On an 800 x 600 target the left panels start at x = 10 and the right ones at x = 490; each is
  // 300 wide and 580 high, which leaves a 10 pixel margin.
  const float w = static_cast<float>(target.dwWidth), h = static_cast<float>(target.dwHeight);
  for (TWatch* left : {pInfo, pConsole}) left->SetBounds(10, 10, 300, h - 20, 0);
  for (TWatch* right : {pWatch, pDebug, pDebug2}) right->SetBounds(w - 310, 10, 300, h - 20, 0);

  pTextureMng->RestoreAll();

  device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
  for (DWORD stage = 0; stage < 2; ++stage) {
    device->SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    device->SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    device->SetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
  }
  device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, TRUE);
  device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, FALSE);
  device->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE);
  device->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);

  pShaderMng->stagesPerPass = 1;
  // The hook runs after the defaults are set, so an application can override any of them here.
  OnCreateDevice();
  return 0;
}

int TMorvFrame::Render() {
  TMEA::SceneHold hold;
  BeforeRender();
  pDevice->surface->SetRenderTarget();
  pInfoMng->Reset();
  pDevice->Clear(3, 0x606060);
  // When the scene can't begin, the drawing hooks are skipped, but EndDraw and AfterRender still
  // run.
  if (pDevice->BeginScene()) {
    pAlphaMng->ResetAlpha();
    pCameraMng->ApplyCamera();
    OnRender();
    pAlphaMng->Render();
    OnRenderInterface();
    pDevice->EndScene();
  }
  pCanvas->EndDraw();
  AfterRender();
  return 0;
}

int TMorvFrame::UpdateManagers() {
  MemoryUpdate();
  // The timer must be updated before the calls below that take its delta, or they would advance by
  // the previous frame's step.
  pTimer->Update();
  pInfo->Clear();
  pDebug->Clear();
  pDebug2->Clear();
  pInputMng->Update();
  pMeshMng->NewFrame();
  pRenderStageMng->Update();
  // The skeleton update sits between the two morphing steps; keep this order.
  pMorphingMng->PrepareUpdate();
  pSkeletonMng->Update(pTimer->delta);
  pMorphingMng->Update(pTimer->delta);
  pModelMng->Inputs(pInputMng->controls, pTimer->delta);
  OnUpdateManagers();
  return 0;
}

int TMorvFrame::Close() {
  OnClose();
  return 0;
}

int TMorvFrame::CloseDevice() {
  pTextureMng->InvalidateAll();
  OnCloseDevice();
  return 0;
}

int TMorvFrame::OnResize() {
  // Read before SetDefaultProjection replaces it, since the cameras below are scaled by the ratio
  // of new to old.
  float oldAspect = pCameraMng->defaultAspect;
  TViewport* vp = pDevice->surface ? pDevice->surface->viewport : nullptr;
  float newAspect = vp ? vp->aspect : oldAspect;
  pCameraMng->SetDefaultProjection(pCameraMng->defaultFov, newAspect, pCameraMng->defaultNear,
                                   pCameraMng->defaultFar);
  // A zero old aspect would scale every camera by infinity; their aspects stay as they are.
  if (oldAspect != 0.0f) {
    for (int i = 0; i < pCameraMng->GetCameraCount(); ++i) {
      TCamera* c = pCameraMng->GetCamera(i);
      // Scaling keeps a camera's own proportion to the default: when that goes from 1.25 to 1.5, a
      // camera at 2.5 becomes 3.0.
      c->SetProjection(c->fov, c->aspect * newAspect / oldAspect, c->nearPlane, c->farPlane);
    }
  }
  if (pDevice->IsActive() && deviceInfo && deviceInfo->windowed) {
    pDevice->UpdateViewport();
    if (vp) vp->Apply();
  }
  return 0;
}

int TMorvFrame::AfterMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_SIZE) {
    OnResize();
    return 1;
  }
  if (message == WM_ACTIVATE) {
    // Activation by a mouse click arrives as 2, so nonzero values are reduced to 1.
    static_cast<TDxInput*>(pInputMng)->SetState(wParam ? 1 : 0);
    return 1;
  }
  return 0;
}

void TMorvFrame::SetWindowName(const char* name) { SetWindowTextA(windowCopy, name); }

void TMorvFrame::SetWindowSize(int w, int h, int client) {
  int borderW = 0, borderH = 0;
  if (client && pDevice->IsActive()) {
    pDevice->UpdateViewport();
    if (TViewport* vp = pDevice->surface ? pDevice->surface->viewport : nullptr) {
      // If the stored width is 808 and the viewport 800, the border is 8, and a request for 640
      // makes the window 648 wide. Without an active device or a viewport the border stays 0 and
      // the request is the outer size.
      borderW = width - vp->width;
      borderH = height - vp->height;
    }
  }
  width = w + borderW;
  height = h + borderH;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  placement.rcNormalPosition.right = placement.rcNormalPosition.left + width;
  placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + height;
  // Ready for the size message, so that a windowed frame rebuilds its buffers there.
  const int wasReady = ready;
  ready = 1;
  SetWindowPlacement(window, &placement);
  ready = wasReady;
}

int TMorvFrame::SetFullScreen(int full) {
  // Both sides are true when full screen is asked for and already set, and both false for
  // windowed, so equality means there is nothing to change.
  if (!deviceInfo || (full != 0) == (deviceInfo->windowed == 0)) return 0;
  ready = 0;
  deviceInfo->windowed = !full;
  // A failed rebuild returns with ready still 0.
  if (Change3DEnvironment() < 0) return 1;
  ready = 1;
  return 0;
}

int TMorvFrame::SetFullScreenMode(int w, int h, int bits, TRenderDevice kind, const GUID* deviceId, int) {
  enum { kTnL, kHardware, kReference, kSoftware, kClasses };
  TFrameDeviceInfo* candidate[kClasses] = {};
  for (TFrameDeviceInfo* d : EnumeratedDevices()) {
    uint32_t words[4];
    std::memcpy(words, &d->guid, sizeof words);
    pLog->Add("D3D Device %s {%x-%x-%x-%x}", d->description, words[0], words[1], words[2], words[3]);
    for (const TFrameMode& m : d->modes)
      pLog->Add("   %dx%dx%d  dc=%d hw=%d", m.width, m.height, m.bits, m.desktopCompatible, m.hardware);
    // A given device must match by GUID; the others are logged but can't become candidates.
    if (kind == rdGiven && (!deviceId || std::memcmp(deviceId, &d->guid, sizeof(GUID)) != 0)) continue;
    int cls = !d->hardware ? kSoftware
              : std::memcmp(&d->guid, &IID_IDirect3DTnLHalDevice, sizeof(GUID)) == 0 ? kTnL
                                                                                      : kHardware;
    for (size_t i = 0; i < d->modes.size(); ++i) {
      const TFrameMode& m = d->modes[i];
      if (m.width != w || m.height != h || m.bits != bits) continue;
      // Within a class the last matching device wins. The mode is stored in every device that
      // matches, even if another is chosen below.
      candidate[cls] = d;
      d->fullScreenMode = m;
      d->currentMode = static_cast<int32_t>(i);
    }
  }
  // The kind is an upper limit with fallback: rdHardware ignores a TnL device, takes a hardware
  // one if it has the mode, and otherwise a software one. The result is null when no device
  // matched, and deviceInfo then keeps its old value.
  TFrameDeviceInfo* chosen = kind >= 2 && candidate[kTnL]        ? candidate[kTnL]
                             : kind >= 1 && candidate[kHardware] ? candidate[kHardware]
                             : kind >= 0 && candidate[kSoftware] ? candidate[kSoftware]
                                                                  : candidate[kReference];
  if (!chosen) return kFrameNoCompatibleDevice;
  deviceInfo = chosen;
  return 0;
}
