/*
 * Decodes two block-compressed sound formats to 16-bit PCM and serves the result in pieces of the
 * size asked for. Open picks a decoder, whose Init opens the block file, parses the header and
 * sizes the buffers, so it has to succeed before sound can be read. Read then asks Decompress,
 * which drains the leftover store, loads a block together with the header of the next one, and
 * decodes it. L and D describe the block about to be read, and the block file carries decoding
 * state from block to block.
 */
#include "game/engine/sound/aSecComSou.h"

#include <cstring>
#include <new>

#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIOBuf.h"

namespace {

uint32_t Le32(const uint8_t* b) { return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24; }
uint16_t Le16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

// The 32 bits from bit p on (most significant bit first), bit p at the top.
uint32_t Window(const uint8_t* bytes, int p) {
    // Up to seven bits are shifted out of the four bytes loaded, so at least the top 25 are valid,
    // enough for the longest token here (13 bits). For p = 13 the load starts at byte 1 and shifts
    // by 5. It can reach past the end of the data, so the buffer needs spare room.
    const uint8_t* q = bytes + (p >> 3);
    const uint32_t w = uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
    return w << (p & 7);
}

void StoreWord(uint8_t* at, int16_t word) {
    at[0] = uint8_t(uint16_t(word));
    at[1] = uint8_t(uint16_t(word) >> 8);
}

// The first entry with the smallest stamp.
uint8_t Victim(const int32_t* stamps) {
    // A stamp is the bit position behind the last token that reused a slot, so the smallest marks
    // the one longest without reuse. Slots not yet reused hold 0 and go first.
    uint8_t v = 0;
    for (int i = 1; i < 64; ++i)
        if (stamps[i] < stamps[v]) v = uint8_t(i);
    return v;
}

constexpr uint32_t kMaxSampleRate = 200000;

}  // namespace

// ---- leftover store ----

void aSecComRes::Add(const uint8_t* bytes, int n) {
    // Anything longer replaces the old content instead of being appended, so Decompress drains the
    // store before it adds.
    if (n <= 0) return;
    Clear();
    storage = new (std::nothrow) uint8_t[size_t(n)];
    if (storage == nullptr) {
        aErr::Log(10000, "aSecComRes::Add -> val == NULL");
        return;
    }
    std::memcpy(storage, bytes, size_t(n));
    readPosition = storage;
    count = n;
}

// The pointer leads into the store itself and holds only until the next Clear or replacing Add.
// With 24 bytes left, Get(1000) gives 24.
std::pair<const uint8_t*, int> aSecComRes::Get(int n) {
    const uint8_t* at = readPosition;
    const int taken = n <= count ? (n < 0 ? 0 : n) : count;
    count -= taken;
    if (readPosition) readPosition += taken;
    return {at, taken};
}

void aSecComRes::Clear() {
    delete[] storage;
    storage = readPosition = nullptr;
    count = 0;
}

// ---- block files ----

bool aSecComAqi::InitBuf(const char* path, int) {
    Close();
    file = new (std::nothrow) aFileIoBuf;
    if (file == nullptr) return false;
    if (!file->Open(path, GENERIC_READ)) return false;
    Restart();
    return true;
}

bool aSecComAqi::AllocBuf(int n) {
    if (file == nullptr || !file->Init(n)) return false;
    // The clearing covers 1024 bytes beyond n, so Init has to provide them; Window may read into
    // them near the end of a block.
    std::memset(file->blockBuffer, 0, size_t(n) + 1024);
    file->SetBlockSize(n);
    return true;
}

bool aSecComAqi::Read(void* destination, int n, int* got) {
    *got = 0;
    return file != nullptr && file->CacheRead(destination, n, got) && *got > 0;
}

int aSecComAqi::Seek(int position, int method) { return file ? file->Seek(position, method) : 0; }

bool aSecComAqi::ReadBlock(int n, int* got) {
    *got = 0;
    if (file == nullptr || file->blockBuffer == nullptr || n < 0 || n > file->bufferSize) return false;
    if (!file->CacheRead(file->blockBuffer, n, got) || *got <= 0) return false;
    // A read cut short by the end of the file: what is missing reads as zero bytes.
    std::memset(file->blockBuffer + *got, 0, size_t(n - *got));
    return true;
}

uint8_t* aSecComAqi::GetBuffer() const { return file ? file->GetBuffer() : nullptr; }
int aSecComAqi::BufferSize() const { return file ? file->bufferSize : 0; }

void aSecComAqi::Close() {
    if (file) file->Close();
    delete file;
    file = nullptr;
    lastWord = 0;
}

