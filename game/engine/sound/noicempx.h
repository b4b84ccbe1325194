// The ".mp3" reader: PCM pulled from the engine's MPEG audio decompressor over a file stream.
#pragma once

#include "engine3d/stream/stream.h"
#include "game/engine/sound/noiceWave.h"

class TMpxCompressor;

class aSoundReaderMpx : public aSoundReader {
public:
    aSoundReaderMpx();
    ~aSoundReaderMpx() override;
    aSoundReaderMpx(const aSoundReaderMpx&) = delete;
    aSoundReaderMpx& operator=(const aSoundReaderMpx&) = delete;

    // 1 when the file cannot be opened. A file that is not MPEG audio opens with the
    // decompressor's default format and reads as empty.
    int Open(const char* path, WAVEFORMATEX** format) override;
    int Close(WAVEFORMATEX** format) override;
    // Back to the first frame.
    int Rewind() override;
    int Read(unsigned size, uint8_t* destination, unsigned* count) override;
    unsigned Size() override { return 16384; }

    TMpxCompressor* compressor = nullptr;
    TFileStream stream;  // open from Open until the reader is destroyed
    WAVEFORMATEX* format = nullptr;
};
