// The location sound handler and its sound items. An item binds a sound of the sound list by
// id with the volume, pan and enabled state it has in its location, and a pending command. The
// handler is bound to the item list of the active main location (the list stays the
// location's) and carries out the items' commands once per frame.
#pragma once

#include <cstdint>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/sound/aSound3DEmu.h"

// Item commands.
inline constexpr int kSoundFadeOut = 1;
inline constexpr int kSoundFadeIn = 2;
inline constexpr int kSoundStopPlaying = 3;
inline constexpr int kSoundPlay = 4;
inline constexpr int kSoundReapply = 5;
inline constexpr int kSoundStopRemove = 6;
inline constexpr int kSoundFadeOutDisable = 7;
inline constexpr int kSoundEnableFadeIn = 8;
inline constexpr int kSoundStop = 9;
inline constexpr int kSoundEnablePlay = 10;

struct aSoundItem : aSoundItemCore {
    ~aSoundItem() { Clear(); }
    // Binds the sound now registered under the id and re-applies the stored volume and pan.
    bool Rebind(int soundId);
    void SetFadeRange(int from, int to) {
        level = float(from);
        target = float(to);
    }
    void SetFadeStep(float value) { step = value; }
    // The command the sound handler carries out at its next update.
    void SetCommand(int value) { command = value; }
    // A 12-byte record: volume, pan and the enabled flag (mode 1 reads, any other writes).
    bool LoadSave(aFileIo* file, int mode, int tick);
};

class aSoundHandler {
public:
    virtual ~aSoundHandler() = default;
    virtual void Update(int unused);
    // Stops every sound of the bound list, takes out the items marked 6, then unbinds.
    bool Unbind();
    bool Reset();
    // False without a bound list, for a null item, and when the list has the sound id already.
    bool AddItem(aSoundItem* item);
    aSoundItem* FindItem(int soundId) const;
    // The location id (4 bytes); a load binds the list of that location when it exists.
    bool LoadSave(aFileIo* file, int mode, int tick);

    aDynArray<aSoundItem>* items = nullptr;  // the bound location's list (not owned)
    int32_t locationId = 0;
};

// A sound object without a file whose playing state its holder sets: it stands for a sound of
// the list where an item's hand-over is staged by hand.
class aSoundObject : public CNoice {
public:
    void SetBufferVolume(LONG) override {}
    void SetBufferPan(LONG) override {}
    int IsPlaying() override { return playing; }
    void Release() override {}
    void Play(int) override { playing = 1; }
    void Stop() override { playing = 0; }
    void Preload() override {}
    void Unload() override {}
    int IsPreloaded() override { return 0; }
    int playing = 0;
};
