// The loader behind pLoader: model files ("modelPCK"), scene files ("modelSCE"), animation files
// ("ANI0") and shader text files (".shd"), and the library of loaded models under the frame
// "$library".
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"
#include "engine3d/model/frame.h"

class TShader;

// Engine dynamics records the loader fills and hands on.
struct TLoadedJoint {
  char name[17] = {};
  int32_t parent = -1;
  int32_t word = 0;
  TMatrix first = TMatrix(1.0f);
  TMatrix second = TMatrix(1.0f);
};

struct TLoadedMorph {
  char name[65] = {};
  std::vector<TVector> targets;
  std::vector<TVector> second;
};

struct TAnimationKey {
  uint8_t bytes[6];
};
static_assert(sizeof(TAnimationKey) == 6, "animation keys are 6 bytes");

struct TLoadedAnimationJoint {
  char name[17] = {};
  int32_t next = -1;
};

struct TLoadedAnimation {
  char name[17] = {};
  int32_t firstWord = 0;
  float framesPerSecond = 60.0f;
  int32_t rootJoint = -1;
  int32_t words[2] = {0, 0};
  std::vector<TLoadedAnimationJoint> joints;
  std::vector<TVector> rootPositions;  // one per frame
  std::vector<TVector> rootMotions;    // one per frame
  std::vector<TAnimationKey> keys;     // frame after frame, one key per joint
  int FrameCount() const { return static_cast<int>(rootPositions.size()); }
};

// What the loader asks of the engine dynamics (skeletons, morph targets, collision, animation
// data). Without one set, skeleton, morph and animation records are read and checked, then
// dropped, and no collision instances are made.
class TLoaderDynamics {
 public:
  virtual void AddSkeleton(TFrame* frame, const std::vector<TLoadedJoint>& joints) = 0;
  virtual void AddMeshMorphing(TLoadedMorph& morph) = 0;
  virtual void AddAnimation(TLoadedAnimation& animation) = 0;
  virtual int HasMeshCollision(TFrame* frame) = 0;
  virtual void CreateMeshCollision(TFrame* frame, int flags) = 0;

 protected:
  ~TLoaderDynamics() = default;
};

extern TLoaderDynamics* pLoaderDynamics;

// Result codes of the readers.
inline constexpr int kLoadOk = 0;
inline constexpr int kLoadCannotOpen = 1;
inline constexpr int kLoadBadFormat = 2;  // wrong magic, unknown MAS0 entry, damaged or cut-short file

// The most bytes a loaded file may have.
inline constexpr int64_t kLoaderMaxFileSize = 512ll * 1024 * 1024;

class TLoader {
 public:
  TLoader();
  TLoader(const TLoader&) = default;
  TLoader& operator=(const TLoader& other) {
    library = other.library;
    return *this;
  }

  int LoadModel(const char* file, TFrame* frame);
  void LoadLibrary(const char* file, char* name);
  int AddToFrame(char* name, TFrame* frame);
  void AddToCollision(TFrame* frame);

  int LoadScene(const char* file, TFrame* frame);
  int LoadAnimation(const char* name);
  // Reads an animation file held in memory into a; path only names it in the log. kLoadOk or
  // kLoadBadFormat.
  static int ReadAnimation(const uint8_t* data, int64_t size, const char* path, TLoadedAnimation& a);
  int LoadShader(const char* file, TShader* shader);

  TFrame* library = nullptr;
};

extern TLoader* const pLoader;

extern char MODELSDIR[64];
extern char MODELSEXT[8];
extern char SCENESDIR[64];
extern char SCENESEXT[8];
extern char ANIMATIONSDIR[64];
extern char ANIMATIONSEXT[8];

// The object a scene placement names: the name without its first two characters, cut before
// the first "_" after them. xxtable_03 names table.
void SceneObjectName(const char* placement, char* out, int size);
