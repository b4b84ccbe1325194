// Direct3D materials and shaders.
#include "engine3d/win/dxmaterial.h"

#include <strings.h>

#include <cstring>

#include "engine3d/model/listops.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxvalues.h"
#include "engine3d/win/named_lists.h"

namespace {
__attribute__((init_priority(2013))) TDxMaterialMng aMaterialMng;
// Constructed after the material manager and therefore destroyed before it.
__attribute__((init_priority(2016))) TDxShaderMng aShaderMng;

// Weights the new colour by its alpha. With INVSRCALPHA as destination, an alpha of 0.25 keeps
// three quarters of what is already drawn.
void SetAlphaBlend(IDirect3DDevice7* dev, DWORD destination) {
  dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, destination);
  dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
}

// Shaders and shader stages have no virtual destructor of their own slot: the managers and the
// shader destroy them as their concrete classes.
template <class Concrete, class Base>
void ReleaseAs(TArray<Base*>& list) {
  // The count drops before the item is destroyed, so the list never holds a dead entry. Items go
  // last to first.
  while (list.count > 0) {
    auto* item = static_cast<Concrete*>(list[--list.count]);
    ReleaseOwnedItem(item);
  }
  list.Free();
}

}  // namespace

TMaterialManager* const pMaterialMng = &aMaterialMng;
TShaderManager* const pShaderMng = &aShaderMng;
TDxMaterialMng* DxMaterialMng() { return &aMaterialMng; }
TDxShaderMng* DxShaderMng() { return &aShaderMng; }

// ---- materials ----------------------------------------------------------------------------

int TDxMaterial::Apply(int useTexture, int stage) {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return kDxNothing;
  D3DMATERIAL7 m{};
  m.diffuse = ToD3DColour(diffuse);
  // The test ignores alpha, yet the replacement sets it too: (0, 0, 0, 0.5) becomes opaque white.
  if (diffuse[0] == 0.0f && diffuse[1] == 0.0f && diffuse[2] == 0.0f) m.diffuse = D3DCOLORVALUE{1, 1, 1, 1};
  m.ambient = ToD3DColour(ambient), m.specular = ToD3DColour(specular), m.emissive = ToD3DColour(emissive);
  m.power = power;
  dev->SetMaterial(&m);
  if (useTexture && texture) {
    texture->Activate(stage);
    // With a texture, blending is switched on here only for alphaKind 0. Otherwise the blend
    // states stay as Activate left them.
    if (alpha && texture->alphaKind == 0) SetAlphaBlend(dev, D3DBLEND_INVSRCALPHA);
  } else {
    // Device states persist between draws, so the previous texture must be unbound and blending
    // set either way.
    dev->SetTexture(0, nullptr);
    if (alpha)
      SetAlphaBlend(dev, D3DBLEND_INVSRCALPHA);
    else
      dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
  }
  return 0;
}

TDxMaterialMng::~TDxMaterialMng() { ReleaseAs<TDxMaterial>(materials); }

TMaterial* TDxMaterialMng::CreateMaterial(const char* name) {
  // The name acts as a key: asking twice gives the same material, with the settings it already
  // has.
  if (TMaterial* known = FindMaterial(name)) return known;
  auto* m = new TDxMaterial;
  m->SetName(name);
  materials.Add(m);
  return m;
}

TMaterial* TDxMaterialMng::FindMaterial(const char* name) { return FindNamed(materials, name, true); }

int TDxMaterialMng::ActivateMaterial(const char* name) {
  TMaterial* m = FindMaterial(name);
  if (!m) return kDxNothing;
  // The result of Apply is dropped, so 0 means that the name was found, even when there is no
  // device yet.
  m->Apply(1, 0);
  return 0;
}

// ---- shader stages ------------------------------------------------------------------------

void TDxShaderStage::SetMode(int stageMode) {
  mode = stageMode;
  // The arguments are reset before the switch so that nothing of the former mode remains. Going
  // from copy to add, for example, puts colourArg2 back from DIFFUSE to CURRENT.
  colourArg1 = D3DTA_TEXTURE, colourArg2 = D3DTA_CURRENT;
  alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_DIFFUSE;
  alphaOp = D3DTOP_DISABLE;
  switch (stageMode) {
    case smCopy: colourOp = D3DTOP_MODULATE, colourArg2 = D3DTA_DIFFUSE; break;
    case smAdd: colourOp = D3DTOP_ADD; break;
    // Signed add subtracts a half: 0.75 and 0.5 give 0.75, where the plain add would clamp 1.25 to
    // 1.
    case smAddSigned: colourOp = D3DTOP_ADDSIGNED; break;
    // The order of the arguments matters here: the result is the texture minus the colour so far.
    case smSub: colourOp = D3DTOP_SUBTRACT; break;
    case smMul: colourOp = D3DTOP_MODULATE; break;
    // The texture's alpha weights the texture against the colour so far, and SELECTARG1 passes
    // that alpha on.
    case smAlpha: colourOp = D3DTOP_BLENDTEXTUREALPHA, alphaOp = D3DTOP_SELECTARG1; break;
    case smCurrentAlpha: colourOp = D3DTOP_BLENDCURRENTALPHA, alphaOp = D3DTOP_SELECTARG1; break;
    // The weight is the alpha of the texture factor, which BeginPass sets from the stage's factor.
    case smAlphaFactor: colourOp = D3DTOP_BLENDFACTORALPHA, alphaOp = D3DTOP_SELECTARG1; break;
    default: break;  // the bump map has its own fixed states
  }
}

// ---- shaders ------------------------------------------------------------------------------

