// The profile (INI) reader: the input is the file; its values are read in every form, the
// section and key lists into buffers of every small size, so that a list or value cut at any
// point is met.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/kernel/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch::Get().Put("fuzz.ini", data, size);
  const char* file = "fuzz.ini";
  // Each buffer is exactly its size, so a write past it is caught.
  for (DWORD n = 0; n <= 40; ++n) {
    std::vector<char> buffer(n == 0 ? 1 : n);
    GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), n, file);
  }
  std::vector<char> sections(4096);
  const DWORD got = GetPrivateProfileStringA(nullptr, nullptr, "", sections.data(), DWORD(sections.size()), file);
  // Every listed section: its keys in small and large buffers, each key's value and number.
  for (DWORD at = 0; at < got && sections[at] != '\0'; at += DWORD(std::string(&sections[at]).size()) + 1) {
    const std::string section(&sections[at]);
    for (DWORD n = 1; n <= 24; ++n) {
      std::vector<char> buffer(n);
      GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(), n, file);
    }
    std::vector<char> keys(4096);
    const DWORD k = GetPrivateProfileStringA(section.c_str(), nullptr, "", keys.data(), DWORD(keys.size()), file);
    for (DWORD kt = 0; kt < k && keys[kt] != '\0'; kt += DWORD(std::string(&keys[kt]).size()) + 1) {
      const std::string key(&keys[kt]);
      for (DWORD n : {1u, 2u, 7u, 256u}) {
        std::vector<char> value(n);
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "default  ", value.data(), n, file);
      }
      GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, file);
    }
  }
  platform::IniDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size)).Text();
  return 0;
}
