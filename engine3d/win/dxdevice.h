// The engine's Direct3D 7 device object behind pDevice, its render-target wrapper (also the
// wrapper of every texture surface) and the viewport each wrapper carries. The host program owns
// DirectDraw and Direct3D; it hands its device over by filling the hand-over fields of TDxDevice
// and calling UpdateViewport:
//   TDxDevice* d = DxDevice();
//   d->direct3D = &myDirect3D;  d->active = 1;  d->device = &myDevice;
//   d->surface->SetSurface(myRenderTarget);  d->deviceRecord = &myRecord;  d->UpdateViewport();
// The engine reads its devices through those addresses at every use, so the host may replace
// the objects behind them. The device record is the host's own; the engine reads only the
// pointer at byte offset 40, which points to the GUID of the device type in use.
#pragma once

#include <cstdint>

#include "engine3d/model/device.h"
#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"

class TDxViewport : public TViewport {
 public:
  TDxViewport() = default;
  int Apply() override;  // the device's SetViewport with this viewport
};

class TDxDeviceSurface : public TDeviceSurface {
 public:
  TDxDeviceSurface();
  TDxDeviceSurface(const TDxDeviceSurface&) = delete;
  TDxDeviceSurface& operator=(const TDxDeviceSurface&) = delete;
  ~TDxDeviceSurface() override;  // forgets the DirectDraw surface without releasing it

  // 0 done, 1 bad argument, 2 not a render target, 3 other failure, 4 no surface, 5 not in video memory.
  int SetRenderTarget() override;
  int BeginUse() override;
  int EndUse() override;
  void SetSurface(IDirectDrawSurface7* s) override { ddSurface = s; }
  IDirectDrawSurface7* GetSurface() override { return ddSurface; }
  int ReleaseSurface() override;  // 0x887600FF when there is none
  // Writes the surface as an uncompressed 32-bit top-down TGA file; returns 0.
  int SaveScreenshot(const char* fileName) override;

  int32_t inUse = 0;
  IDirectDrawSurface7* ddSurface = nullptr;
};

class TDxDevice : public TDevice {
 public:
  TDxDevice();
  TDxDevice(const TDxDevice&) = delete;
  TDxDevice& operator=(const TDxDevice&) = delete;
  ~TDxDevice() override;

  int IsActive() override { return active; }
  void UpdateViewport() override;
  int Clear(int flags, uint32_t colour) override;
  int DeviceHook() override { return 0; }
  void Release() override;
  int BeginScene() override;
  int EndScene() override;

  // The host's device and Direct3D object; null before the hand-over.
  IDirect3DDevice7* Device() const { return device ? *device : nullptr; }
  IDirect3D7* Direct3D() const { return direct3D ? *direct3D : nullptr; }
  // The GUID the device record points to; null without a record.
  const GUID* DeviceGuid() const;
  TDxDeviceSurface* MainSurface() const { return static_cast<TDxDeviceSurface*>(surface); }

  int32_t active = 0;
  IDirect3DDevice7** device = nullptr;
  IDirect3D7** direct3D = nullptr;
  const void* deviceRecord = nullptr;
  D3DVIEWPORT7 viewportCopy{};
};

// Result of operations that find nothing to work on.
inline constexpr int kDxNothing = static_cast<int>(0x887600FFu);

// The engine's device object (the one behind pDevice) and its host device (null before the
// hand-over and after Release).
TDxDevice* DxDevice();
IDirect3DDevice7* D3DDevice();
