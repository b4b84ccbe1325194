// Whole numbers read from the environment (frame counts, spacings, thread counts). A value is
// taken only when it is all decimal digits and inside the given range; anything else is
// ignored with one line on standard error naming the variable, its value and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The number written in text, or nothing with why set to the reason (empty, not only digits,
// out of range).
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t low, uint64_t high, std::string* why);

// The variable's number; nothing when it is unset, or when its value is not a number from low
// to high (then it is reported once on standard error).
std::optional<uint64_t> EnvironmentNumber(const char* name, uint64_t low, uint64_t high);

}  // namespace platform
