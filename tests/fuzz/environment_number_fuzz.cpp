// The strict reader of numbers in the environment: any bytes are taken or refused with a
// reason; a taken value is inside its range and is the number its digits write.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kernel/environment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [low, high] : {std::pair<uint64_t, uint64_t>{1, UINT32_MAX}, {0, UINT64_MAX}, {5, 5}}) {
    std::string why;
    const auto value = platform::ParseWholeNumber(text, low, high, &why);
    if (!value) {
      if (why.empty()) std::abort();
      continue;
    }
    if (*value < low || *value > high || text.empty()) std::abort();
    uint64_t again = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') std::abort();
      again = again * 10 + uint64_t(c - '0');
    }
    if (again != *value) std::abort();
  }
  return 0;
}
