// Sound-file readers: the interface through which a stream pulls PCM from a file, and the RIFF
// WAVE functions with their reader. The wave functions return 0 on success and a non-zero code
// otherwise (multimedia-I/O codes are passed through).
#pragma once

#include <cstdint>

#include "platform/mmio/mmio.h"

// The PCM source of a stream. Open points the caller's format slot at the file's format;
// Read stores at most `size` bytes and sets `count` to the bytes stored (fewer at the end).
class aSoundReader {
public:
    virtual ~aSoundReader() = default;
    virtual int Open(const char* path, WAVEFORMATEX** format) = 0;
    virtual int Close(WAVEFORMATEX** format) = 0;
    virtual int Rewind() = 0;
    virtual int Read(unsigned size, uint8_t* destination, unsigned* count) = 0;
    virtual unsigned Size() = 0;
};

// Error codes of the wave functions besides the multimedia-I/O ones.
inline constexpr int kWaveNoDataChunk = 1;
inline constexpr int kWaveNotWave = 2;
inline constexpr int kWaveOutOfMemory = 3;
inline constexpr int kWaveBadFormat = 4;

// Opens a RIFF WAVE file and reads its "fmt " chunk into a new format record (18 bytes plus the
// extra bytes of a non-PCM format), freed by NoiceWaveClose.
int NoiceWaveOpen(const char* path, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff);
// Positions the file at the first byte of the "data" chunk; kWaveNoDataChunk when there is none.
int NoiceWaveSeekData(HMMIO file, MMCKINFO* data, const MMCKINFO* riff);
// Reads up to size bytes of the data chunk; data->cksize counts the bytes still to come.
int NoiceWaveRead(HMMIO file, unsigned size, uint8_t* destination, MMCKINFO* data, unsigned* count);
int NoiceWaveClose(HMMIO* file, WAVEFORMATEX** format);
// Loads the whole data chunk. The caller owns *format (free with NoiceWaveFreeFormat) and
// *data (delete[]).
int NoiceWaveLoad(const char* path, unsigned* size, void* unused, WAVEFORMATEX** format, uint8_t** data);
void NoiceWaveFreeFormat(WAVEFORMATEX** format);

class aSoundReaderWave : public aSoundReader {
public:
    ~aSoundReaderWave() override;
    int Open(const char* path, WAVEFORMATEX** format) override;
    int Close(WAVEFORMATEX** format) override;
    int Rewind() override;
    int Read(unsigned size, uint8_t* destination, unsigned* count) override;
    unsigned Size() override { return riffChunk.cksize; }

    HMMIO file = nullptr;
    MMCKINFO dataChunk{};
    MMCKINFO riffChunk{};
};
