// Decoder of the vector-quantised picture stream of movie files and compressed still images.
//
// A picture is cut into runs of 4 (or 2) pixels; each run is one 16-bit index into a codebook
// of up to 4096 entries, index 0 keeping the pixels already there. An 'S' frame carries the
// index stream and optionally new codebook data, a 'T' block only codebook data. The decoder
// owns the buffered reader of the file, so every read of the file passes through it.
//
// Every frame is checked before it is used: a frame whose sizes, geometry or streams do not
// fit the buffers or the picture is refused with a report and false, never decoded out of
// bounds.
//
// The movie library builds this class with VEXORA_MOVIE_LIBRARY defined (its own block reader,
// memory in zero-filled blocks); the game builds it with its own additions: a second source
// (art-archive members), check values, and depth maps.
#pragma once

#include <cstdint>

#ifdef VEXORA_MOVIE_LIBRARY
#include "movieplayer/aFileIoBuf.h"
#else
#include "game/engine/base/aFilIOBuf.h"
class aFileIoArt;
#endif

class aVexoraCompression {
public:
    static constexpr int kCodebookEntries = 4096;
    static constexpr int kSHeaderSize = 47;
    static constexpr int kTHeaderSize = 8;
    static constexpr int kModeFile = 101;    // 'e': a file on disc
    static constexpr int kModeMember = 102;  // 'f': an art-archive member (game only)
#ifdef VEXORA_MOVIE_LIBRARY
    static constexpr int kBlockBuffer = 300000;
#else
    static constexpr int kBlockBuffer = 1000000;
#endif
    static constexpr int kBlockSize = 32256;

    aVexoraCompression();
    ~aVexoraCompression();
    aVexoraCompression(const aVexoraCompression&) = delete;
    aVexoraCompression& operator=(const aVexoraCompression&) = delete;

#ifdef VEXORA_MOVIE_LIBRARY
    bool Init(const char* name, int mode, int value1, int value2);
#else
    bool Init(const char* name, int mode, int value1, int value2, int stream);
#endif
    bool AllocBuffer(uint32_t size);
    void SetInterlace() { interlaced = 1; }
    // The picture the frames are drawn into: frames of another size are refused.
    void SetPictureSize(int width, int height) {
        pictureWidth = width;
        pictureHeight = height;
    }

    // Reads exactly count bytes at the current position; a read cut short by the end of the file
    // fails.
    bool Read(void* destination, int count);
#ifdef VEXORA_MOVIE_LIBRARY
    int Seek(int count);
    int SkipFrame();
    bool SControl(uint8_t* pixels, int bits);
    bool TControl();
#else
    bool SRControl(uint8_t* pixels, int bits, uint16_t* depth, uint8_t* depthHeader);
    static uint32_t CRCCode(const uint8_t* data, int count);
    // Decodes width x height depth values from a depth stream of `length` bytes (48-byte header
    // block first). False when the stream is damaged; the depth map is then partly written.
    bool DecompressZBuf(const uint8_t* stream, uint32_t length, uint16_t* depth, uint8_t* header);
#endif

    // Rebuilds codebook entries 0..maxIndex from a codebook stream of `length` bytes. False (the
    // codebook partly rewritten) when maxIndex is above 4095, the vector size is not 2 or 4
    // pixels or the stream is shorter than the entries need.
    bool DecompressCor(const uint8_t* source, uint32_t length, int rawBytes, int maxIndex);
    // Decodes the index map of the current frame (sHeader) from a stream of `length` bytes into
    // seqBuf and paints it into pixels. False, with nothing painted, when the stream breaks the
    // format's rules (an index above maxIndex, a row-above code in the first row, a candidate
    // that does not exist, a block copy in a frame narrower than 8 vectors, a short stream).
    bool DecompressSeq(uint8_t* pixels, const uint8_t* stream, uint32_t length);

    // Fields of the last S frame header.
    uint32_t FrameDataSize() const;
    int32_t FrameCodebookOffset() const;
    uint16_t FrameMaxIndex() const;
    uint16_t FramePixelsPerVector() const;
    int32_t FrameWidth() const;
    int32_t FrameHeight() const;
    int32_t FrameRate() const;
    // Bytes of the open file behind the read position (INT64_MAX when its size is unknown):
    // sizes read from the file are checked against it before anything is allocated for them.
    int64_t Remaining() const;

    aFileIoBuf* artFil = nullptr;
#ifndef VEXORA_MOVIE_LIBRARY
    aFileIoArt* memberFil = nullptr;
#endif
    uint8_t codebook[kCodebookEntries * 16] = {};
    uint16_t* seqBuf = nullptr;
    uint32_t seqBufSize = 0;
    uint32_t seenTable[kCodebookEntries] = {};
    uint16_t candidates[32] = {};
    uint16_t history[kCodebookEntries * 32] = {};  // per value: cursor, then 16 slots, then spare
    uint8_t interlaced = 0;
    uint8_t* tBuf = nullptr;
    uint8_t sHeader[kSHeaderSize] = {};
    uint8_t tHeader[kTHeaderSize] = {};
    uint8_t* streamData = nullptr;
    int streaming = 0;
    int64_t fileSize = -1;  // size of the open file, -1 when unknown
    int pictureWidth = -1;
    int pictureHeight = -1;

private:
    bool OpenDiscFile(const char* name, bool stream);
    bool CheckFrame(const char* who);
    bool FitsPicture(const char* who);
    bool FetchFrameData(const uint8_t** data, const char* readText, const char* streamText);
    bool DecodeIndices(const uint8_t* stream, uint32_t length, int perRow, int rows, int maxIndex);
    void Paint(uint8_t* pixels, int perRow, int rows);
};
