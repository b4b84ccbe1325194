// Random numbers. The engine library exports the one generator of the program: 15-bit values
// (0 .. MORV_RAND_MAX) with the rand/srand contract, state per thread (a new thread starts as if
// seeded with 1). Engine and game code call MorvRand/MorvSrand, never the C library's rand.
#pragma once

inline constexpr int MORV_RAND_MAX = 32767;

int MorvRand();
void MorvSrand(unsigned int seed);

int Random(int n);         // n * rand / 32767 truncated toward zero: 0 .. n
float fRandom(int n);      // 0.0 .. n
float Randomf(int n);      // the same as fRandom
float fRandomf(float x);   // 0.0 .. x
void Randomize(float seed);  // seed -1.0: the engine clock's current second