// A token is 0 plus a literal, 10 plus a cache index, or 11 to repeat the last word. The cache
// starts anew with each block while the last word carries over, so blocks have to be decoded in
// file order. indexBits may be at most 6, or an index could leave the cache.
int aSecComAqi::Decode(int literalBits, int indexBits, int firstBit, int endBit, uint8_t* destination, int maxBytes) {
    std::memset(cacheValue, 0, sizeof cacheValue);
    std::memset(cacheStamp, 0, sizeof cacheStamp);
    // v is the slot the next literal goes into, u the slot last written or indexed. A literal does
    // not move v, so literals that are not reused overwrite one another. Once an index or a repeat
    // uses slot v, v moves on and the value is kept: in a fresh cache, from slot 0 to slot 1.
    uint8_t v = 0, u = 0;
    const uint8_t* bits = GetBuffer();
    int16_t word = lastWord;
    int stored = 0;
    for (int p = firstBit; p < endBit && stored < maxBytes; stored += 2) {
        const uint32_t w = Window(bits, p);
        if ((w >> 31) == 0) {
            // The literal is the upper part of the word: with 12 bits, 0x801 becomes 0x8010, which
            // is -32752.
            word = int16_t(uint16_t(((w << 1) >> (32 - literalBits)) << 4));
            cacheValue[v] = word;
            u = v;
            p += literalBits + 1;
        } else if (((w >> 30) & 1) == 0) {
            const uint8_t i = uint8_t((w << 2) >> (32 - indexBits));
            word = cacheValue[i];
            p += indexBits + 2;
            cacheStamp[i] = p;
            u = i;
            if (i == v) v = Victim(cacheStamp);
        } else {
            p += 2;
            cacheStamp[u] = p;
            if (u == v) v = Victim(cacheStamp);
        }
        StoreWord(destination + stored, word);
    }
    lastWord = word;
    // DecodeBlock drops the returned count and Decompress advances by the full D, so a stream that
    // ends early must leave silence here.
    if (stored < maxBytes) std::memset(destination + stored, 0, size_t(maxBytes - stored));
    return stored < maxBytes ? stored : maxBytes;
}

void aSecComSou2::Close() {
    aSecComAqi::Close();
    runningSample = 0;
    lastDelta = 0;
}

// Adds up deltas: a token is 0 plus a new delta, or a single 1 to use the last one again. Sample
// and delta run on into the next block, so a skipped block would shift the samples after it.
int aSecComSou2::Decode(int fieldBits, int firstBit, int, uint8_t* destination) {
    const uint8_t* bits = GetBuffer();
    int p = firstBit + 3;
    int16_t s = runningSample, delta = lastDelta;
    const int half = 1 << (fieldBits - 1);
    for (int k = 0; k < 256; ++k) {
        const uint32_t w = Window(bits, p);
        if ((w >> 31) == 0) {
            const int value = int((w << 1) >> (32 - fieldBits));
            // The top bit is the sign: with 10 bits, 5 gives 5 and 517 gives 512 - 517 = -5. The
            // largest delta, 511 * 64 = 32704, still fits 16 bits.
            const int d = value < half ? value : half - value;
            delta = int16_t(uint16_t(d * 64));
            p += fieldBits + 1;
        } else {
            p += 1;
        }
        s = int16_t(uint16_t(s + delta));
        StoreWord(destination + 2 * k, s);
    }
    runningSample = s;
    lastDelta = delta;
    return 512;
}

// ---- decoders ----

aSecComSouBlocks::~aSecComSouBlocks() { aSecComSouBlocks::Close(); }

bool aSecComSouBlocks::ReportFailure(const char* what) {
    aErr::Log1(10000, (std::string(Name()) + "::" + what + " -> ").c_str(), path.c_str());
    return false;
}

aSecComPiece aSecComSouBlocks::Failed(const char* what) {
    ReportFailure(what);
    return {nullptr, 1, -1};
}

bool aSecComSouBlocks::Init(const char* filePath) {
    path = filePath ? filePath : "";
    if (scp == nullptr) scp = NewBlockFile();
    if (scp == nullptr) return ReportFailure("Init -> scp == NULL");
    if (!scp->InitBuf(path.c_str(), 2)) return ReportFailure("Init -> Can not Init aSecComAqi");
    if (res == nullptr) res = new (std::nothrow) aSecComRes;
    if (res == nullptr) return ReportFailure("Init -> res == NULL");
    if (DecompressHeader().data == nullptr) return ReportFailure("Init -> Can not Decompress Header");
    return true;
}

