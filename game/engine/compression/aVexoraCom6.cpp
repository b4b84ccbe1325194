// The decoder object: opening the file, reading blocks, and the frame and codebook controls.
#include <cstring>
#include <new>

#include "game/engine/base/aErr.h"
#include "game/engine/compression/aVexoraCompression.h"
#include "platform/kernel/file.h"

#ifdef VEXORA_MOVIE_LIBRARY
#include "movieplayer/aGlobalMem.h"
#else
#include "engine3d/globals/memory.h"
#include "game/engine/base/aFilIOArt.h"
#endif

namespace {

#ifdef VEXORA_MOVIE_LIBRARY
void* AllocBlock(size_t n) { return aGlobalAlloc(n); }
void FreeBlock(void* p) { aGlobalFree(p); }
#else
// Blocks taken here must go back through FreeBlock, which pairs with the allocator chosen for this
// build.
void* AllocBlock(size_t n) { return __new__(n); }
void FreeBlock(void* p) {
    if (p) __delete__(p);
}
#endif

// Building the value from single bytes allows a field at any alignment, such as the one at sHeader
// + 39, and fixes the order as little-endian: bytes 10 02 00 00 in hex give 0x210, or 528.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The largest codebook block accepted: 4095 entries of raw bytes fit in well under this.
[[maybe_unused]] constexpr uint32_t kMaxCodebookData = 1u << 20;

}  // namespace

// The Frame accessors decode sHeader on each call, so they describe whichever frame header was
// read last, including that of a skipped frame.
uint32_t aVexoraCompression::FrameDataSize() const { return U32(sHeader); }
// The conversion to signed turns an offset with its top bit set into a negative number, which
// CheckFrame refuses.
int32_t aVexoraCompression::FrameCodebookOffset() const { return int32_t(U32(sHeader + 4)); }
uint16_t aVexoraCompression::FrameMaxIndex() const { return U16(sHeader + 8); }
uint16_t aVexoraCompression::FramePixelsPerVector() const { return U16(sHeader + 10); }
int32_t aVexoraCompression::FrameWidth() const { return int32_t(U32(sHeader + 12)); }
int32_t aVexoraCompression::FrameHeight() const { return int32_t(U32(sHeader + 16)); }
int32_t aVexoraCompression::FrameRate() const { return int32_t(U32(sHeader + 24)); }

aVexoraCompression::aVexoraCompression() = default;

// Streaming is switched off while the file is still open, and only then is it closed and deleted.
// tBuf and seqBuf belong to this object and are freed here.
aVexoraCompression::~aVexoraCompression() {
    if (artFil) {
        if (streaming) artFil->StreamOff();
        streaming = 0;
        artFil->Close();
        delete artFil;
        artFil = nullptr;
    }
#ifndef VEXORA_MOVIE_LIBRARY
    delete memberFil;
    memberFil = nullptr;
#endif
    interlaced = 0;
    FreeBlock(tBuf);
    tBuf = nullptr;
    FreeBlock(seqBuf);
    seqBuf = nullptr;
    seqBufSize = 0;
    streaming = 0;
}

// After a failed open or buffer setup artFil stays set, and the destructor closes and deletes it;
// the caller only has to destroy the decoder.
bool aVexoraCompression::OpenDiscFile(const char* name, bool stream) {
    artFil = new (std::nothrow) aFileIoBuf;
    if (artFil == nullptr) {
        aErr::Log(10000, "aVexoraCompression::Init - inFil == NULL");
        return false;
    }
    if (!artFil->Open(name, GENERIC_READ)) {
        aErr::Log1(10000, "aVexoraCompression::Init - Can not Open file", name ? name : "(null)");
        return false;
    }
    // Seeking to the end yields the size that Remaining measures against, so the position has to
    // be put back to the start before the first block is read.
    fileSize = artFil->Seek(0, int(FILE_END));
    artFil->Seek(0, int(FILE_BEGIN));
    if (stream) {
        artFil->StreamOn();
        // Only one reader of the module can stream; another one reads through its own buffer.
        streaming = artFil->IsStreaming() ? 1 : 0;
    }
    if (!artFil->Init(kBlockBuffer)) {
        aErr::Log(10000, "aVexoraCompression - Can not Init inFil");
        return false;
    }
    artFil->SetBlockSize(kBlockSize);
    interlaced = 0;
    return true;
}

