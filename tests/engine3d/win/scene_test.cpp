// Meshes, materials, shaders, cameras and lights on the engine's device.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dxcamera.h"
#include "engine3d/win/dxmaterial.h"
#include "engine3d/win/dxmesh.h"
#include "engine3d/win/dxtexture.h"
#include "tests/engine3d/win/win_fixture.h"

namespace {

using wintest::EngineDevice;

// A flat square of n faces (1 or 2) at z 0.5 facing the viewer, in the identity view.
TDxMesh* Square(const char* name, int faces) {
  // CreateMesh hands back a base TMesh; the cast relies on the manager building TDxMesh objects on
  // this platform.
  auto* m = static_cast<TDxMesh*>(pMeshMng->CreateMesh(name));
  // Room is made for four vertices, two faces and one surface whatever the face count asked for,
  // so both faces below can be filled in and the count lowered afterwards.
  m->Init(4, 2, 1);
  // Corners run bottom left, top left, bottom right, top right. Under identity matrices -1 to 1
  // spans the viewport, so a drawn square covers all its pixels.
  const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    m->vertices[i] = TVertex{};
    m->vertices[i].position = TVector(xy[i][0], xy[i][1], 0.5f);
    // With lighting off the drawing code reads this vector as the vertex colour, so tests that
    // check a pixel overwrite it with the colour they expect.
    m->vertices[i].normal = TVector(0, 0, -1, 1);
  }
  // The two triangles share the edge between vertices 1 and 2 and wind the same way, clockwise on
  // the screen.
  m->faces[0] = TFace{0, 1, 2};
  m->faces[1] = TFace{2, 1, 3};
  // The mesh and its one surface must agree on the number of faces; with 1, the second triangle
  // stays in the array but is not counted.
  m->faceCount = faces;
  m->surfaces[0] = TSurface{};
  m->surfaces[0].faceCount = faces;
  m->options->lighting = 0;  // drawn in the vertex colours
  m->options->cullMode = D3DCULL_NONE;
  return m;
}

// Makes world coordinates serve directly as clip coordinates. The cast needs TMatrix to hold its
// sixteen floats in the order D3DMATRIX has them.
void Identity(EngineDevice& d) {
  const TMatrix identity(1.0f);
  for (auto t : {D3DTRANSFORMSTATE_VIEW, D3DTRANSFORMSTATE_PROJECTION})
    d.scene.dev->SetTransform(t, reinterpret_cast<const D3DMATRIX*>(identity.m));
}

// Render skips a mesh of a single face before preparing it, so prepared stays 0 and the screen
// stays black. Two faces are enough to be prepared and drawn.
TEST(DxMesh, OneFaceIsNotDrawnTwoAre) {
  // The managers are reached through global pointers and may already hold entries, so counts are
  // compared with this starting value instead of zero.
  const int before = pMeshMng->GetMeshCount();
  EngineDevice device(16, 16);
  Identity(device);
  TMatrix world(1.0f);
  // Clears the statistics so that the totals read further down come from this test's draws alone:
  // the one-face mesh must add nothing to them.
  pInfoMng->Reset();
  TDxMesh* one = Square("one", 1);
  one->Render(&world);
  EXPECT_EQ(one->prepared, 0);
  EXPECT_EQ(device.LitPixels(), 0);
  TDxMesh* two = Square("two", 2);
  // The colour 1, 0.5, 0 comes out as 0xFF7F00, because 0.5 * 255 = 127.5 is cut down to 127,
  // which is 0x7F.
  for (int i = 0; i < 4; ++i) two->vertices[i].normal = TVector(1.0f, 0.5f, 0.0f, 1.0f);  // orange-ish colour
  two->Render(&world);
  EXPECT_EQ(two->prepared, 1);
  EXPECT_EQ(device.LitPixels(), 16 * 16);
  EXPECT_EQ(device.scene.Rgb(8, 8), 0xFF7F00u);
  // Read before the hidden mesh is rendered: one object with 2 faces and 4 vertices, all from the
  // second square.
  EXPECT_EQ(pInfoMng->render.rendered.objects, 1);
  EXPECT_EQ(pInfoMng->render.rendered.faces, 2);
  EXPECT_EQ(pInfoMng->render.rendered.vertices, 4);
  // The mesh options reach the device as render states and are still set once Render has returned.
  EXPECT_EQ(device.State(D3DRENDERSTATE_CULLMODE), DWORD(D3DCULL_NONE));
  EXPECT_EQ(device.State(D3DRENDERSTATE_LIGHTING), 0u);
  // A hidden mesh is neither prepared nor drawn.
  TDxMesh* hidden = Square("hidden", 2);
  hidden->flags |= kMeshHidden;
  hidden->Render(&world);
  EXPECT_EQ(hidden->prepared, 0);
  // No vertex buffer means the hidden flag is tested before any preparation, so a hidden mesh
  // costs no device memory.
  EXPECT_EQ(hidden->vertexBuffer, nullptr);
  // The casts give the list one element type. Passing 1 has the manager destroy the mesh as well
  // as unlist it, and the count must then be back at its start.
  for (TMesh* m : {static_cast<TMesh*>(one), static_cast<TMesh*>(two), static_cast<TMesh*>(hidden)})
    pMeshMng->DeleteMesh(m, 1);
  EXPECT_EQ(pMeshMng->GetMeshCount(), before);
}

