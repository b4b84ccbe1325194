// What the tests that run a space on the game's own handlers share: the handlers, the active
// view, a page shown alone, and left-button releases through the location handler's hit test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"
#include "game/engine/storyApi/aStoryApi.h"

class RealZoneTest : public SpineTest {
protected:
    void TearDown() override {
        if (watching_) aErr::Observe(before_);
        watching_ = false;
        SpineTest::TearDown();
    }
    // The game's start-up, then the space made the active one and set up.
    void SetUpSpace(int id) {
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        aZoneHandler* zones = app->GetZoneHandler();
        ASSERT_TRUE(zones->SetZone(id));
        ASSERT_NE(zones->GetActiveZone(), nullptr);
        ASSERT_EQ(zones->GetActiveZone()->GameInit(), 1);
    }
    // Keeps the error reporter's lines from here on.
    void WatchReports() {
        Reports().clear();
        before_ = aErr::Observe(Note);
        watching_ = true;
    }
    // Stops watching; every line kept must hold one of the allowed parts (what the set-up of a
    // test leaves out).
    void ExpectOnlyReports(std::initializer_list<const char*> allowed) {
        if (watching_) aErr::Observe(before_);
        watching_ = false;
        for (const std::string& r : Reports()) {
            bool ok = false;
            for (const char* part : allowed) ok = ok || r.find(part) != std::string::npos;
            if (!ok) ADD_FAILURE() << r;
        }
    }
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
    virtual void Click(int object, int index) {
        aObject* o = Objects()->GetObjectPtr(object);
        ASSERT_NE(o, nullptr) << object;
        ASSERT_LT(index, o->GetAccesibilityCount());
        aAccesibility* a = o->GetAccesibility(index);
        ASSERT_TRUE(a->IsEnabled()) << object << "#" << index << " is off";
        const aHotSpot2D* h = a->GetHotSpot();
        ClickAt((h->left + h->right) / 2, (h->top + h->bottom) / 2);
    }
    // A click with a bag object held: it is used or put back, never kept on the pointer.
    void Use(int object, int index, int held) {
        aStoryApi story;
        if (!story.BagIsIn(held)) story.BagAdd(held, 0);
        story.BagSetObjCli(held);
        ASSERT_TRUE(story.ObjIsTakFroBag());
        Click(object, index);
        EXPECT_FALSE(story.ObjIsTakFroBag()) << "put back after the click";
    }

    // The lines kept since WatchReports.
    static std::vector<std::string>& Reports() {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Note(const char* line) { Reports().push_back(line); }
    aErr::Observer before_ = nullptr;
    bool watching_ = false;
};