#ifdef VEXORA_MOVIE_LIBRARY
bool aVexoraCompression::Init(const char* name, int mode, int, int) {
    if (mode != kModeFile) return true;
    return OpenDiscFile(name, true);
}
#else
// The mode selects the source: a disc file through artFil or an archive member through memberFil.
// Any other mode opens nothing and still returns true, so a true result alone does not mean that
// there is something to read.
bool aVexoraCompression::Init(const char* name, int mode, int value1, int value2, int stream) {
    if (mode == kModeFile) return OpenDiscFile(name, stream != 0);
    if (mode == kModeMember) {
        memberFil = new (std::nothrow) aFileIoArt;
        if (memberFil == nullptr) {
            aErr::Log(10000, "aVexoraCompression::Init - artFil == NULL");
            return false;
        }
        if (!memberFil->Open(name, char(mode), value1, value2)) {
            aErr::Log1(10000, "aVexoraCompression::Init - Can not Open file", name ? name : "(null)");
            return false;
        }
        memberFil->Init(0);
        memberFil->SetBlockSize(kBlockSize);
        fileSize = memberFil->memberSize;
        interlaced = 0;
        return true;
    }
    return true;
}
#endif

// The size is in bytes although seqBuf points to 16-bit entries. seqBufSize is what FitsPicture
// compares with the needs of a frame, so it must change together with the buffer.
bool aVexoraCompression::AllocBuffer(uint32_t size) {
#ifndef VEXORA_MOVIE_LIBRARY
    FreeBlock(seqBuf);
#endif
    seqBuf = static_cast<uint16_t*>(AllocBlock(size));
    seqBufSize = seqBuf ? size : 0;
#ifndef VEXORA_MOVIE_LIBRARY
    if (seqBuf == nullptr) aErr::Log(0, "aVexoraCompression::AllocBuffer -> seqBuf == NULL");
#endif
    return seqBuf != nullptr;
}

int64_t aVexoraCompression::Remaining() const {
    int64_t at = 0;
    if (artFil) at = artFil->Tell();
#ifndef VEXORA_MOVIE_LIBRARY
    else if (memberFil) at = memberFil->position;
#endif
    // A negative fileSize counts as no known limit, so the comparisons with Remaining then let
    // every size through.
    return fileSize < 0 ? INT64_MAX : fileSize - at;
}

bool aVexoraCompression::Read(void* destination, int count) {
#ifndef VEXORA_MOVIE_LIBRARY
    if (artFil == nullptr && memberFil != nullptr) return memberFil->Read(destination, count);
#endif
    if (artFil == nullptr) {
        aErr::Log(0, "aVexoraCompression::Read -> artFil == 0");
        return false;
    }
    // A request past the end is refused before the file is touched, so the position does not move.
    if (count < 0 || count > Remaining()) return false;
    if (count == 0) return true;
    const int before = artFil->Tell();
    if (!artFil->Read(destination, count)) return false;
    // The position must have advanced by exactly count, which turns a short read reported as
    // successful into a failure.
    return artFil->Tell() - before == count;
}

