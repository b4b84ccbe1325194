/*
 * Feeds a stream with PCM that a decompressor produces from a file stream. Open connects the two
 * and fills a format record from the decompressor's values; Rewind reconnects them at the start of
 * the file. The record belongs to the reader, and the caller's slot only borrows it until Close or
 * destruction.
 */
#include "game/engine/sound/noicempx.h"

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "game/engine/base/aErr.h"

aSoundReaderMpx::aSoundReaderMpx() : format(new WAVEFORMATEX{}) {}

aSoundReaderMpx::~aSoundReaderMpx() {
    // The decompressor was given the address of the stream member, so it goes first, while that
    // member still exists.
    delete compressor;
    delete format;
}

int aSoundReaderMpx::Open(const char* path, WAVEFORMATEX** slot) {
    delete compressor;
    compressor = new TMpxCompressor;
    // Close leaves the stream open, so a reader being reused drops the previous file here.
    if (stream.Opened()) stream.Close();
    stream.Open(path, smRead);
    if (!stream.Opened()) {
        aErr::Log1(10000, "aSoundReaderMpx::Open -> can not open file -> ", path ? path : "");
        return 1;
    }
    compressor->AssignInputStream(&stream);
    *slot = format;
    *format = WAVEFORMATEX{};
    format->wFormatTag = WAVE_FORMAT_PCM;
    format->nChannels = WORD(compressor->channels);
    format->nSamplesPerSec = DWORD(compressor->sampleRate);
    format->wBitsPerSample = WORD(compressor->bitsPerSample);
    // With 16 bits and 2 channels a block is 16 * 2 / 8 = 4 bytes; at 44100 Hz that makes 176400
    // bytes per second.
    format->nBlockAlign = WORD((compressor->bitsPerSample * compressor->channels) / 8);
    format->nAvgBytesPerSec = DWORD(format->nBlockAlign) * format->nSamplesPerSec;
    return 0;
}

int aSoundReaderMpx::Close(WAVEFORMATEX** slot) {
    delete compressor;
    compressor = nullptr;
    // The slot is cleared without freeing the record, and only if it still points at this reader's
    // own.
    if (slot && *slot == format) *slot = nullptr;
    return 0;
}

int aSoundReaderMpx::Rewind() {
    if (!stream.Opened() || compressor == nullptr) return 1;
    stream.Seek(0, 0);
    // Seeking alone moves only the file; assigning the stream again makes the decompressor take
    // its input from the new position.
    compressor->AssignInputStream(&stream);
    return 0;
}

int aSoundReaderMpx::Read(unsigned size, uint8_t* destination, unsigned* count) {
    if (!stream.Opened() || compressor == nullptr) return 1;
    try {
        const int n = compressor->Decompress(int(size), destination);
        *count = n > 0 ? unsigned(n) : 0;
    } catch (...) {
        // A decoder failure ends nothing by itself: this read delivers nothing.
    }
    return 0;
}
