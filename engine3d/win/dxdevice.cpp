// The engine's Direct3D device, render-target wrapper and screenshots.
#include "engine3d/win/dxdevice.h"

#include <cstring>
#include <vector>

#include "engine3d/stream/stream.h"
#include "platform/ddraw/pixel_format.h"

namespace {
// Wraps the Direct3D device that a host hands over, together with its render targets and viewport.
// Other code reaches the device through D3DDevice, which gives null after Release, so the methods
// that need it test it first. A surface's SetRenderTarget makes it current and applies its
// viewport; UpdateViewport works the other way and reads the device's viewport into the main
// surface. Destroying a wrapper releases no interface: a surface reference is given up through
// ReleaseSurface or by its owner.
__attribute__((init_priority(2010))) TDxDevice aDevice;
}

TDevice* const pDevice = &aDevice;

TDxDevice* DxDevice() { return &aDevice; }
IDirect3DDevice7* D3DDevice() { return aDevice.Device(); }

// ---- viewport -----------------------------------------------------------------------------

int TDxViewport::Apply() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return kDxNothing;
  D3DVIEWPORT7 vp{static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(width),
                  static_cast<DWORD>(height), minZ, maxZ};
  return dev->SetViewport(&vp);
}

// ---- surface ------------------------------------------------------------------------------

TDxDeviceSurface::TDxDeviceSurface() { viewport = new TDxViewport; }

TDxDeviceSurface::~TDxDeviceSurface() {
  ddSurface = nullptr;
  delete viewport;
  viewport = nullptr;
}

int TDxDeviceSurface::BeginUse() {
  inUse = 1;
  return 0;
}

int TDxDeviceSurface::EndUse() {
  inUse = 0;
  return 0;
}

int TDxDeviceSurface::ReleaseSurface() {
  if (!ddSurface) return kDxNothing;
  ddSurface->Release();
  ddSurface = nullptr;
  return 0;
}

int TDxDeviceSurface::SetRenderTarget() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return 3;
  IDirectDrawSurface7* current = nullptr;
  // This adds a reference to current, which every way out of the method must release. The method
  // returns 0 when the surface is the target, 4 without a surface, 5 when it is not in video
  // memory or cannot be described, and 1 to 3 for a refusal, 3 also standing for no device.
  dev->GetRenderTarget(&current);
  if (!ddSurface || current == ddSurface) {
    if (current) current->Release();
    return ddSurface ? 0 : 4;
  }
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  if (FAILED(ddSurface->GetSurfaceDesc(&desc)) || !(desc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY)) {
    if (current) current->Release();
    return 5;
  }
  // The depth buffer moves with the render target; when the device refuses the new target, it
  // goes back to the old one, which stays the target.
  IDirectDrawSurface7* z = nullptr;
  if (current) {
    DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
    // GetAttachedSurface adds a reference, which keeps the depth buffer alive between the detach
    // and the attach.
    if (SUCCEEDED(current->GetAttachedSurface(&caps, &z)) && z) {
      current->DeleteAttachedSurface(0, z);
      ddSurface->AddAttachedSurface(z);
    }
  }
  const HRESULT hr = dev->SetRenderTarget(ddSurface, 0);
  if (z) {
    if (FAILED(hr)) {
      // z is set only when current is, so current needs no test here.
      ddSurface->DeleteAttachedSurface(0, z);
      current->AddAttachedSurface(z);
    }
    z->Release();
  }
  if (current) current->Release();
  const int code = SUCCEEDED(hr) ? 0 : hr == E_INVALIDARG ? 1 : hr == D3DERR_NOTARENDERTARGET ? 2 : 3;
  if (code == 0) {  // a refused surface never becomes the current one
    viewport->Apply();
    DxDevice()->currentSurface = this;
  }
  return code;
}

