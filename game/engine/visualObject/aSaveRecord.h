// Fixed-width little-endian records of the saved game: any number of 32-bit words read or
// written as one block. A read that stops short fails.
#pragma once

#include <cstdint>

class aFileIo;

bool aReadWords(aFileIo* file, int32_t* words, int n);
bool aWriteWords(aFileIo* file, const int32_t* words, int n);
// mode 1 reads, any other mode writes; false without a file.
bool aLoadSaveWords(aFileIo* file, int mode, int32_t* words, int n);
