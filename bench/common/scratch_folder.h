// Moves the benchmark into a folder of its own under /tmp for the rest of the run (for what the
// code under test writes into the current folder), removed at exit after cleanup() has run.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline void EnterScratchFolder(const char* name, void (*cleanup)() = nullptr) {
  static bool done = false;
  static void (*atExit)() = nullptr;
  static std::string folder;
  if (done) return;
  done = true;
  atExit = cleanup;
  std::string path = std::string("/tmp/") + name + ".XXXXXX";
  if (!mkdtemp(path.data()) || chdir(path.c_str()) != 0) std::abort();
  folder = path;
  std::atexit([] {
    if (atExit) atExit();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

}  // namespace bench