namespace {

void PutLE16(uint8_t* p, unsigned v) {
  // The low byte goes first: 800 is 0x0320 and is stored as 0x20, 0x03.
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

int TDxDeviceSurface::SaveScreenshot(const char* fileName) {
  if (!ddSurface) return 0;
  IDirectDraw7* dd = nullptr;
  if (FAILED(ddSurface->GetDDInterface(reinterpret_cast<LPVOID*>(&dd))) || !dd) return 0;
  const int w = viewport->width, h = viewport->height;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  IDirectDrawSurface7* copy = nullptr;
  if (w > 0 && h > 0 && SUCCEEDED(ddSurface->GetSurfaceDesc(&desc))) {
    // The source's pixel format is kept but the size is the viewport's; the blit below names no
    // rectangles and so fits the whole surface into that size.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(w);
    desc.dwHeight = static_cast<DWORD>(h);
    desc.ddsCaps = DDSCAPS2{DDSCAPS_SYSTEMMEMORY | DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE, 0, 0, 0};
    if (FAILED(dd->CreateSurface(&desc, &copy, nullptr))) copy = nullptr;
  }
  if (!copy) {
    dd->Release();
    return 0;
  }
  copy->Blt(nullptr, ddSurface, nullptr, DDBLT_WAIT, nullptr);
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  HRESULT hr;
  while ((hr = copy->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)) == DDERR_WASSTILLDRAWING) {
  }
  if (SUCCEEDED(hr)) {
    // An 18-byte Targa header: uncompressed true colour, 32 bits per pixel, first row at the top,
    // which matches the order in which the loop writes rows.
    uint8_t header[18] = {};
    header[2] = 2;
    PutLE16(header + 12, static_cast<unsigned>(w));
    PutLE16(header + 14, static_cast<unsigned>(h));
    header[16] = 32;
    header[17] = 32;
    TFileStream file(fileName, smWrite);
    if (file.Opened()) {
      file.Write(header, sizeof header);
      const ddraw::FormatInfo& format = ddraw::format_info(ddraw::identify(locked.ddpfPixelFormat));
      const uint32_t bytes = locked.ddpfPixelFormat.dwRGBBitCount / 8;
      std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
      for (int y = 0; y < h; ++y) {
        // Rows can be padded in memory, so they are found by the pitch and not by the width.
        const uint8_t* src = static_cast<const uint8_t*>(locked.lpSurface) + static_cast<size_t>(y) * locked.lPitch;
        if (bytes == 4) {
          std::memcpy(row.data(), src, row.size());
        } else {
          // Narrower surfaces are widened so that the file holds what its header says.
          for (int x = 0; x < w; ++x) {
            // Palette and unknown formats have no colour that can be unpacked here and come out as
            // 0.
            const uint32_t argb = bytes >= 1 && bytes <= 3 && !format.palette && format.id != ddraw::PixelFormat::Unknown
                                      ? ddraw::unpack_argb(format, ddraw::read_pixel(src + x * bytes, bytes))
                                      : 0;
            ddraw::write_pixel(row.data() + x * 4, 4, argb);
          }
        }
        file.Write(row.data(), static_cast<int>(row.size()));
      }
      file.Close();
    }
    copy->Unlock(nullptr);
  }
  copy->Release();
  dd->Release();
  // The result is 0 on every path, so it does not tell a caller whether a file was written.
  return 0;
}

// ---- device -------------------------------------------------------------------------------

TDxDevice::TDxDevice() { surface = new TDxDeviceSurface; }

TDxDevice::~TDxDevice() {
  delete surface;
  surface = nullptr;
  currentSurface = nullptr;
}

const GUID* TDxDevice::DeviceGuid() const {
  if (!deviceRecord) return nullptr;
  const GUID* guid = nullptr;
  // Copying the bytes reads the pointer without relying on the record's alignment. With 8-byte
  // pointers it covers bytes 40 to 47.
  std::memcpy(&guid, static_cast<const uint8_t*>(deviceRecord) + 40, sizeof guid);
  return guid;
}

void TDxDevice::UpdateViewport() {
  IDirect3DDevice7* dev = Device();
  if (!dev || FAILED(dev->GetViewport(&viewportCopy))) return;
  // Set takes size, depth range and origin in that order, unlike D3DVIEWPORT7, which starts with
  // the origin.
  surface->viewport->Set(static_cast<int>(viewportCopy.dwWidth), static_cast<int>(viewportCopy.dwHeight),
                         viewportCopy.dvMinZ, viewportCopy.dvMaxZ, static_cast<int>(viewportCopy.dwX),
                         static_cast<int>(viewportCopy.dwY));
}

int TDxDevice::Clear(int flags, uint32_t colour) {
  IDirect3DDevice7* dev = Device();
  if (!dev) return kDxNothing;
  // The mask keeps the target and Z buffer flags, so 7 becomes 3 and stencil is never cleared.
  // Without rectangles the whole viewport is cleared, with depth set to the far value 1.
  return dev->Clear(0, nullptr, static_cast<DWORD>(flags) & 3, colour, 1.0f, 0);
}

void TDxDevice::Release() {
  // The interfaces are only forgotten here, not released, so their references remain the business
  // of whoever holds them.
  device = nullptr;
  direct3D = nullptr;
  currentSurface = nullptr;
  // A fresh, empty wrapper keeps the main surface usable for the next hand-over.
  delete surface;
  // The old viewport went with the old wrapper, so pointers to either that were kept from before
  // this call must be fetched again.
  surface = new TDxDeviceSurface;
}

int TDxDevice::BeginScene() {
  IDirect3DDevice7* dev = Device();
  // 1 means success here, while EndScene passes on the device's own result, where 0 is success.
  return dev && SUCCEEDED(dev->BeginScene()) ? 1 : 0;
}

int TDxDevice::EndScene() {
  IDirect3DDevice7* dev = Device();
  return dev ? dev->EndScene() : kDxNothing;
}
