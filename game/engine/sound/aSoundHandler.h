// Stand-in for the location sound handler and its sound items.
#pragma once

#include <cstdint>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"

// Sound item commands, carried out by the sound handler's update.
inline constexpr int kSoundPlay = 4;
inline constexpr int kSoundReapply = 5;
inline constexpr int kSoundStopRemove = 6;
inline constexpr int kSoundStop = 9;

class aSoundObject {
public:
    int IsPlaying() const { return playing; }
    int playing = 0;
};

class aSoundItem {
public:
    int id = 0;
    int command = 0;
    uint8_t playOnEntry = 0;
    aSoundObject* sound = nullptr;
};

class aSoundHandler {
public:
    virtual ~aSoundHandler() = default;
    virtual void Update(int) {}
    aSoundItem* FindItem(int soundId) const {
        for (int i = 0; items && i < items->GetTop(); ++i)
            if (items->Get(i)->id == soundId) return items->Get(i);
        return nullptr;
    }
    bool AddItem(aSoundItem* item) {
        if (!items || !item || FindItem(item->id)) return false;
        return items->Add(item);
    }
    int Reset() {
        items = nullptr;
        locationId = 0;
        return 1;
    }
    // The id of the bound location; a load binds the item list of that location (done by the
    // caller through the location handler once the locations exist).
    bool LoadSave(aFileIo* file, int mode, int) { return aLoadSaveInts(file, mode, &locationId, 1); }
    aDynArray<aSoundItem>* items = nullptr;  // the current item list (not owned)
    int32_t locationId = 0;
};
