// The objects behind the Direct3D interfaces: the Direct3D object, the device and vertex buffers.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/pipeline.h"
#include "platform/d3d/raster.h"

namespace d3dsw {

// Declares the reference-counted objects of a software Direct3D implementation: the root object, a
// rendering device and its vertex buffers. The device stores what its setters receive and keeps
// derived raster and vertex state beside it, with a dirty flag for each. Draw calls describe their
// vertices by a Source, whether they lie in caller memory or in a vertex buffer, and pass through
// the vertex processor, clipping and the rasterizer. A vertex buffer can also hold clip-space
// positions next to its raw bytes, so that vertices processed earlier can still be clipped later.
class Direct3D;
class Device;

// Reference counting shared by the three objects.
template <typename Interface>
class RefCounted : public Interface {
 public:
  // Returns the count after the increment; the atomic makes concurrent calls count correctly.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The new count is copied to a local because refs_ is gone once the object deletes itself. The
    // atomic decrement hands zero to exactly one caller, so the delete runs once.
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }

 protected:
  // Protected, so that outside code cannot delete an object directly and has to go through
  // Release.
  ~RefCounted() override = default;

 private:
  // Starts at one: whoever creates the object already owns a reference and must not call AddRef
  // for it.
  std::atomic<ULONG> refs_{1};
};

// Holds count_ vertices as raw bytes in the format layout_ describes, plus an optional parallel
// array of four clip-space floats per vertex.
class VertexBuffer final : public RefCounted<IDirect3DVertexBuffer7> {
 public:
  VertexBuffer(Direct3D* owner, const FvfLayout& layout, DWORD count, DWORD caps);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT Lock(DWORD flags, void** data, DWORD* size) override;
  HRESULT Unlock() override;
  HRESULT ProcessVertices(DWORD op, DWORD dest_index, DWORD count, IDirect3DVertexBuffer7* src, DWORD src_index,
                          IDirect3DDevice7* device, DWORD flags) override;
  HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* desc) override;
  HRESULT Optimize(IDirect3DDevice7* device, DWORD flags) override;

  const FvfLayout& layout() const { return layout_; }
  DWORD count() const { return count_; }
  bool locked() const { return locked_; }
  const uint8_t* data() const { return data_.data(); }
  uint8_t* data() { return data_.data(); }
  // Clip-space positions written by ProcessVertices, or null.
  const float (*clip_data() const)[4] {
    // Views the flat float array as rows of four, so row i covers floats 4i to 4i+3. The pointer
    // lasts only until clip_ is reallocated.
    return clip_valid_ ? reinterpret_cast<const float(*)[4]>(clip_.data()) : nullptr;
  }
  float (*clip_storage())[4] {
    // Allocates on first use and keeps earlier rows on later calls, so a partial update leaves the
    // other vertices' positions alone. Widening before the multiplication matters: 0x40000000
    // vertices times 4 would wrap to 0 in a DWORD.
    if (clip_.size() != 4 * static_cast<size_t>(count_)) clip_.assign(4 * static_cast<size_t>(count_), 0.0f);
    // Validity covers the whole buffer, not single vertices. Rows not yet written are zero, and a
    // w of zero gets outcode 64 when such a row is tested for clipping.
    clip_valid_ = true;
    return reinterpret_cast<float(*)[4]>(clip_.data());
  }

 private:
  // Private, yet Release still reaches it, because the delete there goes through the virtual
  // destructor of the base. This also rules out instances on the stack.
  ~VertexBuffer() override;
  Direct3D* owner_;
  FvfLayout layout_;
  DWORD count_;
  DWORD caps_;
  std::vector<uint8_t> data_;
  std::vector<float> clip_;
  bool clip_valid_ = false;
  bool locked_ = false;
};

VertexBuffer* AsVertexBuffer(IDirect3DVertexBuffer7* vb);
Device* AsDevice(IDirect3DDevice7* d);

class Direct3D final : public RefCounted<IDirect3D7> {
 public:
  explicit Direct3D(IDirectDraw7* dd);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) override;
  HRESULT CreateDevice(REFGUID type, IDirectDrawSurface7* target, IDirect3DDevice7** out) override;
  HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* desc, IDirect3DVertexBuffer7** out, DWORD flags) override;
  HRESULT EnumZBufferFormats(REFGUID type, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
  // Reports success without changing any state.
  HRESULT EvictManagedTextures() override { return D3D_OK; }

 private:
  ~Direct3D() override;
  IDirectDraw7* dd_;
};

