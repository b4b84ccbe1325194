// Stand-in for locations and the location handler.
#pragma once

#include "game/engine/base/aDynArray.h"
#include "game/engine/visualObject/aVisualObject.h"

class aEvent;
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
    aDynArray<aVisualObject> lists[2];
};

class aLocationHandler {
public:
    ~aLocationHandler() { active.DeleteAll(); }
    int Init() { return 1; }
    void SelectTopLocation() {}
    void Render(CeKGLDevice*, int) {}
    int Translate(aEvent*) { return 0; }
    void ResetActive() {}
    void SetWH() {}
    aLocation* GetActiveMainLocation() const {
        for (int i = 0; i < active.GetTop(); ++i)
            if (active.Get(i)->type == 1) return active.Get(i);
        return nullptr;
    }
    aDynArray<aLocation> active;
    int deviceReady = 0;
};