// A 4 x 4 texture of one colour, made without an image file.
TTexture* SolidTexture(const char* name, uint32_t argb) {
  // Needs a live device, since Restore creates the surface there. The texture has no image of its
  // own, so the colour is written straight into the surface and exists nowhere else.
  TTexture* t = DxTextureMng()->NewTexture(name, 4, 4, 0, kTex32Bit);
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns one.
  EXPECT_EQ(t->Restore(), 0);
  d3dtest::FillTexture(t->surface->GetSurface(), [argb](int, int) { return argb; });
  return t;
}

TEST(DxMesh, SurfacesDrawWithTheirMaterialTextureOrShader) {
  EngineDevice device(8, 8);
  Identity(device);
  TMatrix world(1.0f);
  TDxMesh* m = Square("textured", 2);
  // Stage 0 multiplies the texel by the vertex colour, so white vertices let the texture colour
  // reach the screen unchanged.
  for (int i = 0; i < 4; ++i) m->vertices[i].normal = TVector(1, 1, 1, 1);  // white vertices
  TTexture* green = SolidTexture("green", 0xFF00C000u);
  TMaterial* plain = pMaterialMng->CreateMaterial("plain textured");
  plain->texture = green;
  m->surfaces[0].material = plain;
  m->Render(&world);
  EXPECT_EQ(device.scene.Rgb(4, 4), 0x00C000u);
  EXPECT_EQ(device.Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
  // A disabled stage ends the texture cascade, so nothing beyond stage 0 can change the pixel.
  EXPECT_EQ(device.Stage(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));

  // The same surface through a one-stage shader with another texture.
  TTexture* blue = SolidTexture("blue", 0xFF0000E0u);
  TShader* shader = pShaderMng->CreateShader("blue pass");
  // The stage is given no mode, so it works as a copy stage: texture times vertex colour, which
  // with white vertices is the plain blue.
  TShaderStage* stage = shader->AddStage();
  stage->texture = blue;
  TMaterial* shaded = pMaterialMng->CreateMaterial("shaded");
  // This material gets a shader and no texture of its own, so the blue pixel can only come through
  // the shader stage.
  shaded->shader = shader;
  m->surfaces[0].material = shaded;
  // Colour and depth are both cleared, so the pixel read next belongs to the second draw and the
  // first square's depth cannot get in its way.
  device.scene.Clear(0xFF000000u, 1.0f, 0);
  m->Render(&world);
  EXPECT_EQ(device.scene.Rgb(4, 4), 0x0000E0u);
  // Render leaves the shader reset after its last pass; -1 stands for no pass in progress.
  EXPECT_EQ(shader->currentPass, -1);
  // GetTexture adds a reference to a surface it returns. Null is expected here, so there is
  // nothing to release.
  IDirectDrawSurface7* bound = nullptr;
  device.scene.dev->GetTexture(1, &bound);
  EXPECT_EQ(bound, nullptr);  // stages 1 to 3 are cleared afterwards
  pMeshMng->DeleteMesh(m, 1);
  // The material and the stage are not deleted in this test, so their pointers are cleared before
  // the textures they point to are destroyed.
  plain->texture = nullptr, stage->texture = nullptr;
  pTextureMng->DestroyTexture("green");
  pTextureMng->DestroyTexture("blue");
}

// A device that transforms in hardware may keep the vertex buffer in its own memory. On the plain
// HAL device the processor does the transforming and reads the vertices, so the buffer is asked
// for in system memory.
TEST(DxMesh, BuffersFollowTheDeviceType) {
  struct Case {
    const GUID* type;
    DWORD caps;
  } cases[] = {{&IID_IDirect3DTnLHalDevice, 0}, {&IID_IDirect3DHALDevice, D3DVBCAPS_SYSTEMMEMORY}};
  for (const Case& c : cases) {
    // Created inside the loop so that each case has a device of its own type, gone again before
    // the next one starts.
    EngineDevice device(8, 8, *c.type);
    TDxMesh* m = Square("m", 2);
    // Both values go in before Prepare, which derives the vertex format from them: lighting asks
    // for normals in place of colours, and two coordinate sets give D3DFVF_TEX2.
    m->options->lighting = 1;
    m->uvSets = 2;
    m->Prepare();
    ASSERT_NE(m->vertexBuffer, nullptr);
    D3DVERTEXBUFFERDESC d{};
    // The structure's size has to be filled in before the call; the same descriptor is used again
    // for the second buffer.
    d.dwSize = sizeof d;
    m->vertexBuffer->GetVertexBufferDesc(&d);
    EXPECT_EQ(d.dwCaps & D3DVBCAPS_SYSTEMMEMORY, c.caps);
    EXPECT_EQ(d.dwFVF, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2);
    EXPECT_EQ(d.dwNumVertices, 4u);
    m->transformedBuffer->GetVertexBufferDesc(&d);
    // The second buffer takes the result of transforming and lighting: screen positions and
    // finished colours, with no normals left and the same two coordinate sets.
    EXPECT_EQ(d.dwFVF, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    pMeshMng->DeleteMesh(m, 1);
  }
}

// UploadVertices returns 2 while there is no vertex buffer, 3 when the number of positions differs
// from the mesh's vertices, and 0 once they are written. The first call breaks both conditions and
// gets 2, so the buffer is checked first.
TEST(DxMesh, UploadVerticesChecksTheCount) {
  EngineDevice device(8, 8);
  TDxMesh* m = Square("m", 2);
  TArray<TVector> positions;
  for (int i = 0; i < 3; ++i) positions.Add(TVector(9, 9, 9));
  EXPECT_EQ(m->UploadVertices(positions), 2);
  m->Prepare();
  EXPECT_EQ(m->UploadVertices(positions), 3);
  positions.Add(TVector(7, 8, 9));
  EXPECT_EQ(m->UploadVertices(positions), 0);
  void* data = nullptr;
  ASSERT_EQ(m->vertexBuffer->Lock(DDLOCK_WAIT, &data, nullptr), D3D_OK);
  // Square turns lighting off, so the buffer holds vertices that carry their colour, the layout of
  // D3DLVERTEX.
  const auto* v = static_cast<const D3DLVERTEX*>(data);
  EXPECT_EQ(v[3].x, 7.0f);
  EXPECT_EQ(v[3].z, 9.0f);
  EXPECT_EQ(v[3].tu, 0.0f);  // the rest of the vertex stays
  m->vertexBuffer->Unlock();
  pMeshMng->DeleteMesh(m, 1);
}

TEST(DxMeshMng, ListOperations) {
  const int before = pMeshMng->GetMeshCount();
  TMesh* a = pMeshMng->CreateMesh("Rock");
  TMesh* b = pMeshMng->CreateMesh("tree");
  TMesh* c = pMeshMng->CreateMesh("bush");
  EXPECT_EQ(pMeshMng->FindMesh("Rock"), a);
  EXPECT_EQ(pMeshMng->FindMesh("rock"), nullptr);  // case-sensitive
  // DeleteMesh returns the index the mesh had: a was added at index before. With 0 the mesh only
  // leaves the list and remains the caller's to delete.
  EXPECT_EQ(pMeshMng->DeleteMesh(a, 0), before);
  // The last mesh moves into the gap, so a, b, c becomes c, b. An index kept across a deletion may
  // therefore name another mesh.
  EXPECT_EQ(pMeshMng->GetMesh(before), c);
  EXPECT_EQ(pMeshMng->DeleteMesh(a, 0), -1);
  delete a;  // a mesh not listed destroys cleanly
  b->flags |= kMeshDrawn;
  TMeshInstance* inst = pMeshMng->CreateMeshInstance(b);
  // Puts the instance in a used state, without a mesh to draw and marked as reached, so that the
  // reset by NewFrame can be seen.
  inst->drawMesh = nullptr;
  inst->flags |= kInstanceReached;
  pMeshMng->NewFrame();
  EXPECT_EQ(b->flags & kMeshDrawn, 0);
  EXPECT_EQ(inst->drawMesh, b);
  EXPECT_EQ(inst->flags & kInstanceReached, 0);
  // The instance held the only owner of b: releasing it destroys b, which leaves the list.
  pMeshMng->DeleteMeshInstance(inst, 1);
  EXPECT_EQ(pMeshMng->GetMeshCount(), before + 1);
  // A mesh deleted directly takes itself out of the manager's list, so no dangling entry is left
  // behind.
  delete c;
  EXPECT_EQ(pMeshMng->GetMeshCount(), before);
}

TEST(DxMaterial, ApplySetsMaterialAndBlending) {
  EngineDevice device(8, 8);
  TMaterial* m = pMaterialMng->CreateMaterial("Stone");
  // Material names are compared without regard to case, and asking for a name that exists returns
  // the existing material.
  EXPECT_EQ(pMaterialMng->CreateMaterial("STONE"), m);
  EXPECT_EQ(pMaterialMng->FindMaterial("stone"), m);
  // These diffuse values do not reach the device: Apply sends full white with alpha 1, while
  // ambient and power are passed on as they are.
  m->diffuse[0] = m->diffuse[1] = m->diffuse[2] = 0.0f, m->diffuse[3] = 0.5f;
  m->ambient[1] = 0.25f;
  m->power = 3.0f;
  EXPECT_EQ(pMaterialMng->ActivateMaterial("stone"), 0);
  D3DMATERIAL7 got{};
  device.scene.dev->GetMaterial(&got);
  EXPECT_EQ(got.diffuse.r, 1.0f);
  EXPECT_EQ(got.diffuse.a, 1.0f);
  EXPECT_EQ(got.ambient.g, 0.25f);
  EXPECT_EQ(got.power, 3.0f);
  // The diffuse alpha of 0.5 has no say in blending; the alpha member alone switches it, as the
  // second Apply shows.
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
  m->alpha = 1;
  m->Apply(1, 0);
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_SRCBLEND), DWORD(D3DBLEND_SRCALPHA));
  EXPECT_EQ(device.State(D3DRENDERSTATE_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));
  EXPECT_EQ(pMaterialMng->ActivateMaterial("none"), kDxNothing);
}