// Must pass before the header's sizes are used for fetching or decoding. The order of the tests
// matters: the vector size is known to be 2 or 4 before the width is divided by it. A width of 322
// passes with 2 pixels per vector and is refused with 4, which leaves a remainder of 2. A codebook
// offset equal to the data size is accepted and stands for a frame without codebook data.
bool aVexoraCompression::CheckFrame(const char* who) {
    const uint32_t dataSize = FrameDataSize();
    const int32_t cbo = FrameCodebookOffset();
    const int ppv = FramePixelsPerVector();
    const int width = FrameWidth();
    const int height = FrameHeight();
    const char* fault = nullptr;
    // Widened to 64 bits, a size of 0x80000000 or more stays a large positive number instead of
    // turning negative and passing.
    if (int64_t(dataSize) > Remaining())
        fault = "frame data runs past the end of the file";
    else if (cbo < 0 || uint32_t(cbo) > dataSize)
        fault = "codebook offset outside the frame data";
    else if (FrameMaxIndex() >= kCodebookEntries)
        fault = "largest index above 4095";
    else if (ppv != 2 && ppv != 4)
        fault = "vector size other than 2 or 4 pixels";
    else if (width < ppv || height < 1 || width % ppv != 0)
        fault = "frame geometry not usable";
    if (fault) {
        aErr::Log1(10000, who, fault);
        return false;
    }
    return true;
}

#ifdef VEXORA_MOVIE_LIBRARY

int aVexoraCompression::Seek(int count) {
    if (artFil == nullptr) {
        aErr::Log(0, "aVExoraCompression -> artFil == NULL");
        return 0;
    }
    return artFil->Seek(count, int(FILE_CURRENT));
}

// Reads the header only for the data size and moves past the data, so neither the codebook nor the
// indices of this frame are decoded.
int aVexoraCompression::SkipFrame() {
    if (artFil == nullptr) {
        aErr::Log(0, "aVexoraCompression::SkipFrame -> artFil == NULL");
        return 0;
    }
    if (!Read(sHeader, kSHeaderSize)) {
        aErr::Log(10000, "aVexoraCompression::SkipFrame -> Error reading Frame Header");
        return 0;
    }
    const uint32_t dataSize = FrameDataSize();
    if (int64_t(dataSize) > Remaining()) {
        // A damaged size: the position moves to the end, so that the next block read fails.
        aErr::Log1(10000, "aVexoraCompression::SkipFrame -> frame data runs past the end of the file",
                   int(dataSize & 0x7FFFFFFF));
        artFil->Seek(0, int(FILE_END));
        return 0;
    }
    return artFil->Seek(int(dataSize), int(FILE_CURRENT));
}

// Decodes one frame in a fixed order: header, checks, data, codebook, indices. With bits other
// than 32 nothing is drawn, but the codebook is still decoded, so a frame can be left undrawn
// without losing its entries.
bool aVexoraCompression::SControl(uint8_t* pixels, int bits) {
    if (artFil == nullptr) {
        aErr::Log(0, "aVexoraCompression::SControl artFil == 0");
        return false;
    }
    if (!Read(sHeader, kSHeaderSize)) {
        aErr::Log(10000, "aVex::SControl -> Error reading Frame Header");
        return false;
    }
    if (!CheckFrame("aVexoraCompression::SControl -> frame refused ->")) return false;
    const bool draw = bits == 32;
    if (draw && !FitsPicture("aVexoraCompression::SControl -> frame refused ->")) return false;
    const uint8_t* data = nullptr;
    if (!FetchFrameData(&data, "aVexora::SControl -> Error reading data", "aVexora::SControl -> Error reading data STREAM"))
        return false;
    const uint32_t dataSize = FrameDataSize();
    const uint32_t cbo = uint32_t(FrameCodebookOffset());
    // Index data lies in front of the codebook: with 1000 bytes of data and an offset of 700, the
    // codebook gets the last 300. It is decoded before the drawing below. The entry size passed is
    // 8 or 16, for 2 or 4 pixels.
    if (cbo < dataSize && !DecompressCor(data + cbo, dataSize - cbo, FramePixelsPerVector() * 4, FrameMaxIndex())) {
        aErr::Log(10000, "aVexoraCompression::SControl -> codebook data damaged");
        return false;
    }
    if (draw && !DecompressSeq(pixels, data, cbo)) {
        aErr::Log(10000, "aVexoraCompression::SControl -> index data damaged");
        return false;
    }
    return true;
}

