/*
 * Binds one hot spot to its owner object and to the locations it lies in, and passes changes of
 * its key and key focus on to those locations. Init sets owner and index, SetHotSpot builds the
 * rectangle, and AddLocation fills the list that SetKey and SetKeyFoc walk. A location added after
 * SetKey is not counted for that key, so the list has to be filled first. DeInit drops the links
 * but leaves object and locations alive.
 */
#include "game/engine/control/aAccesibility.h"

#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"

int aAccesibility::Init(int i, aObject* owner) {
    index = i;
    object = owner;
    return 1;
}

void aAccesibility::DeInit() {
    hotSpot.reset();
    index = -1;
    priority = 10000;
    object = nullptr;
    while (locations.GetTop()) locations.RemoveAt(0, 0);
}

int aAccesibility::SetHotSpot(int left, int top, int right, int bottom, int mask, int enabled, int cursor, int p1,
                              int p2) {
    hotSpot = std::make_unique<aHotSpot2D>(left, top, right, bottom, 1, mask, enabled, cursor, p1, p2);
    return 1;
}

aHotSpot2D* aAccesibility::GetHotSpot() const {
    if (!hotSpot) aErr::Log(0, "aAccesibility::GetHotSpot -> hsp == NULL");
    return hotSpot.get();
}

aObject* aAccesibility::GetObject() const {
    if (!object) aErr::Log(0, "aAccesibility::GetObject -> obj == NULL");
    return object;
}

int aAccesibility::AddLocation(aLocation* l) {
    if (!l) {
        aErr::Log(0, "aAccesibility::AddLocation -> lp == NULL");
        return 0;
    }
    for (int i = 0; i < locations.GetTop(); ++i)
        if (locations.Get(i) == l) return 1;
    return locations.Add(l) ? 1 : 0;
}

void aAccesibility::RemoveLocation(aLocation* l) {
    // Runs from the end, so that a removal does not shift entries still to be visited.
    for (int i = locations.GetTop() - 1; i >= 0; --i)
        if (locations.Get(i) == l) locations.RemoveAt(i, 0);
}

int aAccesibility::SetKey(int code) {
    if (!hotSpot) return 0;
    hotSpot->SetKey(code);
    // Clearing a key stops the count at 0: a location at 1 drops to 0, one already at 0 stays
    // there.
    for (int i = 0; i < locations.GetTop(); ++i) {
        aLocation* l = locations.Get(i);
        if (code == kHotSpotNoKey)
            l->keyedAccesibilities = l->keyedAccesibilities > 0 ? l->keyedAccesibilities - 1 : 0;
        else
            ++l->keyedAccesibilities;
    }
    return 1;
}

int aAccesibility::SetKeyFoc(int on) {
    for (int i = 0; i < locations.GetTop(); ++i) {
        if (on == 1)
            locations.Get(i)->SetKeyFocus(object ? object->id : -1, index);
        else
            locations.Get(i)->SetKeyFocus(-1, -1);
    }
    return 1;
}

bool aAccesibility::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aAccesibility::LoadSave -> fp == NULL");
        return false;
    }
    // A load fills an existing hot spot and creates none, so SetHotSpot has to run first in either
    // mode.
    if (!hotSpot) {
        aErr::Log(0, "aAccesibility::LoadSave -> hsp == NULL");
        return false;
    }
    if (!hotSpot->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aAccesibility::LoadSave -> Hot Spot");
        return false;
    }
    return true;
}
