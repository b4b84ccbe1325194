// Stand-in for the object handler and its objects and presentations.
#pragma once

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
    aDynArray<aObject> objects;
};
