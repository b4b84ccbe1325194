// The loader behind pLoader: model files ("modelPCK"), scene files ("modelSCE"), animation files
// ("ANI0") and shader text files (".shd"), and the library of loaded models under the frame
// "$library".
#pragma once

#include <cstdint>
#include <string>

#include "engine3d/globals/math.h"
#include "engine3d/model/frame.h"

class TShader;

class TAnimationData;

// Result codes of the readers.
inline constexpr int kLoadOk = 0;
inline constexpr int kLoadCannotOpen = 1;
inline constexpr int kLoadBadFormat = 2;  // wrong magic, unknown MAS0 entry, damaged or cut-short file

// A file name as messages show it: with '/' between its folders, also where the data named it
// with '\\'.
std::string ShownPath(const char* file);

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
  // Reads an animation file held in memory into a (which belongs to the caller); path only
  // names it in the log. kLoadOk or kLoadBadFormat (a is then left empty).
  static int ReadAnimation(const uint8_t* data, int64_t size, const char* path, TAnimationData& a);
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
