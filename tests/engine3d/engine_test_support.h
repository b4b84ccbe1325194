// Helpers for the engine tests: a private temporary folder as the game folder, and the engine
// log redirected into it so that a test can read exactly the lines it caused.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine3d/system/log.h"
#include "engine3d/system/watch.h"
#include "platform/kernel/path.h"

namespace enginetest {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("morv-test-" + std::to_string(stamp) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    platform::SetGameFolder(path_.string());
  }
  ~TempFolder() {
    platform::SetGameFolder("");
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// True when one of the lines a watch window still keeps is exactly text.
inline bool WatchHolds(TWatch* watch, const std::string& text) {
  for (int i = 0; i < watch->GetBufferCount(); ++i)
    if (const TWatchRecord* r = watch->GetBuffer(i); r && text == r->text) return true;
  return false;
}

// Sends the engine log into a file of the folder for the lifetime of this object.
class LogCapture {
 public:
  explicit LogCapture(const TempFolder& folder) : file_(folder.File("captured.log")) {
    Log().stream.Open(file_.c_str(), smWrite);
  }
  ~LogCapture() { Log().stream.Close(); }
  std::string Text() const { return ReadFile(file_); }
  bool Contains(const std::string& line) const { return Text().find(line + "\n") != std::string::npos; }

 private:
  static TSysLog& Log() { return *static_cast<TSysLog*>(pLog); }
  std::string file_;
};

}  // namespace enginetest
