/*
 * Parses decimal text into 64-bit numbers within bounds and applies that parser to environment
 * variables, turning a rejected value into a message on standard error and an empty result.
 */
#include "platform/kernel/environment.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t low, uint64_t high, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<uint64_t> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (text.empty()) return fail("it is empty");
  uint64_t value = 0;
  bool over = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return fail("it is not a whole number of decimal digits only");
    const uint64_t digit = uint64_t(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently: after
    // 1844674407370955161 a digit 5 still fits 64 bits, a 6 does not. The loop goes on, so a later
    // non-digit still gets its own reason.
    if (value > (UINT64_MAX - digit) / 10) over = true;
    if (!over) value = value * 10 + digit;
  }
  if (over || value < low || value > high)
    return fail("it is not from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

std::optional<uint64_t> EnvironmentNumber(const char* name, uint64_t low, uint64_t high) {
  const char* text = std::getenv(name);
  if (!text) return std::nullopt;
  std::string why;
  const std::optional<uint64_t> value = ParseWholeNumber(text, low, high, &why);
  if (!value) {
    std::fprintf(stderr, "%s=\"%s\" is ignored: %s.\n", name, text, why.c_str());
    std::fflush(stderr);
  }
  return value;
}

}  // namespace platform
