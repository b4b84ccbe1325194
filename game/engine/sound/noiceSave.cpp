// The sound section of the save file and the restart of the saved sounds after a load.
#include <algorithm>
#include <bit>
#include <cmath>

#include "game/engine/base/aErr.h"
#include "game/engine/sound/Noice.h"

namespace {

constexpr int kLoad = 1;
constexpr int kLoadStopReason = 8;
constexpr int kLogLevel = 10000;
constexpr const char* kWho = "NoiceLoadSave::LoadSave -> ";

// Returns false so that a caller can log and leave in one statement.
bool Fail(const char* text) {
    aErr::Log(kLogLevel, (std::string(kWho) + text).c_str());
    return false;
}
bool Fail(const char* text, int value) {
    aErr::Log1(kLogLevel, (std::string(kWho) + text).c_str(), value);
    return false;
}

// A sound that plays by its own buffer; a dialogue line counts by its sound, not its subtitles.
bool Playing(CNoice* s) { return NoiceDevice != nullptr && s->IsPlaying() != 0; }

// Writes the global volume, the sound count, three words per sound, the play count, and an id and
// loop flag per playing sound. Two sounds with one playing take 4 + 4 + 24 + 4 + 8 = 44 bytes.
// Load must read in exactly this order.
bool Save(aFileIo* file) {
    // The float is stored by its bit pattern, so it comes back exactly.
    int32_t global = int32_t(std::bit_cast<uint32_t>(NoiceGlobalVolume));
    if (!aWriteInts(file, &global, 1)) return Fail("Writing error -> Can not write Global Volume -> ", int(NoiceGlobalVolume));
    aDynArray<CNoice>& list = NoiceList();
    int32_t count = list.GetTop();
    if (!aWriteInts(file, &count, 1)) return Fail("Writing error -> howManyNoi -> ", count);
    std::vector<NoicePendingPlay> playing;
    for (int i = 0; i < count; ++i) {
        CNoice* s = list.Get(i);
        // An empty place writes three zeros, which keeps the records in step with the list
        // positions.
        int32_t words[3] = {s ? s->volume : 0, s ? s->factor : 0, s ? s->pan : 0};
        if (!aWriteInts(file, words, 3)) return Fail("Writing error");
        if (s && Playing(s)) playing.push_back({s->id, s->loop});
    }
    int32_t playCount = int32_t(playing.size());
    if (!aWriteInts(file, &playCount, 1)) return Fail("Writing error -> Can not write Play Number -> ", playCount);
    for (const NoicePendingPlay& p : playing) {
        if (!aWriteInts(file, &p.id, 1)) return Fail("Writing error -> Can not write Play ID -> ", p.id);
        if (!aWriteInts(file, &p.loop, 1)) return Fail("Writing error -> Can not write Looping -> ", p.loop);
    }
    return true;
}

bool Load(aFileIo* file) {
    // Sounds stop before anything is read, so they are silent even when the load fails.
    NoiceStopAll(kLoadStopReason);
    int32_t global = 0;
    if (!aReadInts(file, &global, 1)) return Fail("Can not read Global Volume");
    const float volume = std::bit_cast<float>(uint32_t(global));
    // A damaged volume would turn every attenuation into nonsense: refused, and kept in 0..1.
    if (!std::isfinite(volume)) return Fail("Can not read Global Volume");
    NoiceGlobalVolume = std::clamp(volume, 0.0f, 1.0f);

    aDynArray<CNoice>& list = NoiceList();
    int32_t count = 0;
    if (!aReadInts(file, &count, 1)) return Fail("Can not read Haw Many Noices");
    // The records carry no ids and are matched by position. The list must therefore hold the same
    // sounds in the same order as at saving, and a different count is refused.
    if (count != list.GetTop()) {
        aErr::Log2(kLogLevel, (std::string(kWho) + "hawManyNoi != Noices() -> ").c_str(), count, list.GetTop());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        int32_t words[3] = {};
        if (!aReadInts(file, words, 3)) return Fail("Reading error");
        // Stored as read, kept inside the ranges the buffers take; applied at the next play.
        if (CNoice* s = list.Get(i)) {
            // A stored factor of 250 becomes 100, and a pan of -300 becomes -100.
            s->volume = std::clamp(words[0], 0, 100);
            s->factor = std::clamp(words[1], 0, 100);
            s->pan = std::clamp(words[2], -100, 100);
        }
    }

    std::optional<std::vector<NoicePendingPlay>>& pending = NoicePendingPlays();
    pending.emplace();
    int32_t playCount = 0;
    const char* fault = nullptr;
    // The count is checked before the loop, so a damaged one cannot drive a long run of reads.
    // Zero is valid and leaves an empty list.
    if (!aReadInts(file, &playCount, 1) || playCount < 0 || playCount > kMaxSavedListLength)
        fault = "Can not read Haw Many Play";
    for (int i = 0; !fault && i < playCount; ++i) {
        NoicePendingPlay p;
        if (!aReadInts(file, &p.id, 1))
            fault = "Can not read Play ID";
        else if (!aReadInts(file, &p.loop, 1))
            fault = "Can not read Play Loop";
        else
            pending->push_back(p);
    }
    if (!fault) return true;
    // A load that failed here restarts nothing of what it had read.
    pending.reset();
    return Fail(fault);
}

}  // namespace

// Empty means that no load is waiting. A load that found nothing playing leaves a list with no
// entries instead.
std::optional<std::vector<NoicePendingPlay>>& NoicePendingPlays() {
    static std::optional<std::vector<NoicePendingPlay>> pending;
    return pending;
}

bool NoiceLoadSave(aFileIo* file, int mode, int, int) {
    if (file == nullptr) return Fail("fp == NULL");
    // Mode 1 loads and any other value saves.
    return mode == kLoad ? Load(file) : Save(file);
}

void NoiceRestartSaved() {
    std::optional<std::vector<NoicePendingPlay>>& pending = NoicePendingPlays();
    if (!pending) return;
    // The list is taken out and cleared before the first play, so a second call restarts nothing.
    // NoiceIdPlay passes over ids that are no longer in the list.
    const std::vector<NoicePendingPlay> plays = std::move(*pending);
    pending.reset();
    for (const NoicePendingPlay& p : plays) NoiceIdPlay(p.id, p.loop, 0);
}
