/*
 * Parses RIFF WAVE files through buffered multimedia I/O and hands out their PCM bytes, either
 * piecemeal for a stream or as one block. Opening leaves the file behind the "fmt " chunk, so a
 * seek to the data chunk must come before the first read; that seek also sets the count of
 * remaining bytes which each read lowers. The reader class keeps the file handle and both chunk
 * records between calls and delegates to the free functions. The format record lives in the
 * caller's slot, not in the reader.
 */
#include "game/engine/sound/noiceWave.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "game/engine/base/aErr.h"

namespace {

// Returns the code it was given, so a failing step can log and produce its result in one
// expression. A null path is logged as an empty string.
int Fail(const char* text, const char* path, int code) {
    aErr::Log1(10000, text, path ? path : "");
    return code;
}

// Bytes of the file behind the current position; the position is kept.
unsigned BytesLeft(HMMIO file) {
    // Measures by seeking to the end and back. Any seek that fails gives 0, which makes
    // NoiceWaveLoad reject a non-empty chunk instead of trusting its declared size.
    const LONG here = mmioSeek(file, 0, SEEK_CUR);
    const LONG end = mmioSeek(file, 0, SEEK_END);
    if (here < 0 || end < here || mmioSeek(file, here, SEEK_SET) != here) return 0;
    return unsigned(end - here);
}

// Closes what an open that failed halfway left behind.
int Abandon(HMMIO* file, WAVEFORMATEX** format, int code) {
    // The log call is an argument here, so it runs before the file is closed and the format slot
    // cleared.
    NoiceWaveClose(file, format);
    return code;
}

}  // namespace

void NoiceWaveFreeFormat(WAVEFORMATEX** format) {
    if (*format) std::free(*format);
    *format = nullptr;
}

int NoiceWaveOpen(const char* path, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff) {
    *format = nullptr;
    MMIOINFO info{};
    *file = mmioOpenA(path, &info, MMIO_ALLOCBUF | MMIO_READ);
    // The fallback code matters when wErrorRet is 0: returning that would read as success.
    if (*file == nullptr)
        return Fail("NoiceWaveOpen -> can not open file -> ", path, info.wErrorRet ? int(info.wErrorRet) : MMIOERR_CANNOTOPEN);

    // Without a parent or a search flag this enters the very first chunk, which must be the RIFF
    // one.
    int r = int(mmioDescend(*file, riff, nullptr, 0));
    if (r != 0) return Abandon(file, format, Fail("NoiceWaveOpen -> no RIFF chunk -> ", path, r));
    if (riff->ckid != FOURCC_RIFF || riff->fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        return Abandon(file, format, Fail("NoiceWaveOpen -> not a wave file -> ", path, kWaveNotWave));

    MMCKINFO fmt{};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    r = int(mmioDescend(*file, &fmt, riff, MMIO_FINDCHUNK));
    if (r != 0) return Abandon(file, format, Fail("NoiceWaveOpen -> no fmt chunk -> ", path, r));
    // Sixteen bytes are the fields common to every format tag; a shorter chunk would let the read
    // below run into the next chunk.
    if (fmt.cksize < 16)
        return Abandon(file, format, Fail("NoiceWaveOpen -> fmt chunk too short -> ", path, kWaveNotWave));

    uint8_t base[16];
    if (mmioRead(*file, reinterpret_cast<HPSTR>(base), 16) != 16)
        return Abandon(file, format, Fail("NoiceWaveOpen -> can not read format -> ", path, MMIOERR_CANNOTREAD));
    // The fields are assembled from single little-endian bytes, so neither alignment nor structure
    // padding matters: bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto word = [&](int at) { return WORD(base[at] | base[at + 1] << 8); };
    auto dword = [&](int at) { return DWORD(word(at)) | DWORD(word(at + 2)) << 16; };
    WORD extra = 0;
    // Only a non-PCM format is read for its extra size. A PCM chunk longer than 16 bytes has its
    // remainder skipped by the ascend at the end.
    if (word(0) != WAVE_FORMAT_PCM) {
        uint8_t e[2];
        if (mmioRead(*file, reinterpret_cast<HPSTR>(e), 2) != 2)
            return Abandon(file, format, Fail("NoiceWaveOpen -> can not read format size -> ", path, MMIOERR_CANNOTREAD));
        extra = WORD(e[0] | e[1] << 8);
    }
    *format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX) + extra));
    if (*format == nullptr) return Abandon(file, format, Fail("NoiceWaveOpen -> out of memory -> ", path, kWaveOutOfMemory));
    WAVEFORMATEX& f = **format;
    f.wFormatTag = word(0);
    f.nChannels = word(2);
    f.nSamplesPerSec = dword(4);
    f.nAvgBytesPerSec = dword(8);
    f.nBlockAlign = word(12);
    f.wBitsPerSample = word(14);
    f.cbSize = extra;
    if (extra != 0 &&
        mmioRead(*file, reinterpret_cast<HPSTR>(*format) + sizeof(WAVEFORMATEX), LONG(extra)) != LONG(extra))
        return Abandon(file, format, Fail("NoiceWaveOpen -> can not read format extra bytes -> ", path, MMIOERR_CANNOTREAD));

    // Moves to the end of the chunk whatever part of it was read, so the file stands at the next
    // chunk.
    r = int(mmioAscend(*file, &fmt, 0));
    if (r != 0) return Abandon(file, format, Fail("NoiceWaveOpen -> can not leave fmt chunk -> ", path, r));
    return 0;
}

