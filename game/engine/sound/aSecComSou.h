// The game's compressed sound formats: ".was" (stereo) and ".wac" (mono). A file is a header
// holding a 44-byte wave header, then a chain of blocks, each behind a small block header. A
// decoder reads and decodes one block at a time and keeps what a block yields beyond a request
// in a leftover store, handed out first at the next request.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/engine/sound/noiceWave.h"

class aFileIoBuf;

// A piece of decoded sound: data owned by the caller (delete[]), the last flag and the length.
// No data: length -1 for a failure, 0 when nothing is left.
struct aSecComPiece {
    uint8_t* data = nullptr;
    uint8_t last = 0;
    int32_t length = 0;
};

// The surplus of the last decoded block.
class aSecComRes {
public:
    ~aSecComRes() { Clear(); }
    void Add(const uint8_t* bytes, int count);
    std::pair<const uint8_t*, int> Get(int n);
    std::pair<const uint8_t*, int> GetAll() { return Get(count); }
    void Clear();
    int Count() const { return count; }

    uint8_t* storage = nullptr;
    uint8_t* readPosition = nullptr;
    int32_t count = 0;
};

// Block file of ".was" with its token decoder; the ".wac" block file below shares the file part.
class aSecComAqi {
public:
    virtual ~aSecComAqi() { Close(); }
    bool InitBuf(const char* path, int mode);
    bool AllocBuf(int n);
    // Reads n bytes at the file position; *got receives the bytes read.
    bool Read(void* destination, int n, int* got);
    int Seek(int position, int method);
    // Reads the next n bytes into the block buffer; *got receives the bytes read.
    bool ReadBlock(int n, int* got);
    uint8_t* GetBuffer() const;
    int BufferSize() const;
    virtual void Close();
    virtual void Restart() { lastWord = 0; }

    // Decodes tokens from bit `firstBit` while the next token starts below `endBit`, storing at
    // most maxBytes bytes (one word each); returns the bytes stored.
    int Decode(int literalBits, int indexBits, int firstBit, int endBit, uint8_t* destination, int maxBytes);

    aFileIoBuf* file = nullptr;
    int16_t cacheValue[64] = {};
    int32_t cacheStamp[64] = {};
    int16_t lastWord = 0;  // the word a repeat at a block start repeats (0 at the start of the file)
};

// Block file of ".wac": delta-coded samples whose state runs on from block to block.
class aSecComSou2 : public aSecComAqi {
public:
    void Close() override;
    void Restart() override {}
    // Always 256 samples (512 bytes).
    int Decode(int fieldBits, int firstBit, int endBit, uint8_t* destination);

    int16_t runningSample = 0;
    int16_t lastDelta = 0;
};

// The abstract decoder.
class aSecComSou {
public:
    virtual ~aSecComSou() = default;
    virtual bool Init(const char* path) = 0;
    virtual bool Close() = 0;
    virtual aSecComPiece DecompressHeader() = 0;
    virtual aSecComPiece Decompress(int n) = 0;
    virtual bool Rewind() = 0;
    virtual int32_t GetSize() = 0;
    virtual uint32_t GetSampleRate() = 0;
    virtual uint16_t GetBitsPerSample() = 0;
    virtual uint16_t GetFormatTag() = 0;
    virtual const uint8_t* GetHeader() = 0;
};

// What both decoders share: the block loop, the leftover store and the embedded wave header.
// A format supplies its names, its header sizes, the decoded length of the current block, its
// block decoding and the way the next block header is read.
class aSecComSouBlocks : public aSecComSou {
public:
    ~aSecComSouBlocks() override;
    bool Init(const char* path) override;
    bool Close() override;
    aSecComPiece Decompress(int n) override;
    bool Rewind() override;
    int32_t GetSize() override { return decodedSize; }
    uint32_t GetSampleRate() override;
    uint16_t GetBitsPerSample() override;
    uint16_t GetFormatTag() override;
    const uint8_t* GetHeader() override { return waveHeader; }
    uint16_t GetChannels();

    aSecComAqi* scp = nullptr;
    uint8_t* work = nullptr;
    int32_t blockCounter = 0;
    int32_t position = 0;
    aSecComRes* res = nullptr;
    uint8_t waveHeader[44] = {};
    uint32_t L = 0;
    int32_t D = 0;
    int32_t blockLimit = 0;
    int32_t decodedSize = 0;
    std::string path;

protected:
    virtual const char* Name() const = 0;
    virtual aSecComAqi* NewBlockFile() const = 0;
    virtual int BlockHeaderSize() const = 0;
    // Reads the header fields from the first bytes of the file; false names what is wrong.
    virtual bool ParseHeader(const uint8_t* bytes, const char** problem) = 0;
    virtual int HeaderSize() const = 0;
    virtual int BlockBufferSize() const = 0;
    virtual int WorkSize() const = 0;
    // Reads the next block header from `bytes`.
    virtual void TakeBlockHeader(const uint8_t* bytes) = 0;
    virtual void DecodeBlock(uint8_t* destination) = 0;
    aSecComPiece ReadHeader();
    bool ReportFailure(const char* what);
    aSecComPiece Failed(const char* what);
};

class aSecComSouStereo : public aSecComSouBlocks {
public:
    aSecComPiece DecompressHeader() override { return ReadHeader(); }

protected:
    const char* Name() const override { return "aSecComSouStereo"; }
    aSecComAqi* NewBlockFile() const override { return new aSecComAqi; }
    int BlockHeaderSize() const override { return 8; }
    bool ParseHeader(const uint8_t* bytes, const char** problem) override;
    int HeaderSize() const override { return 60; }
    int BlockBufferSize() const override { return secondBytes + 1032; }
    int WorkSize() const override { return secondBytes + 1024; }
    void TakeBlockHeader(const uint8_t* bytes) override;
    void DecodeBlock(uint8_t* destination) override;

    int32_t secondBytes = 0;  // one second of two-channel sound at the header's rate
};

class aSecComSouMono : public aSecComSouBlocks {
public:
    aSecComPiece DecompressHeader() override { return ReadHeader(); }

protected:
    const char* Name() const override { return "aSecComSouMono"; }
    aSecComAqi* NewBlockFile() const override { return new aSecComSou2; }
    int BlockHeaderSize() const override { return 2; }
    bool ParseHeader(const uint8_t* bytes, const char** problem) override;
    int HeaderSize() const override { return 54; }
    int BlockBufferSize() const override { return 1538; }
    int WorkSize() const override { return 1536; }
    void TakeBlockHeader(const uint8_t* bytes) override;
    void DecodeBlock(uint8_t* destination) override;
};

// The sound-file reader of both formats: format code 1 reads ".wac", any other ".was". The last
// 88 decoded bytes of a sound are reported as not read.
class aSoundReaderSecCom : public aSoundReader {
public:
    explicit aSoundReaderSecCom(int code) : formatCode(code) {}
    ~aSoundReaderSecCom() override { delete decoder; }
    int Open(const char* path, WAVEFORMATEX** format) override;
    int Close(WAVEFORMATEX** format) override;
    int Rewind() override;
    int Read(unsigned size, uint8_t* destination, unsigned* count) override;
    unsigned Size() override { return decoder ? unsigned(decoder->GetSize()) : 0; }

    WAVEFORMATEX format{};
    aSecComSou* decoder = nullptr;
    int32_t ended = 0;
    int32_t formatCode = 2;
};
