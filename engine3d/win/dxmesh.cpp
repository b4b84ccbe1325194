// Direct3D meshes and their manager.
#include "engine3d/win/dxmesh.h"

#include <cstring>

#include "engine3d/model/listops.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxvalues.h"
#include "engine3d/win/named_lists.h"

namespace {
// The lowest priority of the managers here: constructed before the material and shader managers
// and destroyed after them.
__attribute__((init_priority(2011))) TDxMeshMng aMeshMng;

// Texture times diffuse for colour and alpha on stage 0, with stage 1 off, which ends the chain.
// Shader passes change these states and the device keeps them, so Render restores them around its
// draws.
void SetDefaultStageStates(IDirect3DDevice7* dev) {
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

}  // namespace

TMeshManager* const pMeshMng = &aMeshMng;
TDxMeshMng* DxMeshMng() { return &aMeshMng; }

int TDxMeshStates::Apply() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return kDxNothing;
  // These states are not put back after the draw; the next mesh with options sets its own.
  dev->SetRenderState(D3DRENDERSTATE_CULLMODE, static_cast<DWORD>(cullMode));
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, static_cast<DWORD>(lighting));
  dev->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, static_cast<DWORD>(zWrite));
  return 0;
}

// ---- mesh ---------------------------------------------------------------------------------

TDxMesh::TDxMesh() { options = new TDxMeshStates; }

TDxMesh::~TDxMesh() {
  ReleaseBuffers();
  for (IDirect3DVertexBuffer7*& b : extraBuffers)
    if (b) b->Release(), b = nullptr;
  delete options;
  options = nullptr;
  // Leaves the manager's list so that it keeps no pointer to a destroyed mesh.
  RemoveListEntry<TMesh>(aMeshMng.meshes, this);
}

// Leaves prepared alone: a caller that drops the buffers must clear it or rebuild them at once.
void TDxMesh::ReleaseBuffers() {
  if (vertexBuffer) vertexBuffer->Release();
  if (transformedBuffer) transformedBuffer->Release();
  vertexBuffer = transformedBuffer = nullptr;
}

void TDxMesh::Copy(TMesh* source) {
  TChangeMesh::Copy(source);
  // The buffers hold the old geometry, so they go, and the next Render builds new ones from the
  // copied vertices.
  ReleaseBuffers();
  prepared = 0;
}

// Both the buffer layout and the way Prepare fills it follow from this value. A lit mesh with
// vertex data and two UV sets has 12 + 12 + 16 = 40 bytes per vertex, and 0 means no usable
// format. The unlit formats are fixed structures with one UV set.
DWORD TDxMesh::VertexFormat() const {
  const bool lit = options && options->lighting, data = options && options->vertexData;
  const DWORD tex = static_cast<DWORD>(UvSetCount()) << D3DFVF_TEXCOUNT_SHIFT;
  if (lit) return data ? (D3DFVF_XYZ | D3DFVF_NORMAL | tex) : 0;
  return data ? D3DFVF_LVERTEX : D3DFVF_TLVERTEX;
}

