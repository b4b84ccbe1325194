// Helpers shared by the fuzz targets.
//
// Most readers of game data open files by name through the platform layer. A target hands
// them its bytes through a scratch folder of its own, made the game folder for the run: the
// input is written there under the name the reader expects and read back by the reader as a
// player's file would be. The folder is removed when the program ends normally.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine3d/system/log.h"
#include "platform/kernel/path.h"

namespace fuzz {

class Scratch {
 public:
  // The one scratch folder of this process, created (and made the game folder) on first use.
  static Scratch& Get() {
    static Scratch scratch;
    return scratch;
  }

  const std::filesystem::path& Folder() const { return folder_; }

  // Writes the bytes as the file `name` of the scratch folder (replacing it) and returns its
  // host path. A name may hold a subfolder ("DATA/x.tga"); folders are created as needed.
  std::string Put(const std::string& name, const uint8_t* data, size_t size) const {
    const std::filesystem::path path = folder_ / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();  // the run would test nothing
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    platform::NotePathChanged(path.string());
    return path.string();
  }

  void Remove(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove(folder_ / name, ec);
    platform::NotePathChanged((folder_ / name).string());
  }

 private:
  Scratch() {
    const char* base = std::getenv("TMPDIR");
    folder_ = std::filesystem::path(base && *base ? base : "/tmp") /
              ("bw-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    platform::SetGameFolder(folder_.string());
  }
  ~Scratch() {
    platform::SetGameFolder("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path folder_;
};

// Drops the engine log's lines: a report per damaged input would only slow the run and fill the
// disc. The lines are still formatted, so their code runs.
inline void QuietEngineLog() {
  auto* log = static_cast<TSysLog*>(pLog);
  if (log->stream.Opened()) log->stream.Close();
  log->openTried = 1;
}

// Little-endian field readers for targets that take their parameters from the input's first
// bytes.
inline uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace fuzz