TEST(DxShaderStage, ModesSetTheirOperations) {
  struct Case {
    int mode;
    int colourOp, colourArg2, alphaOp;
  } cases[] = {{1, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_DISABLE},
               {2, D3DTOP_ADD, D3DTA_CURRENT, D3DTOP_DISABLE},
               {3, D3DTOP_ADDSIGNED, D3DTA_CURRENT, D3DTOP_DISABLE},
               {4, D3DTOP_SUBTRACT, D3DTA_CURRENT, D3DTOP_DISABLE},
               {5, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTOP_DISABLE},
               {6, D3DTOP_BLENDTEXTUREALPHA, D3DTA_CURRENT, D3DTOP_SELECTARG1},
               {7, D3DTOP_BLENDCURRENTALPHA, D3DTA_CURRENT, D3DTOP_SELECTARG1},
               {8, D3DTOP_BLENDFACTORALPHA, D3DTA_CURRENT, D3DTOP_SELECTARG1}};
  // No device is needed, because SetMode only stores numbers that BeginPass later sends. One stage
  // serves all the cases, so a mode that failed to overwrite an earlier mode's value would show
  // up.
  TDxShaderStage s;
  for (const Case& c : cases) {
    s.SetMode(c.mode);
    EXPECT_EQ(s.colourOp, c.colourOp) << c.mode;
    EXPECT_EQ(s.colourArg1, int(D3DTA_TEXTURE));
    EXPECT_EQ(s.colourArg2, c.colourArg2) << c.mode;
    EXPECT_EQ(s.alphaOp, c.alphaOp) << c.mode;
    EXPECT_EQ(s.alphaArg1, int(D3DTA_TEXTURE));
    EXPECT_EQ(s.alphaArg2, int(D3DTA_DIFFUSE));
  }
}