// Reads a codebook that stands alone in the file under its own short header: data size at byte 0,
// largest index at 4, pixels per vector at 6. sHeader is left as it was.
bool aVexoraCompression::TControl() {
    if (artFil == nullptr) {
        aErr::Log(0, "aVexoraCompression::TControl -> artFil == NULL");
        return false;
    }
    if (!Read(tHeader, kTHeaderSize)) {
        aErr::Log(10000, "aVex::TControl -> Error reading T Frame Header");
        return false;
    }
    const uint32_t dataSize = U32(tHeader);
    const int maxIndex = U16(tHeader + 4);
    const int ppv = U16(tHeader + 6);
    FreeBlock(tBuf);
    // Cleared at once, because the refusals below return early and the destructor would otherwise
    // free the same block again.
    tBuf = nullptr;
    // The sizes come from the file, so they are bounded before they decide how much is allocated
    // and read.
    if (dataSize > kMaxCodebookData || int64_t(dataSize) > Remaining() || maxIndex >= kCodebookEntries ||
        (ppv != 2 && ppv != 4)) {
        aErr::Log(10000, "aVexoraCompression::TControl -> T block refused -> sizes outside the format");
        return false;
    }
    tBuf = static_cast<uint8_t*>(AllocBlock(size_t(dataSize) + 64));
    if (tBuf == nullptr) {
        aErr::Log(10000, "aVexoraCompression::TControl -> tBuf == NULL");
        return false;
    }
    if (!Read(tBuf, int(dataSize))) {
        aErr::Log(10000, "aVexoraCompression::TControl -> Error reading data");
        return false;
    }
    if (!DecompressCor(tBuf, dataSize, ppv * 4, maxIndex)) {
        aErr::Log(10000, "aVexoraCompression::TControl -> codebook data damaged");
        return false;
    }
    return true;
}

#else

// Decodes one frame from either source, with optional checksums and an optional depth picture.
// Everything that can be checked from the header and the raw data is checked before the first
// decoding step. After that a false return may leave the codebook or the pixels already changed,
// for instance when only the depth data is damaged.
bool aVexoraCompression::SRControl(uint8_t* pixels, int bits, uint16_t* depth, uint8_t* depthHeader) {
    if (artFil == nullptr && memberFil == nullptr) {
        aErr::Log(0, "aVexoraCompression::SRControl artFil == 0");
        return false;
    }
    if (!Read(sHeader, kSHeaderSize)) {
        aErr::Log(10000, "aVex::SRControl -> Error reading Frame Header");
        return false;
    }
    const uint32_t headerCheck = U32(sHeader + 39);
    // A stored value of 0 means that the header carries no checksum. The sum covers the 39 bytes
    // in front of the field, so neither this field nor the data checksum behind it is included.
    if (headerCheck != 0 && CRCCode(sHeader, 39) != headerCheck) {
        aErr::Log(10000, "aVexoraCompression::CRCCode -> Scontrol Header CRC Error");
        return false;
    }
    if (!CheckFrame("aVexoraCompression::SRControl -> frame refused ->")) return false;
    const bool draw = bits == 32;
    // A call for depth alone has to pass the size test too, even though no pixels are drawn.
    if ((draw || depth) && !FitsPicture("aVexoraCompression::SRControl -> frame refused ->")) return false;
    const uint8_t* data = nullptr;
    if (!FetchFrameData(&data, "aVexora::SRControl -> Error reading data", "aVexora::SControl -> Error reading data STREAM"))
        return false;
    const uint32_t dataSize = FrameDataSize();
    const uint32_t cbo = uint32_t(FrameCodebookOffset());
    const uint32_t dataCheck = U32(sHeader + 43);
    // Here too 0 means no checksum; otherwise it covers all the frame data, so it must be tested
    // before any part is decoded.
    if (dataCheck != 0 && CRCCode(data, int(dataSize)) != dataCheck) {
        aErr::Log(10000, "aVexoraCompression::CRCCode -> Scontrol Data CRC Error");
        return false;
    }
    // The depth stream must lie within the frame data, header block included.
    const int64_t depthAt = int64_t(cbo) + int32_t(U32(sHeader + 28));
    // The depth offset is signed and counts from the codebook offset; the 64-bit sum cannot wrap.
    // At least 48 bytes must remain: with 1000 bytes of data and a codebook at 600, an offset of
    // 352 gives 952 and just passes, while 353 is refused.
    if (depth && (depthAt < 0 || depthAt + 48 > int64_t(dataSize))) {
        aErr::Log(10000, "aVexoraCompression::SRControl -> depth data outside the frame");
        return false;
    }
    if (cbo < dataSize && !DecompressCor(data + cbo, dataSize - cbo, FramePixelsPerVector() * 4, FrameMaxIndex())) {
        aErr::Log(10000, "aVexoraCompression::SRControl -> codebook data damaged");
        return false;
    }
    if (draw && !DecompressSeq(pixels, data, cbo)) {
        aErr::Log(10000, "aVexoraCompression::SRControl -> index data damaged");
        return false;
    }
    // The length passed runs from the depth block to the end of the frame data, which bounds the
    // stream for the decoder.
    if (depth && !DecompressZBuf(data + depthAt, uint32_t(int64_t(dataSize) - depthAt), depth, depthHeader)) {
        aErr::Log(10000, "aVexoraCompression::SRControl -> depth data damaged");
        return false;
    }
    return true;
}

