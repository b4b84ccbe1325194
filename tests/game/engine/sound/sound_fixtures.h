// Fixtures of the sound tests: a fresh game folder, RIFF WAVE files built chunk by chunk, and a
// small encoder of the game's compressed formats (known samples in, the bytes of the file out).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/engine/base/aString.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/sound/Noice.h"
#include "platform/kernel/path.h"
#include "platform/testing.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
inline void Put32(Bytes& b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }
inline void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// A temporary folder that is the game folder while it lives.
class GameFolder {
public:
    GameFolder() {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("bw_sound_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(dir);
        platform::SetGameFolder(dir.string());
    }
    ~GameFolder() {
        platform::SetGameFolder("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        platform::NotePathChanged((dir / name).string());
        return (dir / name).string();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

// The sounds of the list are looked for in this folder (NoicePathSource = &SoundFolderPath).
inline std::string gSoundFolder;
inline std::string SoundFolderPath(const CNoice& s) { return s.fileName ? gSoundFolder + "/" + s.fileName->Text() : ""; }
inline void IgnoreSoundEvent(int, int, int) {}

// The sound list over the manual audio output (22050 frames a second), with a sound device or
// as on a machine without one, its files read from the folder and its events handed to sink.
inline void OpenSoundList(const GameFolder& folder, bool device, NoiceEventFunction sink) {
    platform::testing::UseManualAudio(true, 22050);
    platform::testing::RefuseSoundDevice(!device);
    NoiceInit(nullptr);
    gSoundFolder = folder.dir.string();
    NoicePathSource = &SoundFolderPath;
    NoiceEventSink = sink;
}
// Releases and empties the list and puts the sound paths and the audio output back.
inline void CloseSoundList() {
    NoiceRelease();
    NoiceClearList();
    NoicePathSource = &NoiceGamePath;
    platform::testing::RefuseSoundDevice(false);
    platform::testing::UseManualAudio(false);
}

inline Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b;
    PutTag(b, id);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

inline Bytes FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b;
    const uint16_t align = uint16_t(channels * bits / 8);
    Put16(b, tag), Put16(b, channels), Put32(b, rate), Put32(b, rate * align), Put16(b, align), Put16(b, bits);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body;
    PutTag(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

inline Bytes Pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) Put16(b, uint16_t(s));
    return b;
}

inline Bytes Wave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    return Riff({Chunk("fmt ", FmtBody(1, channels, rate, 16)), Chunk("data", Pcm16(samples))});
}

inline std::vector<int16_t> Words(const uint8_t* p, size_t bytes) {
    std::vector<int16_t> w(bytes / 2);
    for (size_t i = 0; i < w.size(); ++i) w[i] = int16_t(uint16_t(p[2 * i] | p[2 * i + 1] << 8));
    return w;
}

// Most significant bit first.
struct BitWriter {
    Bytes bytes;
    int bits = 0;
    void Put(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (bits % 8 == 0) bytes.push_back(0);
            if ((v >> i) & 1) bytes.back() |= uint8_t(0x80 >> (bits % 8));
            ++bits;
        }
    }
};

// The 44-byte wave header the compressed files carry.
inline Bytes WaveHeader(uint16_t channels, uint32_t rate, uint32_t dataBytes, uint16_t bits = 16, uint16_t tag = 1) {
    Bytes h;
    PutTag(h, "RIFF"), Put32(h, 36 + dataBytes), PutTag(h, "WAVE"), PutTag(h, "fmt "), Put32(h, 16);
    Bytes f = FmtBody(tag, channels, rate, bits);
    h.insert(h.end(), f.begin(), f.end());
    PutTag(h, "data"), Put32(h, dataBytes);
    return h;
}

// ".was" tokens.
struct WasToken {
    enum Kind { Literal, Hit, Repeat } kind;
    uint32_t value = 0;  // the 12-bit literal field or the cache index
};
inline WasToken Lit(uint32_t v) { return {WasToken::Literal, v}; }
inline WasToken Hit(uint32_t i) { return {WasToken::Hit, i}; }
inline WasToken Rep() { return {WasToken::Repeat, 0}; }

inline Bytes WasBlockBits(const std::vector<WasToken>& tokens) {
    BitWriter w;
    for (const WasToken& t : tokens) {
        if (t.kind == WasToken::Literal) w.Put(0, 1), w.Put(t.value, 12);
        else if (t.kind == WasToken::Hit) w.Put(2, 2), w.Put(t.value, 6);
        else w.Put(3, 2);
    }
    return w.bytes;
}

// Encodes samples that are multiples of 16 as literals, a sample equal to the one before as a
// repeat token.
inline std::vector<WasToken> WasEncode(const std::vector<int16_t>& samples) {
    std::vector<WasToken> t;
    for (size_t i = 0; i < samples.size(); ++i)
        t.push_back(i > 0 && samples[i] == samples[i - 1] ? Rep() : Lit(uint32_t(uint16_t(samples[i])) >> 4));
    return t;
}

struct WasBlock {
    Bytes bits;
    uint32_t decoded;  // D
};

// blockCount and decodedSize default to the blocks given and the sum of their D plus 44.
inline Bytes WasFile(uint16_t channels, uint32_t rate, const std::vector<WasBlock>& blocks, int64_t blockCount = -1,
                     int64_t decodedSize = -1, uint16_t bits = 16) {
    uint32_t total = 0;
    for (const WasBlock& b : blocks) total += b.decoded;
    Bytes f;
    Put32(f, uint32_t(blockCount >= 0 ? blockCount : int64_t(blocks.size())));
    Put32(f, uint32_t(decodedSize >= 0 ? decodedSize : int64_t(total) + 44));
    Bytes h = WaveHeader(channels, rate, total, bits);
    f.insert(f.end(), h.begin(), h.end());
    for (const WasBlock& b : blocks) {
        Put32(f, uint32_t(b.bits.size())), Put32(f, b.decoded);
        f.insert(f.end(), b.bits.begin(), b.bits.end());
    }
    return f;
}

// ".wac": each block is 256 samples, delta-coded in steps of 64 with a running state that
// continues from block to block.
inline Bytes WacFile(const std::vector<int16_t>& samples, int64_t blockCount = -1, int64_t decodedSize = -1) {
    std::vector<Bytes> blocks;
    int16_t running = 0, lastDelta = 0;
    for (size_t start = 0; start < samples.size(); start += 256) {
        BitWriter w;
        w.Put(0, 3);
        for (size_t i = start; i < start + 256; ++i) {
            const int16_t s = i < samples.size() ? samples[i] : running;
            const int16_t delta = int16_t(uint16_t(s - running));
            if (delta == lastDelta) {
                w.Put(1, 1);
            } else {
                const int d = delta / 64;
                w.Put(0, 1), w.Put(uint32_t(d >= 0 ? d : 512 - d), 10);
                lastDelta = delta;
            }
            running = s;
        }
        blocks.push_back(w.bytes);
    }
    Bytes f;
    Put32(f, uint32_t(blockCount >= 0 ? blockCount : int64_t(blocks.size()) + 1));
    Put32(f, uint32_t(decodedSize >= 0 ? decodedSize : int64_t(samples.size()) * 2 + 44));
    Bytes h = WaveHeader(1, 22050, uint32_t(samples.size() * 2));
    f.insert(f.end(), h.begin(), h.end());
    for (const Bytes& b : blocks) {
        Put16(f, uint32_t(b.size()));
        f.insert(f.end(), b.begin(), b.end());
    }
    return f;
}

}  // namespace soundtest