// The early returns leave prepared at 0, so the next Render tries again. BeforePrepare therefore
// runs on each try, but AfterPrepare only once the mesh is prepared.
void TDxMesh::Prepare() {
  if (prepared) return;
  if (methods) methods->BeforePrepare();
  const DWORD fvf = VertexFormat();
  if (vertexBuffer) {
    D3DVERTEXBUFFERDESC d{};
    d.dwSize = sizeof d;
    // Buffers with the right vertex count are kept and refilled; otherwise both are made anew.
    if (FAILED(vertexBuffer->GetVertexBufferDesc(&d)) || d.dwNumVertices != static_cast<DWORD>(vertexCount))
      ReleaseBuffers();
  }
  if (!vertexBuffer) {
    TDxDevice* device = DxDevice();
    IDirect3D7* d3d = device->Direct3D();
    if (!d3d || vertexCount <= 0) return;
    const GUID* guid = device->DeviceGuid();
    // Only the hardware transform device gets driver-chosen memory. Any other device, or an
    // unknown one, gets system memory, where the processor reads vertices quickly.
    const DWORD caps =
        guid && std::memcmp(guid, &IID_IDirect3DTnLHalDevice, sizeof(GUID)) == 0 ? 0 : D3DVBCAPS_SYSTEMMEMORY;
    D3DVERTEXBUFFERDESC d{sizeof(D3DVERTEXBUFFERDESC), caps, fvf, static_cast<DWORD>(vertexCount)};
    if (FAILED(d3d->CreateVertexBuffer(&d, &vertexBuffer, 0))) {
      vertexBuffer = nullptr;
      return;
    }
    // Receives the screen-space vertices that ProcessVertices makes for shader passes, with the
    // same number of UV sets: two sets give 16 + 4 + 16 = 36 bytes.
    D3DVERTEXBUFFERDESC t{sizeof(D3DVERTEXBUFFERDESC), caps,
                          D3DFVF_XYZRHW | D3DFVF_DIFFUSE | (static_cast<DWORD>(UvSetCount()) << D3DFVF_TEXCOUNT_SHIFT),
                          static_cast<DWORD>(vertexCount)};
    if (FAILED(d3d->CreateVertexBuffer(&t, &transformedBuffer, 0))) {
      transformedBuffer = nullptr;
      // Either both buffers exist or neither, since a later call takes vertexBuffer alone as a
      // sign that the pair is ready.
      ReleaseBuffers();
      return;
    }
  }
  void* data = nullptr;
  if (SUCCEEDED(vertexBuffer->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &data, nullptr)) && data) {
    const int n = UvSetCount();
    if (fvf == D3DFVF_LVERTEX) {
      auto* out = static_cast<D3DLVERTEX*>(data);
      for (int i = 0; i < vertexCount; ++i) {
        const TVertex& v = vertices[i];
        out[i].x = v.position.x, out[i].y = v.position.y, out[i].z = v.position.z;
        // An unlit mesh carries its colour in the normal: w is alpha, x red, y green and z blue.
        // Bytes FF, 80, 40 and 20 in that order pack to 0xFF804020.
        out[i].color = (ColourByte(v.normal.w) << 24) | (ColourByte(v.normal.x) << 16) |
                       (ColourByte(v.normal.y) << 8) | ColourByte(v.normal.z);
        out[i].specular = 0;
        out[i].tu = v.uv[0].u, out[i].tv = v.uv[0].v;
      }
    } else if (fvf != 0 && fvf != D3DFVF_TLVERTEX) {
      // Writes tightly packed floats in the order the format fixes: position, normal, then each UV
      // pair. Two sets make 10 floats, matching the 40-byte vertex.
      float* out = static_cast<float*>(data);
      for (int i = 0; i < vertexCount; ++i) {
        const TVertex& v = vertices[i];
        *out++ = v.position.x, *out++ = v.position.y, *out++ = v.position.z;
        *out++ = v.normal.x, *out++ = v.normal.y, *out++ = v.normal.z;
        for (int k = 0; k < n; ++k) *out++ = v.uv[k].u, *out++ = v.uv[k].v;
      }
    }
    vertexBuffer->Unlock();
  }
  prepared = 1;
  if (methods) methods->AfterPrepare();
}

// Overwrites positions in the buffer only; the mesh's own vertices stay, so a later refill by
// Prepare brings the old positions back. It returns 2 without a buffer and 3 for a wrong count. A
// result of 0 also covers an unsuitable format or a failed lock, where nothing is written.
int TDxMesh::UploadVertices(TArray<TVector>& positions) {
  if (!vertexBuffer) return 2;
  if (positions.count != vertexCount) return 3;
  const DWORD fvf = VertexFormat();
  const DWORD stride = D3DFVFGetVertexSize(fvf);
  // The whole position field is compared, because a blended format such as XYZB1 (0x006) also
  // contains the XYZ bit (0x002).
  if (!(fvf & D3DFVF_XYZ) || (fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ || stride == 0) return 0;
  void* data = nullptr;
  if (FAILED(vertexBuffer->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &data, nullptr)) || !data) return 0;
  for (int i = 0; i < vertexCount; ++i) {
    // Steps by the full vertex size and touches only its first 12 bytes, so normals and UVs
    // survive. With one UV set the stride is 32, and vertex 3 starts at byte 96.
    float* p = reinterpret_cast<float*>(static_cast<uint8_t*>(data) + static_cast<size_t>(i) * stride);
    p[0] = positions[i].x, p[1] = positions[i].y, p[2] = positions[i].z;
  }
  vertexBuffer->Unlock();
  return 0;
}

