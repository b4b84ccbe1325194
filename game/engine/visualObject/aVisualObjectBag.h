// The inventory bag (type 16): the visual that shows the inventory strip on the inventory page.
// The story places one, as visual 0 of presentation 0 of the bag object 5016; it fixes the
// strip's layout and forwards drawing, input and saving to it.
#pragma once

#include <memory>

#include "game/engine/visualObject/aVisualObject.h"

class aList;

class aVisualObjectBag : public aVisualObject {
public:
    aVisualObjectBag();
    ~aVisualObjectBag() override;

    int Init(int zone, int rootKind, int loadFrom, int layer) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;
    int OnMouseLeftUp(aEvent* e) override;
    int OnMouseMove(aEvent* e) override;

    aList* GetList() const { return list.get(); }

    std::unique_ptr<aList> list;
};
