// A fresh temporary folder that is also the current folder while it lives, as config works in
// the current folder. Removed with its files afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Creates a uniquely named folder, enters it, and on destruction returns to the previous folder
// before deleting the tree. The current folder belongs to the whole process, so objects whose
// lives overlap must end in reverse order.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in this buffer, which then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "configtool-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::filesystem::current_path(old_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string; Has tells the two apart.
  std::string Get(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(File(name)); }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::string path_;
  std::filesystem::path old_;
};
