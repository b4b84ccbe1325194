// Abstract textures, materials and shaders with their managers. The texture manager's own
// operations (find, restore, invalidate, destroy) are implemented here; creation and the device
// work belong to the Direct3D classes.
#pragma once

#include <cstdint>

#include "engine3d/globals/tarray.h"

class TDeviceSurface;

class TTexture {
 public:
  TTexture() = default;
  TTexture(const TTexture&) = default;
  TTexture& operator=(const TTexture&) = default;
  virtual ~TTexture() = default;
  virtual int Load() = 0;        // reads the image once (and the next texture's)
  virtual int Unload() = 0;      // frees the image kept in memory
  virtual int Restore() = 0;     // creates the device surface from the loaded image
  virtual int Invalidate() = 0;  // releases the device surface
  virtual int Activate(int stage) = 0;

  void SetName(const char* text);

  int32_t word = 0;
  int32_t loaded = 0;
  char name[64] = {};
  int32_t alphaKind = 0;  // nonzero: the texture carries transparency
  int32_t width = 1, height = 1;
  int32_t bitsPerPixel = 32;
  int32_t mipLevels = 0;
  TTexture* nextTexture = nullptr;  // loaded together with this one
  TDeviceSurface* surface = nullptr;
};

class TTextureManager {
 public:
  TTextureManager() = default;
  TTextureManager(const TTextureManager&) = default;
  TTextureManager& operator=(const TTextureManager&) = default;

  // First texture of that name, compared without regard to case; null when none.
  virtual TTexture* Find(const char* name);
  virtual int GetTextureCount();
  virtual TTexture* GetTexture(int index);
  virtual int Activate(const char* name, int stage);  // 1 when not found
  virtual int Restore(const char* name);              // the texture's answer; 1 when not found
  virtual int RestoreAll();
  virtual int Invalidate(const char* name);  // 1 when not found
  virtual int InvalidateAll();               // releases every texture's device surface
  virtual int DestroyTexture(const char* name);
  // stage: the texture stage the texture's surface is made for.
  virtual TTexture* CreateTexture(const char* name, int stage, int creationFlags) = 0;
  virtual TTexture* NewTexture(const char* name, int w, int h, int stage, int creationFlags) = 0;

  TArray<TTexture*> textures;

 protected:
  ~TTextureManager() = default;
};

class TShader;

class TMaterial {
 public:
  TMaterial() = default;
  TMaterial(const TMaterial&) = default;
  TMaterial& operator=(const TMaterial&) = default;
  virtual ~TMaterial() = default;
  virtual int Apply(int flag, int value) = 0;

  void SetName(const char* text);

  char name[64] = {};
  uint8_t alpha = 0;  // nonzero: blends by its alpha
  float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float emissive[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float power = 0.0f;
  int32_t word = 0;
  TTexture* texture = nullptr;
  TShader* shader = nullptr;
};

class TMaterialManager {
 public:
  TMaterialManager() = default;
  TMaterialManager(const TMaterialManager&) = default;
  TMaterialManager& operator=(const TMaterialManager&) = default;
  virtual TMaterial* CreateMaterial(const char* name) = 0;  // the existing one of that name, else a new one
  virtual TMaterial* FindMaterial(const char* name) = 0;    // without regard to case
  virtual int GetMaterialCount() = 0;
  virtual TMaterial* GetMaterial(int index) = 0;
  virtual int ActivateMaterial(const char* name) = 0;  // nonzero when there is none

 protected:
  ~TMaterialManager() = default;
};

// One texture stage of a shader.
class TShaderStage {
 public:
  TShaderStage() = default;
  TShaderStage(const TShaderStage&) = default;
  TShaderStage& operator=(const TShaderStage&) = default;
  virtual void SetMode(int mode) = 0;

  int32_t reserved = 0;
  int32_t coordinateSet = 0;
  int32_t mode = 1;
  int32_t colourArg1 = 0, colourArg2 = 0, colourOp = 0;
  int32_t alphaArg1 = 0, alphaArg2 = 0, alphaOp = 0;
  uint32_t factor = 0;
  float coordinateScale = 0.0f;  // nonzero: the mesh makes a coordinate set scaled by it
  int32_t maxMipLevel = 0;
  float mipBias = 0.0f;
  TTexture* texture = nullptr;

 protected:
  ~TShaderStage() = default;
};

class TShader {
 public:
  TShader() = default;
  TShader(const TShader&) = default;
  TShader& operator=(const TShader&) = default;
  virtual TShaderStage* AddStage() = 0;
  virtual int GetPassCount() = 0;
  virtual int BeginPass(int pass) = 0;
  virtual int EndPass(int pass) = 0;
  virtual int GetStageCount() = 0;
  virtual TShaderStage* GetStage(int index) = 0;

  char name[32] = {};
  int32_t currentPass = -1;

 protected:
  ~TShader() = default;
};

class TShaderManager {
 public:
  TShaderManager() = default;
  TShaderManager(const TShaderManager&) = default;
  TShaderManager& operator=(const TShaderManager&) = default;
  virtual TShader* CreateShader(const char* name) = 0;
  virtual TShader* FindShader(const char* name) = 0;
  virtual TShader* GetShader(int index) = 0;
  virtual int GetShaderCount() = 0;
  // 1 when that shader and pass are current already; else makes them current, begins the pass, 0.
  virtual int SetShader(TShader* shader, int pass) = 0;
  virtual int ResetShader(TShader* shader, int pass) = 0;

  int32_t word = 0;
  int32_t stagesPerPass = 1;

 protected:
  ~TShaderManager() = default;
};

// Copies at most size - 1 characters and clears the rest of the field.
void CopyName(char* field, int size, const char* text);

// Defined with their Direct3D classes.
extern TTextureManager* const pTextureMng;
extern TMaterialManager* const pMaterialMng;
extern TShaderManager* const pShaderMng;