void TDxMesh::Render(TMatrix* world) {
  if (vertexCount <= 0 || (flags & kMeshHidden) || faceCount < 2) return;
  // Clearing prepared makes Prepare below fill the buffer again.
  if (flags & kMeshCopied) {
    prepared = 0;
    flags &= ~kMeshCopied;
  }
  // Runs before Prepare, so changes the hook makes to the vertices can still reach the buffer if
  // it also clears prepared.
  if (methods) methods->BeforeRender();
  Prepare();
  IDirect3DDevice7* dev = D3DDevice();
  // Leaving here skips AfterRender, so the hook must not count on being called after each
  // BeforeRender.
  if (!prepared || !world || !dev || !vertexBuffer) return;
  TRenderInfoRec& stats = pInfoMng->render.rendered;
  ++stats.objects;
  stats.faces += faceCount;
  stats.vertices += vertexCount;

  const D3DMATRIX worldMatrix = ToD3D(*world);
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &worldMatrix);
  if (options) options->Apply();
  const DWORD verts = static_cast<DWORD>(vertexCount);
  for (int s = 0; s < surfaceCount; ++s) {
    const TSurface& surf = surfaces[s];
    // Face ranges are kept inside the mesh's faces.
    if (surf.firstFace < 0 || surf.faceCount <= 0 || surf.firstFace >= faceCount) continue;
    // Cuts the range at the mesh's end: first face 90 with 20 faces in a mesh of 100 draws 10.
    // Subtracting avoids the overflow that adding the two surface values could cause.
    const int count = surf.faceCount < faceCount - surf.firstFace ? surf.faceCount : faceCount - surf.firstFace;
    // Relies on a face being exactly three WORD indices with nothing between them.
    const WORD* indices = reinterpret_cast<const WORD*>(faces + surf.firstFace);
    const DWORD indexCount = static_cast<DWORD>(count) * 3;
    TMaterial* material = surf.material;
    if (material && material->shader && transformedBuffer) {
      // Must come before ProcessVertices, which lights the vertices with the current material. No
      // texture is bound because the shader stages bring their own.
      material->Apply(0, 0);
      // The vertices are transformed and lit once and then reused, so all passes share the same
      // depths and line up exactly.
      transformedBuffer->ProcessVertices(D3DVOP_TRANSFORM | D3DVOP_LIGHT | D3DVOP_CLIP | D3DVOP_EXTENTS, 0, verts,
                                         vertexBuffer, 0, dev, 0);
      TShader* shader = material->shader;
      const int passes = shader->GetPassCount();
      for (int pass = 0; pass < passes; ++pass) {
        shader->BeginPass(pass);
        dev->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, transformedBuffer, 0, verts, indices, indexCount, 0);
        shader->EndPass(pass);
      }
      // Later stages may still hold the shader's textures, so they are unbound before the next
      // surface is drawn.
      for (DWORD st = 1; st <= 3; ++st) dev->SetTexture(st, nullptr);
      SetDefaultStageStates(dev);
    } else {
      // Comes before the material, which sets texture and blending but not the stage operations.
      SetDefaultStageStates(dev);
      if (material) {
        material->Apply(1, 0);
      } else {
        // Without this the surface would take on the material of whatever was drawn before it.
        D3DMATERIAL7 white{};
        white.diffuse = D3DCOLORVALUE{1, 1, 1, 1};
        white.ambient = D3DCOLORVALUE{1, 1, 1, 1};
        dev->SetMaterial(&white);
        dev->SetTexture(0, nullptr);
      }
      dev->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vertexBuffer, 0, verts, indices, indexCount, 0);
    }
  }
  if (methods) methods->AfterRender();
}

// ---- manager ------------------------------------------------------------------------------

TDxMeshMng::~TDxMeshMng() {
  // Instances point at meshes, so they go first.
  ReleaseInstances();
  ReleaseListEntries(meshes);
}

void TDxMeshMng::NewFrame() {
  for (int i = 0; i < meshes.count; ++i) meshes[i]->flags &= ~kMeshDrawn;
  for (int i = 0; i < instances.count; ++i) {
    // Each frame starts from the instance's own mesh again, whatever drawMesh was set to in the
    // last one.
    instances[i]->drawMesh = instances[i]->mesh;
    instances[i]->flags &= ~kInstanceReached;
  }
}

TMesh* TDxMeshMng::CreateMesh(const char* name) {
  // Names are not checked for duplicates. The manager owns the mesh until DeleteMesh takes it out.
  auto* m = new TDxMesh;
  m->SetName(name);
  meshes.Add(m);
  return m;
}

TMesh* TDxMeshMng::FindMesh(const char* name) { return FindNamed(meshes, name, false); }

// Returns the index the mesh had, or -1 if it is not listed. With release 0 the mesh lives on and
// belongs to the caller.
int TDxMeshMng::DeleteMesh(TMesh* mesh, int release) {
  for (int i = 0; i < meshes.count; ++i) {
    if (meshes[i] != mesh) continue;
    // The last mesh fills the gap, so order is not kept: deleting index 1 of 5 moves the mesh from
    // index 4 to 1. A loop that deletes while counting up would miss the moved one.
    meshes[i] = meshes[meshes.count - 1];
    --meshes.count;
    if (release) ReleaseOwnedItem(mesh);
    return i;
  }
  return -1;
}