// With one stage per pass, pass n draws shader stage n on device stage 0. The first pass of a copy
// stage is opaque and the later ones blend over it.
TEST(DxShader, PassesSetStageStates) {
  EngineDevice device(8, 8);
  TShader* sh = pShaderMng->CreateShader("water");
  TShader* twin = pShaderMng->CreateShader("water");
  // Unlike materials, shaders may share a name: CreateShader makes a new one each time, and
  // FindShader returns the first, matching case.
  EXPECT_NE(sh, twin);  // no search
  EXPECT_EQ(pShaderMng->FindShader("water"), sh);
  EXPECT_EQ(pShaderMng->FindShader("Water"), nullptr);
  EXPECT_EQ(sh->GetPassCount(), 0);
  TShaderStage* copy = sh->AddStage();
  TShaderStage* add = sh->AddStage();
  add->SetMode(smAdd);
  add->coordinateSet = 1;
  add->factor = 0x7F000000u;
  add->maxMipLevel = 2;
  sh->AddStage()->SetMode(smBumpMap);
  EXPECT_EQ(sh->GetPassCount(), 3);
  EXPECT_EQ(copy->colourOp, int(D3DTOP_MODULATE));  // a stage never given a mode draws as copy

  // SetShader returns 0 when it has set the pass and 1 when that pass is already current, in which
  // case the caller can keep the states it has.
  EXPECT_EQ(pShaderMng->SetShader(sh, 0), 0);
  EXPECT_EQ(pShaderMng->SetShader(sh, 0), 1);  // already current
  EXPECT_EQ(device.Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE));
  EXPECT_EQ(device.Stage(0, D3DTSS_COLORARG2), DWORD(D3DTA_DIFFUSE));
  EXPECT_EQ(device.Stage(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);  // first pass of a copy stage
  pShaderMng->ResetShader(sh, 0);
  EXPECT_EQ(sh->currentPass, -1);

  // Pass 1 takes the second shader stage, whose values appear on device stage 0, not 1. The factor
  // is a render state shared by the whole device, so it must be sent with the pass that uses it.
  sh->BeginPass(1);
  EXPECT_EQ(device.State(D3DRENDERSTATE_TEXTUREFACTOR), 0x7F000000u);
  EXPECT_EQ(device.Stage(0, D3DTSS_COLOROP), DWORD(D3DTOP_ADD));
  EXPECT_EQ(device.Stage(0, D3DTSS_COLORARG2), DWORD(D3DTA_CURRENT));
  EXPECT_EQ(device.Stage(0, D3DTSS_TEXCOORDINDEX), 1u);
  EXPECT_EQ(device.Stage(0, D3DTSS_MAXMIPLEVEL), 2u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_DESTBLEND), DWORD(D3DBLEND_INVSRCALPHA));

  sh->BeginPass(2);
  // The second bump stage passes the colour of argument 2 through and works on alpha. The
  // texture's alpha enters complemented, so 0.6 counts as 0.4, and ADDSIGNED subtracts one half
  // from the sum.
  EXPECT_EQ(device.Stage(1, D3DTSS_COLOROP), DWORD(D3DTOP_SELECTARG2));
  EXPECT_EQ(device.Stage(1, D3DTSS_ALPHAOP), DWORD(D3DTOP_ADDSIGNED));
  EXPECT_EQ(device.Stage(1, D3DTSS_ALPHAARG1), DWORD(D3DTA_TEXTURE | D3DTA_COMPLEMENT));
  EXPECT_EQ(device.Stage(1, D3DTSS_TEXCOORDINDEX), 1u);
  EXPECT_EQ(device.Stage(2, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));  // after both bump stages
  EXPECT_EQ(device.Stage(0, D3DTSS_ALPHAOP), DWORD(D3DTOP_SELECTARG1));
  EXPECT_EQ(device.State(D3DRENDERSTATE_ALPHABLENDENABLE), 1u);  // pass 2 blends
  pShaderMng->stagesPerPass = 2;
  // The number of passes is rounded up: three stages at two per pass need 2.
  EXPECT_EQ(sh->GetPassCount(), 2);
  // The setting belongs to the shared manager, so it is put back for the tests that follow.
  pShaderMng->stagesPerPass = 1;
}

