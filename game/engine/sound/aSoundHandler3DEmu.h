// The software 3D sound handler: the listener (the view matrix of the location drawn last), the
// hearing range and a list of 3D sound items carried out and placed once per frame.
#pragma once

#include <cstdint>

#include "game/engine/base/aDynArray.h"
#include "game/engine/sound/aSound3DEmu.h"

class aSoundHandler3DEmu {
public:
    aSoundHandler3DEmu();
    virtual ~aSoundHandler3DEmu();
    aSoundHandler3DEmu(const aSoundHandler3DEmu&) = delete;
    aSoundHandler3DEmu& operator=(const aSoundHandler3DEmu&) = delete;

    // Carries out the commands of the playOnEntry items, then places every item that is not fading.
    virtual void Update(int unused);
    bool Reset();
    // Plays the sound once (mode 2: looping) with the volume and pan of the position.
    bool PlayAt(int id, float x, float y, float z, float range, int mode);

    uint8_t active = 0;
    float listener[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t range = 0;
    aDynArray<aSoundItem3D>* items = nullptr;

private:
    void FreeItems();
};