int NoiceWaveSeekData(HMMIO file, MMCKINFO* data, const MMCKINFO* riff) {
    // The RIFF data begins with the four-byte form type, so the subchunks start 4 bytes later:
    // with a data offset of 8 the search starts at 12. Starting there each time makes this work as
    // a rewind and finds the chunk wherever it lies among the others.
    if (mmioSeek(file, LONG(riff->dwDataOffset + 4), SEEK_SET) == -1) return MMIOERR_CANNOTSEEK;
    data->ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The descend also refills data->cksize with the full chunk size, undoing what earlier reads
    // subtracted.
    return mmioDescend(file, data, riff, MMIO_FINDCHUNK) == 0 ? 0 : kWaveNoDataChunk;
}

// Copies straight out of the I/O buffer, which the file has because it was opened with
// MMIO_ALLOCBUF. The count is set only at the end, so an error reports 0 bytes even if part of the
// destination was written.
int NoiceWaveRead(HMMIO file, unsigned size, uint8_t* destination, MMCKINFO* data, unsigned* count) {
    *count = 0;
    MMIOINFO info{};
    int r = int(mmioGetInfo(file, &info, 0));
    if (r != 0) return r;
    // With 1000 bytes left, a request for 4096 becomes 1000 and leaves 0; the next call skips the
    // loop and returns 0 with a count of 0, which is how the end of the data shows.
    size = std::min<unsigned>(size, data->cksize);
    data->cksize -= size;
    unsigned done = 0;
    while (done < size) {
        // An exhausted buffer is refilled before copying, so n below is at least 1 and the loop
        // moves on.
        if (info.pchNext == info.pchEndRead) {
            r = int(mmioAdvance(file, &info, MMIO_READ));
            if (r != 0) return r;
            if (info.pchNext == info.pchEndRead) return MMIOERR_CANNOTREAD;  // the file ends inside the chunk
        }
        const unsigned n = std::min<unsigned>(size - done, unsigned(info.pchEndRead - info.pchNext));
        std::memcpy(destination + done, info.pchNext, n);
        info.pchNext += n;
        done += n;
    }
    // Hands the advanced pchNext back to the file; without it the next read would deliver the same
    // bytes again.
    r = int(mmioSetInfo(file, &info, 0));
    if (r != 0) return r;
    *count = size;
    return 0;
}

// Accepts an empty format slot and a null file, and nulls both, so a second call does nothing.
int NoiceWaveClose(HMMIO* file, WAVEFORMATEX** format) {
    NoiceWaveFreeFormat(format);
    if (*file) mmioClose(*file, 0);
    *file = nullptr;
    return 0;
}

int NoiceWaveLoad(const char* path, unsigned* size, void*, WAVEFORMATEX** format, uint8_t** data) {
    *size = 0;
    *format = nullptr;
    *data = nullptr;
    HMMIO file = nullptr;
    MMCKINFO riff{}, chunk{};
    int r = NoiceWaveOpen(path, &file, format, &riff);
    // A failed open has already closed the file and cleared the format.
    if (r != 0) return r;
    r = NoiceWaveSeekData(file, &chunk, &riff);
    if (r != 0) {
        Fail("NoiceWaveLoad -> no data chunk -> ", path, r);
    } else if (chunk.cksize > BytesLeft(file)) {
        // The declared size is checked against the file before anything is allocated for it.
        r = Fail("NoiceWaveLoad -> data chunk cut short -> ", path, MMIOERR_CANNOTREAD);
    } else {
        *data = new (std::nothrow) uint8_t[chunk.cksize ? chunk.cksize : 1];
        // An empty chunk still asks for one byte, so a successful load has a non-null block even
        // when its size is 0.
        if (*data == nullptr) {
            r = Fail("NoiceWaveLoad -> out of memory -> ", path, kWaveOutOfMemory);
        } else {
            unsigned got = 0;
            r = NoiceWaveRead(file, chunk.cksize, *data, &chunk, &got);
            if (r != 0) Fail("NoiceWaveLoad -> data chunk cut short -> ", path, r);
            else *size = got;
        }
    }
    WAVEFORMATEX* keep = *format;
    *format = nullptr;
    NoiceWaveClose(&file, format);  // closes the file only; the format is handed out on success
    *format = keep;
    // On failure the caller receives null pointers and size 0 and has nothing to free; delete[]
    // accepts the null left when no block was allocated.
    if (r != 0) {
        delete[] *data;
        *data = nullptr;
        *size = 0;
        NoiceWaveFreeFormat(format);
    }
    return r;
}

aSoundReaderWave::~aSoundReaderWave() {
    // The reader keeps no pointer to the format record, so an empty slot is passed and only the
    // file is closed.
    WAVEFORMATEX* none = nullptr;
    if (file) NoiceWaveClose(&file, &none);
}

int aSoundReaderWave::Open(const char* path, WAVEFORMATEX** format) {
    // On a new reader the data chunk record is still zero, so Read delivers 0 bytes until Rewind
    // has located the chunk.
    return NoiceWaveOpen(path, &file, format, &riffChunk);
}

int aSoundReaderWave::Close(WAVEFORMATEX** format) { return NoiceWaveClose(&file, format); }

int aSoundReaderWave::Rewind() { return file ? NoiceWaveSeekData(file, &dataChunk, &riffChunk) : 1; }

int aSoundReaderWave::Read(unsigned size, uint8_t* destination, unsigned* count) {
    if (!file) {
        *count = 0;
        return 1;
    }
    return NoiceWaveRead(file, size, destination, &dataChunk, count);
}