TEST(DxCamera, ProjectionMatrix) {
  TCamera* cam = pCameraMng->CreateCamera();
  const float fov = 1.0f;
  cam->SetProjection(fov, 0.75f, 1.0f, 101.0f);
  // c is the cotangent of half the angle and q is far / (far - near), here 101 / 100 = 1.01. Depth
  // 1 maps to (1.01 - 1.01) / 1 = 0 and depth 101 to (102.01 - 1.01) / 101 = 1.
  const float c = std::cos(fov / 2) / std::sin(fov / 2), q = 101.0f / 100.0f;
  const float expected[16] = {0.75f * c, 0, 0, 0, 0, c, 0, 0, 0, 0, q, 1, 0, 0, -q, 0};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(cam->projection.m[i], expected[i]) << i;
  // Equal planes would divide by far - near = 0, so the matrix of the previous call is kept, angle
  // and aspect included.
  cam->SetProjection(0.5f, 1.0f, 5.0f, 5.0f);  // near = far: stored, not rebuilt
  EXPECT_EQ(cam->nearPlane, 5.0f);
  EXPECT_FLOAT_EQ(cam->projection.m[0], 0.75f * c);
  pCameraMng->DeleteCamera(cam, 1);
}

TEST(DxCamera, ManagerKeepsItsListAndTheActiveCamera) {
  const int before = pCameraMng->GetCameraCount();
  TCamera* a = pCameraMng->CreateCamera();
  TCamera* b = pCameraMng->CreateCamera();
  // A camera is found by the name of the frame it hangs on, so one without a frame cannot be
  // found.
  EXPECT_EQ(pCameraMng->FindCamera("a"), nullptr);  // no frame yet
  TFrame* frame = pFrameMng->CreateFrame("Cam1");
  pFrameMng->root->AddChild(frame);
  frame->AddObject(b);
  // The first argument matches without regard to case, the second exactly.
  EXPECT_EQ(pCameraMng->FindCamera("CAM1"), b);
  EXPECT_EQ(pCameraMng->FindCamera(nullptr, "Cam1"), b);
  EXPECT_EQ(pCameraMng->FindCamera(nullptr, "cam1"), nullptr);

  EngineDevice device(8, 8);
  TMatrix place(1.0f);
  // Row 3 holds the translation, so this places the frame at x = 5.
  place.at(3, 0) = 5.0f;
  frame->SetMatrix(nullptr, place);
  // The camera is applied from its frame's world matrix, so the tree has to be updated after
  // SetMatrix and before ApplyCamera.
  pFrameMng->root->UpdateWorld();
  pCameraMng->SetActiveCamera(b);
  b->SetProjection(1.0f, 1.0f, 1.0f, 10.0f);
  pCameraMng->ApplyCamera();
  D3DMATRIX view{}, projection{};
  device.scene.dev->GetTransform(D3DTRANSFORMSTATE_VIEW, &view);
  device.scene.dev->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
  // The view matrix is the inverse of the camera's placement: a camera at x = 5 shifts the world
  // by -5.
  EXPECT_FLOAT_EQ(view._41, -5.0f);
  EXPECT_FLOAT_EQ(projection._11, b->projection.m[0]);

  delete a;  // leaves the list by itself
  EXPECT_EQ(pCameraMng->GetCameraCount(), before + 1);
  // Passing 0 takes the camera off the list but leaves the object alive on its frame, so the
  // active pointer has to be cleared here and not by the destructor.
  pCameraMng->DeleteCamera(b, 0);
  EXPECT_EQ(pCameraMng->activeCamera, nullptr);  // never drawn from after removal
  pCameraMng->ApplyCamera();                     // no active camera: nothing happens
  pFrameMng->DeleteFrame(frame, 1);
  // b was already unlisted above, so deleting its frame must not lower the count a second time.
  EXPECT_EQ(pCameraMng->GetCameraCount(), before);
}