class Device final : public RefCounted<IDirect3DDevice7> {
 public:
  Device(Direct3D* owner, IDirectDrawSurface7* target, const GUID& type);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT GetCaps(D3DDEVICEDESC7* desc) override;
  HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT GetDirect3D(IDirect3D7** out) override;
  HRESULT SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) override;
  HRESULT GetRenderTarget(IDirectDrawSurface7** out) override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT7* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT7* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL7* material) override;
  HRESULT GetMaterial(D3DMATERIAL7* material) override;
  HRESULT SetLight(DWORD index, const D3DLIGHT7* light) override;
  HRESULT GetLight(DWORD index, D3DLIGHT7* light) override;
  HRESULT LightEnable(DWORD index, BOOL enable) override;
  HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices, DWORD count, DWORD flags) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD fvf, const void* vertices, DWORD vertex_count,
                               const WORD* indices, DWORD index_count, DWORD flags) override;
  HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start, DWORD count,
                          DWORD flags) override;
  HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start,
                                 DWORD vertex_count, const WORD* indices, DWORD index_count, DWORD flags) override;
  HRESULT DrawIndexedPrimitiveVB32(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7* buffer, DWORD start,
                                   DWORD vertex_count, const DWORD* indices, DWORD index_count, DWORD flags) override;

  // ProcessVertices of a vertex buffer with this device's state.
  HRESULT Process(VertexBuffer* dst, DWORD dest_index, VertexBuffer* src, DWORD src_index, DWORD count, DWORD op);

 private:
  ~Device() override;
  // The vertices of one draw. data and clip must start at the same vertex, because the vertex
  // processor applies one index to both.
  struct Source {
    const FvfLayout* layout = nullptr;
    const uint8_t* data = nullptr;  // vertex 0 of the draw
    DWORD count = 0;                // vertices that indices may address
    const float (*clip)[4] = nullptr;
  };
  // The vertices [start, start + count) of a vertex buffer that may be drawn.
  HRESULT BufferSource(IDirect3DVertexBuffer7* buffer, DWORD start, DWORD count, Source* src);
  // A template so that 16-bit and 32-bit index lists can share one body.
  template <typename Index>
  HRESULT Draw(D3DPRIMITIVETYPE type, const Source& src, const Index* indices, DWORD index_count);
  bool BindTarget();
  // After a draw or clear: the pixels written lie inside rect (target and Z buffer).
  void Written(const RECT& rect);
  void BuildRasterState();
  void BuildVertexState();
  const TexView* TextureView(int stage);
  // Defined inline in device.cpp, their one user: called per primitive.
  inline void Triangle(PVertex* a, PVertex* b, PVertex* c, const PVertex* flat);
  inline void LineSeg(PVertex* a, PVertex* b);
  inline void RasterTriangle(const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat);

  Direct3D* owner_;
  GUID type_;
  IDirectDrawSurface7* target_ = nullptr;
  bool in_scene_ = false;
  // Starts at 1 while a new Converted entry starts at 0, so a fresh entry never looks as if it
  // belonged to the first scene.
  uint64_t scene_ = 1;

  DWORD rs_[D3DRENDERSTATE_COUNT] = {};
  DWORD tss_[kMaxStages][D3DTSS_COUNT] = {};
  IDirectDrawSurface7* textures_[kMaxStages] = {};
  D3DMATRIX world_[4], view_, projection_, texture_[8];
  D3DVIEWPORT7 viewport_{};
  D3DMATERIAL7 material_{};
  // The enabled flag sits beside the parameters, so a light can be switched off without losing
  // them.
  struct LightSlot {
    D3DLIGHT7 light{};
    bool enabled = false;
  };
  std::vector<LightSlot> lights_;

  // Both flags start set, because rstate_ and vstate_ hold nothing derived from the device state
  // yet.
  bool raster_dirty_ = true;
  bool vertex_dirty_ = true;
  Target bound_{};
  RasterState rstate_;
  VertexState vstate_;
  Rasterizer raster_;
  // Begin keeps a pointer to the VertexState it gets but copies matrices and lights out of it.
  // That state must outlive the processing, and a change to it needs another Begin to take full
  // effect.
  VertexProcessor vp_;
  std::vector<PVertex> verts_;
  // A deque rather than a vector, since appending at its end does not move existing elements and
  // pointers to earlier vertices stay valid.
  std::deque<SVertex> clipped_;  // vertices made by clipping, kept until a batch is drawn
  TexView views_[kMaxStages];
  struct Converted {
    uint64_t scene = 0;
    const uint8_t* bits = nullptr;
    uint32_t width = 0, height = 0;
    int format = 0;
    std::vector<uint32_t> texels;
  };
  // The key is the plain pointer; the map itself holds no reference on the surface.
  std::unordered_map<IDirectDrawSurface7*, Converted> converted_;
  int cull_ = D3DCULL_CCW;
  int fill_ = D3DFILL_SOLID;
  bool flat_ = false;
  bool last_pixel_ = true;
};

void FillCaps(const GUID& device_guid, D3DDEVICEDESC7* desc);
bool IsDeviceGuid(const GUID& g);

}  // namespace d3dsw
