// Writing one save section into a file of the test folder and reading it back.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/engine/application/spine_fixture.h"

class aFileIo;

using Bytes = std::vector<uint8_t>;

// Little-endian 32-bit words appended to b.
void PutWords(Bytes& b, std::initializer_list<uint32_t> words);
uint32_t FloatBits(float f);

class SectionTest : public SpineTest {
protected:
    // The bytes that section(file, 2) writes; fails the test when it answers 0.
    Bytes Save(const std::function<int(aFileIo*, int)>& section);
    // section(file, 1) over a file holding bytes; its answer.
    int Load(const Bytes& bytes, const std::function<int(aFileIo*, int)>& section);
};
