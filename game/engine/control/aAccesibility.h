// An accessibility area: one clickable access of a game object (its rectangle hot spot in
// design pixels, its priority in the locations it lies in, its owner object and the list of
// those locations). The object owns its accessibilities; locations refer to them.
#pragma once

#include <memory>

#include "game/engine/base/aDynArray.h"
#include "game/engine/control/aHotSpot.h"

class aLocation;
class aObject;

class aAccesibility {
public:
    aAccesibility() = default;
    aAccesibility(const aAccesibility&) = delete;
    aAccesibility& operator=(const aAccesibility&) = delete;
    ~aAccesibility() { DeInit(); }

    int Init(int index, aObject* owner);
    void DeInit();
    int SetHotSpot(int left, int top, int right, int bottom, int eventMask, int enabled, int cursor, int param1,
                   int param2);
    aHotSpot2D* GetHotSpot() const;
    aObject* GetObject() const;
    // Appends the location unless the list has it; 1 also when it had.
    int AddLocation(aLocation* location);
    void RemoveLocation(aLocation* location);
    void SetOn() {
        if (hotSpot) hotSpot->Enable();
    }
    void SetOff() {
        if (hotSpot) hotSpot->Disable();
    }
    int ClickOn(int x, int y) const { return hotSpot ? hotSpot->ClickOn(x, y) : 0; }
    int GetEventMask() const { return hotSpot ? hotSpot->eventMask : 0; }
    int IsEnabled() const { return hotSpot ? hotSpot->enabled : 0; }
    int GetKey() const { return hotSpot ? hotSpot->key : kHotSpotNoKey; }
    // Sets the key and counts it in (or, for -1, out of) every location of the list.
    int SetKey(int code);
    // on 1 gives the key focus of every location of the list to this accessibility; else clears it.
    int SetKeyFoc(int on);
    bool LoadSave(aFileIo* file, int mode, int tick);

    int index = -1;
    std::unique_ptr<aHotSpot2D> hotSpot;
    int priority = 10000;
    aObject* object = nullptr;           // the owner, not owned
    aDynArray<aLocation> locations;      // not owned, each at most once
};
