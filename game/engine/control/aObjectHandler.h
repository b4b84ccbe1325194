// Stand-in for the object handler and its objects and presentations.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/visualObject/aVisualObject.h"

class aPresentation {
public:
    ~aPresentation() { visuals.DeleteAll(); }
    int GetVisualCount() const { return visuals.GetTop(); }
    aVisualObject* GetVisual(int index) const { return visuals.Get(index); }
    aDynArray<aVisualObject> visuals;
};

class aObject {
public:
    ~aObject() { presentations.DeleteAll(); }
    int GetPresentationCount() const { return presentations.GetTop(); }
    aPresentation* GetPresentation(int index) const { return presentations.Get(index); }
    int id = 0;
    aDynArray<aPresentation> presentations;
};

class aObjectHandler {
public:
    ~aObjectHandler() { objects.DeleteAll(); }
    int Init() { return 1; }
    aObject* GetObjectPtr(int id) const {
        for (int i = 0; i < objects.GetTop(); ++i)
            if (objects.Get(i)->id == id) return objects.Get(i);
        return nullptr;
    }
    // Frees the device data of every visual of the zone's objects.
    int ResetZoneVisuals(int zoneId) {
        visualResets.push_back(zoneId);
        return 1;
    }
    int LoadSave(aFileIo* file, int mode, int) { return aLoadSaveIntList(file, mode, savedState) ? 1 : 0; }
    aDynArray<aObject> objects;
    std::vector<int32_t> visualResets;  // zones whose visuals were reset
    std::vector<int32_t> savedState;    // the objects' saved records
};
