// What the tests that run a space on the game's own handlers share: the handlers, the active
// view, a page shown alone, and left-button releases through the location handler's hit test.
#pragma once

#include <gtest/gtest.h>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"

class RealZoneTest : public SpineTest {
protected:
    aObjectHandler* Objects() { return app->GetObjectHandler(); }
    aLocationHandler* Locations() { return app->GetLocationHandler(); }
    int Byte(int id) { return app->GetVariableHandler()->VarGetByte(id); }
    // The active location of type 1 (a view or a page), 0 for none.
    int ActiveView() {
        for (int i = Locations()->active.GetTop() - 1; i >= 0; --i)
            if (Locations()->active.Get(i)->type == 1) return Locations()->active.Get(i)->id;
        return 0;
    }
    // Shows the page alone, as the location change of a click does.
    void Show(int page) {
        for (int i = Locations()->active.GetTop() - 1; i >= 0; --i)
            Locations()->SetInActive(Locations()->active.Get(i)->id, 0);
        ASSERT_EQ(Locations()->SetActive(page, 0), 1) << page;
    }
    // A left-button release at the point, through the hit test.
    void ClickAt(int x, int y) {
        aEvent e(kInputLeftUp, x, y);
        Locations()->Translate(&e);
    }
    // A release at the middle of the hot spot; the hot spot must be on.
    void Click(int object, int index) {
        aObject* o = Objects()->GetObjectPtr(object);
        ASSERT_NE(o, nullptr) << object;
        ASSERT_LT(index, o->GetAccesibilityCount());
        aAccesibility* a = o->GetAccesibility(index);
        ASSERT_TRUE(a->IsEnabled()) << object << "#" << index << " is off";
        const aHotSpot2D* h = a->GetHotSpot();
        ClickAt((h->left + h->right) / 2, (h->top + h->bottom) / 2);
    }
};