aSecComPiece aSecComSouBlocks::ReadHeader() {
    if (scp == nullptr) return Failed("DecompressHeader -> scp == NULL");
    uint8_t bytes[60] = {};
    int got = 0;
    if (!scp->Read(bytes, HeaderSize(), &got) || got != HeaderSize()) return Failed("DecompressHeader -> Can not read Header");
    const char* problem = nullptr;
    // Has to run before the buffer sizes are asked for, as the stereo sizes come from the sample
    // rate it reads.
    if (!ParseHeader(bytes, &problem)) return Failed(problem);
    if (!scp->AllocBuf(BlockBufferSize())) return Failed("DecompressHeader -> Can not allocate block buffer");
    delete[] work;
    work = new (std::nothrow) uint8_t[size_t(WorkSize())]();
    if (work == nullptr) return Failed("DecompressHeader -> Can not allocate work buffer");
    blockCounter = 0;
    // decodedSize counts the 44-byte wave header too, so the position starts behind it.
    position = 44;
    return {waveHeader, 0, 44};
}

bool aSecComSouBlocks::Close() {
    if (scp) scp->Close();
    delete scp;
    scp = nullptr;
    delete[] work;
    work = nullptr;
    blockCounter = 0;
    if (res) res->Clear();
    delete res;
    res = nullptr;
    return true;
}

uint32_t aSecComSouBlocks::GetSampleRate() { return Le32(waveHeader + 24); }
uint16_t aSecComSouBlocks::GetBitsPerSample() { return Le16(waveHeader + 34); }
uint16_t aSecComSouBlocks::GetFormatTag() { return Le16(waveHeader + 20); }
uint16_t aSecComSouBlocks::GetChannels() { return Le16(waveHeader + 22); }

bool aSecComSouBlocks::Rewind() {
    if (scp == nullptr) return false;
    // The first block header follows two 4-byte counts and the wave header: 8 + 44 = 52. Reading
    // it leaves the file at that block's data.
    scp->Seek(52, FILE_BEGIN);
    uint8_t bytes[8] = {};
    int got = 0;
    if (!scp->Read(bytes, BlockHeaderSize(), &got) || got != BlockHeaderSize()) return false;
    TakeBlockHeader(bytes);
    scp->Restart();
    blockCounter = 0;
    position = 44;
    return true;
}

// Fills a request from leftovers, then from whole blocks decoded straight into the result, then
// from a block split through work. With enough ".wac" sound left, a first request of 1000 bytes
// takes 512 from one block and 488 from the next and stores 24, which open the following request.
aSecComPiece aSecComSouBlocks::Decompress(int n) {
    if (scp == nullptr || res == nullptr || work == nullptr) return Failed("Decompress -> scp == NULL");
    if (n < 0) n = 0;
    if (int64_t(position) + n > decodedSize) n = decodedSize - position;
    if (n <= 0) return {nullptr, 1, 0};
    uint8_t* out = new (std::nothrow) uint8_t[size_t(n) + 1024];
    if (out == nullptr) return Failed("Decompress -> out of memory");
    int produced = 0;
    for (;;) {
        const int k = res->Count();
        if (k > 0) {
            const auto [from, taken] = res->Get(n);
            std::memcpy(out + produced, from, size_t(taken));
            produced += taken;
            position += taken;
            if (k > n) return {out, 0, produced};
            n -= taken;
            if (n == 0 || blockCounter >= blockLimit) return {out, uint8_t(blockCounter >= blockLimit), produced};
        }
        // The length is checked before it is used: a damaged one can be near the int range.
        int got = 0;
        // Reads the block and the header behind it in one go. After the last block that header may
        // be absent; ReadBlock then supplies zeros, so only fewer than L bytes count as cut short.
        // The size test has to precede the cast of L to int.
        if (L > uint32_t(scp->BufferSize()) || !scp->ReadBlock(int(L) + BlockHeaderSize(), &got) || got < int(L)) {
            delete[] out;
            return Failed(got > 0 && got < int(L) ? "Decompress -> block cut short" : "Decompress -> raed Error");
        }
        if (D < 0 || D > WorkSize()) {
            delete[] out;
            return Failed("Decompress -> bad block size");
        }
        const uint8_t* next = scp->GetBuffer() + L;
        if (D <= n) {
            DecodeBlock(out + produced);
            produced += D;
            position += D;
            n -= D;
            ++blockCounter;
            if (blockCounter >= blockLimit) return {out, 1, produced};
            // Overwrites L and D, so it has to follow the last use of the old D.
            TakeBlockHeader(next);
            if (n == 0) return {out, 0, produced};
            continue;
        }
        DecodeBlock(work);
        std::memcpy(out + produced, work, size_t(n));
        res->Add(work + n, D - n);
        position += n;
        ++blockCounter;
        TakeBlockHeader(next);
        return {out, 0, produced + n};
    }
}

