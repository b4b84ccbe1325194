// A fresh temporary folder made the game folder for the length of one test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/path.h"

class TempGameFolder {
 public:
  TempGameFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bwkernelXXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    platform::SetGameFolder(root_);
    platform::ClearPathCache();
  }
  ~TempGameFolder() {
    platform::SetGameFolder("");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  // Writes bytes at a host path below the root, making its folders.
  void Put(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(root_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(std::filesystem::path(root_) / relative); }

 private:
  std::string root_;
};