TDxShader::~TDxShader() { ReleaseAs<TDxShaderStage>(stages); }

TShaderStage* TDxShader::AddStage() {
  auto* s = new TDxShaderStage;
  stages.Add(s);
  return s;
}

int TDxShader::GetPassCount() {
  // At least one stage per pass, so the division below cannot be by zero.
  const int per = pShaderMng->stagesPerPass > 0 ? pShaderMng->stagesPerPass : 1;
  // Rounds up: 5 stages at 2 per pass give (5 + 1) / 2 = 3 passes, the last with one stage.
  return stages.count == 0 ? 0 : (stages.count + per - 1) / per;
}

int TDxShader::BeginPass(int pass) {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return kDxNothing;
  // SetShader compares this to see whether the pass is already set up.
  currentPass = pass;
  const int per = pShaderMng->stagesPerPass > 0 ? pShaderMng->stagesPerPass : 1;
  DWORD j = 0, next = 0;  // next: the first texture stage this pass leaves unused
  // With 2 per pass and 5 stages, pass 1 takes stages 2 and 3, and pass 2 takes stage 4 alone.
  // Texture stages start from 0 again in each pass.
  for (; static_cast<int>(j) < per && pass * per + static_cast<int>(j) < stages.count; ++j) {
    const TDxShaderStage& s = *stages[pass * per + static_cast<int>(j)];
    if (s.mode == smBumpMap) {
      dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
      dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
      dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
      // Stage 1 leaves the colour alone and works on alpha only: the alpha so far plus the
      // inverted texture alpha, minus a half. Equal alphas give 0.5; 0.8 against 0.6 gives 0.8 +
      // 0.4 - 0.5 = 0.7.
      dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
      dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
      dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_ADDSIGNED);
      dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT);
      dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
      // The same texture goes on both stages; the difference comes from their two coordinate sets,
      // 0 and 1.
      if (s.texture) s.texture->Activate(0), s.texture->Activate(1);
      dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
      dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO);
      dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
      next = next > 2 ? next : 2;  // the bump map uses stages 0 and 1
      continue;
    }
    // The texture factor belongs to the whole device, not to one texture stage.
    dev->SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, s.factor);
    dev->SetTextureStageState(j, D3DTSS_TEXCOORDINDEX, static_cast<DWORD>(s.coordinateSet));
    // The call takes a DWORD but reads it as a float, so the bit pattern is passed: 1.0 goes in as
    // 0x3F800000. A numeric cast would give a wrong bias.
    dev->SetTextureStageState(j, D3DTSS_MIPMAPLODBIAS, FloatBits(s.mipBias));
    dev->SetTextureStageState(j, D3DTSS_MAXMIPLEVEL, static_cast<DWORD>(s.maxMipLevel));
    dev->SetTextureStageState(j, D3DTSS_COLOROP, static_cast<DWORD>(s.colourOp));
    dev->SetTextureStageState(j, D3DTSS_COLORARG1, static_cast<DWORD>(s.colourArg1));
    dev->SetTextureStageState(j, D3DTSS_COLORARG2, static_cast<DWORD>(s.colourArg2));
    dev->SetTextureStageState(j, D3DTSS_ALPHAOP, static_cast<DWORD>(s.alphaOp));
    dev->SetTextureStageState(j, D3DTSS_ALPHAARG1, static_cast<DWORD>(s.alphaArg1));
    dev->SetTextureStageState(j, D3DTSS_ALPHAARG2, static_cast<DWORD>(s.alphaArg2));
    if (s.texture) s.texture->Activate(static_cast<int>(j));
    next = next > j + 1 ? next : j + 1;
  }
  // A first pass that starts with copy is drawn opaque; other passes are blended over what is
  // already there.
  if (pass == 0 && stages.count > 0 && stages[0]->mode == smCopy)
    dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
  else
    SetAlphaBlend(dev, D3DBLEND_INVSRCALPHA);
  // Direct3D stops at the first stage whose colour operation is disabled, so switching off this
  // one cuts off leftovers in all later stages. When every stage is in use there is none to switch
  // off.
  if (next < D3DMAX_TEXTURESTAGES) {
    dev->SetTextureStageState(next, D3DTSS_COLOROP, D3DTOP_DISABLE);
    dev->SetTextureStageState(next, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  }
  return 0;
}

int TDxShader::EndPass(int) {
  // No pass is -1, so the next SetShader cannot mistake this shader for one that is still set up.
  currentPass = -1;
  return 0;
}

TDxShaderMng::~TDxShaderMng() { ReleaseAs<TDxShader>(shaders); }

TShader* TDxShaderMng::CreateShader(const char* name) {
  // Unlike CreateMaterial this does not look for the name first, so a repeated name adds a second
  // shader.
  auto* s = new TDxShader;
  CopyName(s->name, sizeof s->name, name);
  shaders.Add(s);
  return s;
}

TShader* TDxShaderMng::FindShader(const char* name) { return FindNamed(shaders, name, false); }

int TDxShaderMng::SetShader(TShader* shader, int pass) {
  // Returns 1 when the shader is already in this pass, which saves setting all its states again.
  // This relies on whoever changes the stage states also ending the pass, as TDxMesh::Render does.
  if (shader == currentShader && shader && pass == shader->currentPass) return 1;
  currentShader = shader;
  if (shader) shader->BeginPass(pass);
  return 0;
}

int TDxShaderMng::ResetShader(TShader* shader, int pass) {
  // currentShader stays as it is; the pass number reset by EndPass is what makes the next
  // SetShader begin again.
  if (shader) shader->EndPass(pass);
  return 0;
}