#endif

// Call only after CheckFrame has accepted the header, since the division relies on a vector size
// that is not zero and the row count on a positive height.
bool aVexoraCompression::FitsPicture(const char* who) {
    const int ppv = FramePixelsPerVector();
    const int width = FrameWidth();
    const int height = FrameHeight();
    const uint64_t perRow = uint64_t(width / ppv);
    // Each index takes two bytes, with room for 8 more. A frame of 640 by 480 with 4 pixels per
    // vector has 160 indices in each of 480 rows and needs 153616 bytes; interlaced it has 241
    // rows and needs 77136.
    const uint64_t rows = interlaced ? (uint64_t(uint32_t(height)) >> 1) + 1 : uint64_t(height);
    const char* fault = nullptr;
    if (width != pictureWidth || height != pictureHeight)
        fault = "frame size differs from the picture";
    else if (seqBuf == nullptr || 2 * (perRow * rows + 8) > seqBufSize)
        fault = "index map larger than its buffer";
    if (fault) {
        aErr::Log1(10000, who, fault);
        return false;
    }
    return true;
}

// Hands out a pointer into memory that belongs to the file object, so the caller must not free it
// and should be done with it before reading on. The bytes come from the member's buffer, from a
// view of the stream, or from the block buffer.
bool aVexoraCompression::FetchFrameData(const uint8_t** data, const char* readText, const char* streamText) {
    const uint32_t dataSize = FrameDataSize();
#ifndef VEXORA_MOVIE_LIBRARY
    if (artFil == nullptr) {
        if (memberFil == nullptr || !memberFil->ReadBuf(int(dataSize)) || memberFil->GetBuffer() == nullptr) {
            aErr::Log(10000, readText);
            return false;
        }
        *data = memberFil->GetBuffer();
        return true;
    }
#endif
    // The unsigned comparison sends every size above the view limit to the copying path below.
    if (streaming && dataSize <= uint32_t(aFileIo::kStreamMaxView)) {
        streamData = artFil->StreamView(int(dataSize), int(dataSize));
        if (streamData == nullptr) {
            aErr::Log(10000, streamText);
            return false;
        }
        *data = streamData;
        return true;
    }
    // A frame too large to be viewed in the read-ahead ring is copied out of it into the block
    // buffer, as a file that does not stream is read.
    const int before = artFil->Tell();
    // The distance moved is compared as well, so a block cut short is refused instead of being
    // decoded with stale bytes at its end.
    if (!artFil->ReadBuf(int(dataSize)) || artFil->Tell() - before != int(dataSize)) {
        aErr::Log(10000, readText);
        return false;
    }
#ifdef VEXORA_MOVIE_LIBRARY
    *data = artFil->buffer;
#else
    *data = artFil->blockBuffer;
#endif
    return true;
}
