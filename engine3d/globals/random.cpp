// The shared 15-bit generator and its scalings.
#include "engine3d/globals/random.h"

#include <cstdint>

#include "engine3d/system/timer.h"

namespace {
thread_local uint32_t gState = 1;
constexpr float kInvMax = 1.0f / 32767.0f;
}  // namespace

int MorvRand() {
  gState = gState * 214013u + 2531011u;
  return static_cast<int>((gState >> 16) & 0x7FFF);
}

void MorvSrand(unsigned int seed) { gState = seed; }

int Random(int n) {
  // 64-bit product: any int n keeps its exact value before the float conversion.
  return static_cast<int>(static_cast<float>(static_cast<int64_t>(n) * MorvRand()) * kInvMax);
}

float fRandom(int n) { return static_cast<float>(static_cast<int64_t>(n) * MorvRand()) * kInvMax; }

float Randomf(int n) { return fRandom(n); }

float fRandomf(float x) { return static_cast<float>(MorvRand()) * kInvMax * x; }

namespace {
// Truncation toward zero; values beyond the int range are taken at its ends.
int Truncate(float v) {
  if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  return static_cast<int>(v);
}
}  // namespace

void Randomize(float seed) {
  MorvSrand(static_cast<unsigned int>(Truncate(seed == -1.0f ? pTimer->time : seed)));
}
