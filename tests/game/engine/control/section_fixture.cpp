/*
 * Runs a section function against section.bin, passing 2 when it writes and 1 when it reads, so a
 * test can compare or alter the bytes between the two runs.
 */
#include "section_fixture.h"

#include <bit>

#include "game/engine/base/aFilIO.h"

void PutWords(Bytes& b, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(w >> (8 * i)));
}

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

Bytes SectionTest::Save(const std::function<int(aFileIo*, int)>& section) {
    aFileIo file;
    EXPECT_TRUE(file.Open("section.bin", GENERIC_WRITE));
    EXPECT_NE(section(&file, 2), 0);
    // The file is closed before its bytes are read back by name.
    file.Close();
    return ReadBytes("section.bin");
}

int SectionTest::Load(const Bytes& bytes, const std::function<int(aFileIo*, int)>& section) {
    WriteBytes("section.bin", bytes);
    aFileIo file;
    EXPECT_TRUE(file.Open("section.bin", GENERIC_READ));
    const int result = section(&file, 1);
    file.Close();
    return result;
}