bool aSecComSouStereo::ParseHeader(const uint8_t* b, const char** problem) {
    blockLimit = int32_t(Le32(b));
    decodedSize = int32_t(Le32(b + 4));
    std::memcpy(waveHeader, b + 8, 44);
    TakeBlockHeader(b + 52);
    const uint32_t rate = GetSampleRate();
    if (decodedSize < 44) return *problem = "DecompressHeader -> decoded size below 44", false;
    if (GetFormatTag() != WAVE_FORMAT_PCM || GetBitsPerSample() != 16 || GetChannels() < 1 || GetChannels() > 2 ||
        rate == 0 || rate > kMaxSampleRate)
        return *problem = "DecompressHeader -> wave header is not 16-bit PCM", false;
    // Counts two channels even for a one-channel header: 44100 Hz gives 44100 * 2 * 2 = 176400.
    secondBytes = int32_t(rate * 2 * (GetBitsPerSample() / 8));
    return true;
}

void aSecComSouStereo::TakeBlockHeader(const uint8_t* b) {
    L = Le32(b);
    D = int32_t(Le32(b + 4));
}

void aSecComSouStereo::DecodeBlock(uint8_t* destination) {
    scp->Decode(12, 6, 0, int(8 * L), destination, D);
}

bool aSecComSouMono::ParseHeader(const uint8_t* b, const char** problem) {
    // One block fewer than the file's count is decoded: 11 gives a limit of 10.
    blockLimit = int32_t(Le32(b) - 1);
    decodedSize = int32_t(Le32(b + 4));
    std::memcpy(waveHeader, b + 8, 44);
    TakeBlockHeader(b + 52);
    const uint32_t rate = GetSampleRate();
    if (decodedSize < 44) return *problem = "DecompressHeader -> decoded size below 44", false;
    if (GetFormatTag() != WAVE_FORMAT_PCM || GetBitsPerSample() != 16 || GetChannels() != 1 || rate == 0 ||
        rate > kMaxSampleRate)
        return *problem = "DecompressHeader -> wave header is not 16-bit mono PCM", false;
    return true;
}

void aSecComSouMono::TakeBlockHeader(const uint8_t* b) {
    L = Le16(b);
    D = 512;
}

void aSecComSouMono::DecodeBlock(uint8_t* destination) {
    static_cast<aSecComSou2*>(scp)->Decode(10, 0, int(8 * L), destination);
}

// ---- the compressed reader ----

int aSoundReaderSecCom::Open(const char* path, WAVEFORMATEX** slot) {
    ended = 0;
    delete decoder;
    decoder = formatCode == 1 ? static_cast<aSecComSou*>(new (std::nothrow) aSecComSouMono)
                              : static_cast<aSecComSou*>(new (std::nothrow) aSecComSouStereo);
    if (decoder == nullptr || !decoder->Init(path)) return -100;
    const uint8_t* h = decoder->GetHeader();
    format = WAVEFORMATEX{};
    format.wFormatTag = Le16(h + 20);
    format.nChannels = Le16(h + 22);
    format.nSamplesPerSec = Le32(h + 24);
    format.nAvgBytesPerSec = Le32(h + 28);
    format.nBlockAlign = Le16(h + 32);
    format.wBitsPerSample = Le16(h + 34);
    *slot = &format;
    return 0;
}

int aSoundReaderSecCom::Close(WAVEFORMATEX** slot) {
    delete decoder;
    decoder = nullptr;
    // Open handed out a pointer to this reader's own format, so it is withdrawn here; a slot
    // pointing elsewhere is left alone.
    if (slot && *slot == &format) *slot = nullptr;
    return 0;
}

int aSoundReaderSecCom::Rewind() {
    if (decoder) decoder->Rewind();
    ended = 0;
    return 0;
}

int aSoundReaderSecCom::Read(unsigned size, uint8_t* destination, unsigned* count) {
    if (ended || decoder == nullptr) {
        *count = 0;
        return 0;
    }
    const aSecComPiece piece = decoder->Decompress(int(size > 0x7FFFFFFFu ? 0x7FFFFFFFu : size));
    // No data means a failure or nothing left; both give -101 and leave *count as it was.
    if (piece.data == nullptr) return -101;
    const unsigned length = unsigned(piece.length) < size ? unsigned(piece.length) : size;
    std::memcpy(destination, piece.data, length);
    *count = length;
    delete[] piece.data;
    // The bytes are all copied, but the count drops by 88: a final piece of 100 reports 12, one of
    // 50 reports 0. Later reads give 0 bytes until Rewind or Open clears ended.
    if (piece.last) {
        ended = 1;
        *count = length > 88 ? length - 88 : 0;
    }
    return 0;
}