TEST(DxLight, AmbientAndSlots) {
  EngineDevice device(8, 8);
  auto* lights = static_cast<TDxLightMng*>(pLightMng);
  EXPECT_EQ(lights->AmbientColour(), 0x00333333u);
  // With no light activated, ApplyLights still turns lighting on and sets the ambient colour, so
  // lit meshes are not left black.
  EXPECT_EQ(pLightMng->ResetLights(), 0);
  EXPECT_EQ(pLightMng->ApplyLights(), 0);
  EXPECT_EQ(device.State(D3DRENDERSTATE_AMBIENT), 0x00333333u);
  EXPECT_EQ(device.State(D3DRENDERSTATE_LIGHTING), 1u);
  EXPECT_EQ(lights->enabledCount, 0);

  TLight* loose = pLightMng->CreateLight();
  TLight* sun = pLightMng->CreateLight();
  TFrame* frame = pFrameMng->CreateFrame("Sun");
  pFrameMng->root->AddChild(frame);
  frame->AddObject(sun);
  pFrameMng->root->UpdateWorld();
  EXPECT_EQ(pLightMng->FindLight("sun"), sun);
  // A light takes its position and direction from its frame; without one it is refused with 2, the
  // code ActivateLight also returns for null.
  EXPECT_EQ(loose->SetToDevice(0), 2);
  EXPECT_EQ(pLightMng->ActivateLight(nullptr), 2);
  sun->type = ltSpot;
  // A range of 0 means unlimited and reaches the device as 1.8446743e19, the square root of the
  // largest float and the greatest range Direct3D 7 accepts.
  sun->range = 0.0f;
  // The order matters: reset empties the slots, activation fills them from 0 upwards, and
  // ApplyLights counts what is enabled.
  pLightMng->ResetLights();
  pLightMng->ActivateLight(sun);
  pLightMng->ApplyLights();
  EXPECT_EQ(lights->enabledCount, 1);
  D3DLIGHT7 got{};
  device.scene.dev->GetLight(0, &got);
  EXPECT_EQ(got.dltType, D3DLIGHT_SPOT);
  EXPECT_FLOAT_EQ(got.dvTheta, sun->innerCone);
  EXPECT_FLOAT_EQ(got.dvRange, 1.8446743e19f);
  // The light shines along its frame's z axis, which points to 0, 0, 1 as long as the frame is not
  // rotated.
  EXPECT_FLOAT_EQ(got.dvDirection.z, 1.0f);
  BOOL on = FALSE;
  device.scene.dev->GetLightEnable(0, &on);
  EXPECT_TRUE(on);
  // ResetLights switches the device slots off at once, without waiting for the next ApplyLights.
  pLightMng->ResetLights();
  device.scene.dev->GetLightEnable(0, &on);
  EXPECT_FALSE(on);
  pLightMng->DeleteLight(loose, 1);
  pFrameMng->DeleteFrame(frame, 1);
  EXPECT_EQ(pLightMng->FindLight("sun"), nullptr);
}

}  // namespace
