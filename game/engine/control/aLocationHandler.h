// Stand-in for locations and the location handler.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/visualObject/aVisualObject.h"

class aEvent;
class aSoundItem;
class CeKGLDevice;

class aLocation {
public:
    ~aLocation() {
        lists[0].DeleteAll();
        lists[1].DeleteAll();
    }
    static void ReleaseEffectBuffers() {}
    int id = 0;
    int type = 1;      // 1 main location
    int pageFlag = 0;  // full-screen 2D page
    int entered = 0;
    int active = 0;
    // The scene's 4 x 4 camera matrix, translation in the fourth row.
    float camera[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    aDynArray<aVisualObject> lists[2];
    aDynArray<aSoundItem> sounds;  // not owned: the items belong to the sound layer
};

// The current main location of the program (read by the renderer and the 3D layer).
inline aLocation* gCurrentMainLocation = nullptr;

class aLocationHandler {
public:
    ~aLocationHandler() { locations.DeleteAll(); }
    int Init() { return 1; }
    void SelectTopLocation() {}
    void Render(CeKGLDevice*, int) {}
    int Translate(aEvent*) { return 0; }
    void ResetActive() {}
    void SetWH() {}

    aLocation* GetLocationPtr(int id) const {
        for (int i = 0; i < locations.GetTop(); ++i)
            if (locations.Get(i)->id == id) return locations.Get(i);
        return nullptr;
    }
    aLocation* GetLocationActPtr(int id) const {
        for (int i = 0; i < active.GetTop(); ++i)
            if (active.Get(i)->id == id) return active.Get(i);
        return nullptr;
    }
    int GetActiveCount() const { return active.GetTop(); }
    aLocation* GetActiveByIndex(int index) const { return active.Get(index); }
    aLocation* GetActiveMainLocation() const {
        for (int i = 0; i < active.GetTop(); ++i)
            if (active.Get(i)->type == 1) return active.Get(i);
        return nullptr;
    }
    int SetActive(int id, int) {
        aLocation* l = GetLocationPtr(id);
        if (!l) return 0;
        if (!l->active) {
            l->active = 1;
            active.Add(l);
        }
        return 1;
    }
    int SetInActive(int id, int) {
        for (int i = 0; i < active.GetTop(); ++i) {
            if (active.Get(i)->id != id) continue;
            active.Get(i)->active = 0;
            active.RemoveAt(i, 0);
            return 1;
        }
        return 1;
    }
    int SetInActiveByType(int type, int) {
        for (int i = 0; i < active.GetTop();) {
            if (active.Get(i)->type == type) {
                active.Get(i)->active = 0;
                active.RemoveAt(i, 0);
            } else {
                ++i;
            }
        }
        return 1;
    }
    int SetAllInActive() {
        while (active.GetTop() > 0) {
            active.Get(0)->active = 0;
            active.RemoveAt(0, 0);
        }
        return 1;
    }
    // The ids of the active locations; a load keeps them in loadActive.
    bool LoadSave(aFileIo* file, int mode, int) {
        if (mode == 1) return aLoadSaveIntList(file, 1, loadActive);
        std::vector<int32_t> ids;
        for (int i = 0; i < active.GetTop(); ++i) ids.push_back(active.Get(i)->id);
        return aLoadSaveIntList(file, 2, ids);
    }
    void ActivateLoadedLocations() {
        for (int32_t id : loadActive) SetActive(id, 0);
        loadActive.clear();
    }
    // A location record owned by the handler.
    aLocation* AddLocation(int id, int type) {
        auto* l = new aLocation;
        l->id = id;
        l->type = type;
        locations.Add(l);
        return l;
    }

    aDynArray<aLocation> locations;  // owned
    aDynArray<aLocation> active;     // not owned
    std::vector<int32_t> loadActive;
    int deviceReady = 0;
    int redraw[3] = {0, 0, 0};
    int redrawAll = 0;  // the flagged visuals are drawn again into the background layer
};
