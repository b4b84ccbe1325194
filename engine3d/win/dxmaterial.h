// Direct3D materials and multi-stage shaders with their managers behind pMaterialMng and
// pShaderMng: a material becomes a Direct3D material and blend state, a shader stage's mode its
// texture-stage states, and a shader's stages are drawn in passes.
#pragma once

#include <cstdint>

#include "engine3d/model/texture.h"

// Stage modes as the shader files name them: 1 "copy", 2 "add", 4 "sub", 5 "mul", 6 "alpha",
// 8 "alphafactor", 9 "bumpmap"; 3 (add signed) and 7 (blend by the current alpha) have no word.
enum TShaderMode : int32_t {
  smCopy = 1,
  smAdd = 2,
  smAddSigned = 3,
  smSub = 4,
  smMul = 5,
  smAlpha = 6,
  smCurrentAlpha = 7,
  smAlphaFactor = 8,
  smBumpMap = 9,
};

class TDxMaterial final : public TMaterial {
 public:
  // Sets the material (a black diffuse draws white) and, with useTexture, its texture on stage.
  int Apply(int useTexture, int stage) override;
};

class TDxMaterialMng final : public TMaterialManager {
 public:
  TDxMaterialMng() = default;
  ~TDxMaterialMng();
  TMaterial* CreateMaterial(const char* name) override;
  TMaterial* FindMaterial(const char* name) override;
  int GetMaterialCount() override { return materials.count; }
  TMaterial* GetMaterial(int index) override { return materials[index]; }
  int ActivateMaterial(const char* name) override;

  TArray<TMaterial*> materials;
};

class TDxShaderStage final : public TShaderStage {
 public:
  // A stage whose mode was never set draws as "copy".
  TDxShaderStage() { SetMode(smCopy); }
  void SetMode(int stageMode) override;
};

class TDxShader final : public TShader {
 public:
  TDxShader() = default;
  TDxShader(const TDxShader&) = delete;
  TDxShader& operator=(const TDxShader&) = delete;
  ~TDxShader();  // releases the stages
  TShaderStage* AddStage() override;
  int GetPassCount() override;
  int BeginPass(int pass) override;
  int EndPass(int pass) override;
  int GetStageCount() override { return stages.count; }
  TShaderStage* GetStage(int index) override { return stages[index]; }

  TArray<TDxShaderStage*> stages;
};

class TDxShaderMng final : public TShaderManager {
 public:
  TDxShaderMng() = default;
  ~TDxShaderMng();
  TShader* CreateShader(const char* name) override;
  TShader* FindShader(const char* name) override;  // case-sensitive
  TShader* GetShader(int index) override { return shaders[index]; }
  int GetShaderCount() override { return shaders.count; }
  int SetShader(TShader* shader, int pass) override;
  int ResetShader(TShader* shader, int pass) override;

  TArray<TShader*> shaders;
  TShader* currentShader = nullptr;
};

TDxMaterialMng* DxMaterialMng();
TDxShaderMng* DxShaderMng();
