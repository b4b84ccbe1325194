/*
 * Sends input events through the location handler and checks who gets them, in which order, and
 * what comes back. An event goes to a location under the pointer, where visuals are asked before
 * the object areas; an area's callback goes to the active zone and, if that answers 0, to the
 * global one. Zone answers are set by each test, and the calls land in a log and a target list
 * shared by all zones. Drags, cursors, keys and the limit on Escape build on the same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aDraCnt.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/world_fixture.h"
#include "game/engine/base/aCursorHandler.h"
#include "platform/kernel/time.h"

namespace {

using Log = std::vector<std::string>;

// A visual that answers a fixed value to every input and counts what it was asked.
class Answering : public aVisualObject {
public:
    explicit Answering(int answer) : answer(answer) { type = kVisualText, layer = 0, flags = 0; }
    bool LoadSave(aFileIo*, int, int) override { return true; }
    int Alloc() override { return 1; }
    int Free() override { return 1; }
    int Render(CeKGLDevice*) override { return 1; }
    int Note(aEvent* e) {
        // Noted even when the answer is 0, so a test can tell a visual that declined from one that
        // was never asked.
        causes.push_back(e->cause);
        return answer;
    }
    int OnMouseLeftUp(aEvent* e) override { return Note(e); }
    int OnMouseLeftDown(aEvent* e) override { return Note(e); }
    int OnMouseRightUp(aEvent* e) override { return Note(e); }
    int OnKeyPress(aEvent* e) override { return Note(e); }
    int answer;
    std::vector<int> causes;
};

class InputTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The action table is shared by the whole program and one test below sets an action's
        // state, so each test starts from a reset table.
        ResetActionTable();
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
    }
    aLocationHandler* L() { return app->GetLocationHandler(); }
    aObjectHandler* O() { return app->GetObjectHandler(); }
    aLocation* Loc(int id, int priority, int x, int y, int w, int h) {
        EXPECT_EQ(L()->AddLocation(id, 1, x, y, w, h, priority, 0), 1);
        L()->SetActive(id, 0);
        return L()->GetLocationPtr(id);
    }
    // An object whose accessibility covers the rectangle (location-relative) of the location.
    aObject* Area(int objectId, int location, int mask, int l, int t, int r, int b, int priority = 10, int cursor = 0) {
        // The object is created only on the first call for its id; a further call would add
        // another area to the same object.
        if (!O()->GetObjectPtr(objectId)) { EXPECT_EQ(O()->AddObject(objectId, 0, "", "", 0), 1); }
        aObject* o = O()->GetObjectPtr(objectId);
        EXPECT_EQ(o->AddAccesibility(mask, l, t, r, b, 1, cursor, 0, 0, priority, location, location), 1);
        return o;
    }
    // Takes screen coordinates, while areas are relative to their location. For keys, the tests
    // pass 2 as pressed for a key going down and 1 for one released.
    int Send(int cause, int x, int y, int key = 0, int pressed = 0) {
        aEvent e(cause, x, y, key, 0, pressed);
        return L()->Translate(&e);
    }
    // Clears the log but not WorldZone::targets, so a test that reads targets[0] for its latest
    // event has to clear that list itself.
    Log Calls() {
        Log out = WorldZone::log;
        WorldZone::log.clear();
        return out;
    }
    // The location of the last zone call.
    aLocation* CalledLocation() { return static_cast<aLocation*>(WorldZone::targets.back()); }
};

TEST_F(InputTest, ClicksReachTheUpperLocationAndFallThroughWhenNothingTakesThem) {
    aLocation* lower = Loc(100, 1, 0, 0, 800, 600);
    aLocation* upper = Loc(200, 2, 100, 100, 200, 200);
    Area(50100, 100, -1, 0, 0, 800, 600);
    // On screen this area spans 100 to 150. The point 120 hits it, while 250 is still inside the
    // upper location but outside its area, so the event falls through to the lower one.
    Area(50200, 200, -1, 0, 0, 50, 50);  // relative to the upper location
    space->answer = kEventHandled;
    EXPECT_EQ(Send(kInputLeftUp, 120, 120), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:LeftUp"}));
    EXPECT_EQ(CalledLocation(), upper);
    EXPECT_EQ(Send(kInputLeftUp, 250, 250), kEventHandled) << "outside the upper area: the lower one takes it";
    EXPECT_EQ(CalledLocation(), lower);
    Calls();
    // The active space does not handle it: the global space gets the same callback.
    space->answer = 0;
    // Two different answers show whose is returned: the global zone is asked only because the
    // active one gave 0, and its 7 becomes the result.
    global->answer = 7;
    EXPECT_EQ(Send(kInputRightDown, 10, 10), 7);
    EXPECT_EQ(Calls(), (Log{"5:RightDown", "21:RightDown"}));
    // A location that takes no input is skipped although it lies on top.
    space->answer = kEventHandled;
    upper->takesInput = 0;
    Send(kInputLeftUp, 120, 120);
    EXPECT_EQ(CalledLocation(), lower);
    upper->takesInput = 1;
    // Input switched off, or nothing under the pointer: 1.
    EXPECT_EQ(Send(kInputLeftUp, 900, 900), 1);
    L()->inputEnabled = 0;
    Calls();
    EXPECT_EQ(Send(kInputLeftUp, 120, 120), 1);
    EXPECT_EQ(Calls(), Log{});
}

TEST_F(InputTest, VisualsAnswerFirstFromTheTopAndTheFirstNonZeroAnswerEndsTheSearch) {
    aLocation* l = Loc(100, 1, 0, 0, 800, 600);
    Area(50100, 100, -1, 0, 0, 800, 600);
    Answering bottom(0), top(0), flagged(33);
    // Layers are set before AddVisual, as are the flags below, so that the location has them when
    // it files the visual.
    bottom.layer = 1, top.layer = 2;
    // This flag puts the visual in a separate list that is asked ahead of the ordinary one, even
    // though its layer of 0 is the lowest here. Its 33 ends the search, so neither the other
    // visuals nor the areas see the click.
    flagged.flags = kVisualFlagFullRedraw;
    l->AddVisual(&bottom, 1);
    l->AddVisual(&top, 2);
    space->answer = kEventHandled;
    EXPECT_EQ(Send(kInputAccepted, 5, 5), kEventHandled) << "nothing takes the right-up word: on to the areas";
    EXPECT_EQ(top.causes, (std::vector<int>{kInputAccepted}));
    EXPECT_EQ(bottom.causes, (std::vector<int>{kInputAccepted}));
    l->AddVisual(&flagged, 0);
    Calls();
    EXPECT_EQ(Send(kInputLeftUp, 5, 5), 33);
    EXPECT_EQ(top.causes.size(), 1u) << "the flagged list is asked first";
    EXPECT_EQ(Calls(), Log{});
}

TEST_F(InputTest, MouseFocusKeepsEveryOtherLocationOut) {
    Loc(100, 1, 0, 0, 800, 600);
    // Deliberately has no area, so with the focus on it a click inside is answered by the location
    // itself with kLocationNotTaken, while a click outside reaches no location and gives 1.
    Loc(200, 2, 100, 100, 200, 200);
    Area(50100, 100, -1, 0, 0, 800, 600);
    L()->mouseFocusLocation = 100;
    space->answer = kEventHandled;
    EXPECT_EQ(Send(kInputLeftUp, 120, 120), kEventHandled) << "the focus location under the upper one";
    EXPECT_EQ(CalledLocation()->id, 100);
    L()->mouseFocusLocation = 200;
    Calls();
    EXPECT_EQ(Send(kInputLeftUp, 120, 120), kLocationNotTaken) << "its -9999 is not passed down";
    EXPECT_EQ(Send(kInputLeftUp, 50, 50), 1) << "outside it nothing is reached";
    EXPECT_EQ(Calls(), Log{});
}

// The mask of an area decides what a press does: the held bit starts a drag, the down bit gives
// the press callback, and an area with both gets the press first and then the drag start. The zone
// logs drag steps as Drag1 for the start, Drag3 for a move and Drag2 for the end.
TEST_F(InputTest, PressesStartDragsWhoseMovesAndEndReachTheZone) {
    Loc(100, 1, 10, 20, 700, 500);
    Area(50100, 100, kInputLeftHeld, 0, 0, 100, 100);                      // drag only
    Area(50101, 100, kInputLeftDown | kInputLeftHeld | kInputLeftUp, 200, 0, 300, 100);
    Area(50102, 100, kInputLeftUp, 400, 0, 500, 100);                     // neither press bit
    space->answer = kEventHandled;
    aDraCnt* drag = app->GetDragHandler();
    EXPECT_EQ(Send(kInputLeftDown, 15, 27), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:Drag1"})) << "no press callback without its bit";
    ASSERT_TRUE(drag->IsDragging());
    // The start is stored relative to the location at 10, 20: the press at 15, 27 gives 5, 7.
    EXPECT_EQ(drag->startX, 5);
    EXPECT_EQ(drag->startY, 7);
    EXPECT_EQ(drag->GetDX() + drag->GetDY(), 0);
    EXPECT_EQ(Send(kInputLeftHeld, 22, 23), kEventHandled);
    // From 15, 27 to 22, 23 the pointer moves 7 to the right and 4 up, and the upward step comes
    // out as a positive 4.
    EXPECT_EQ(drag->GetDX(), 7);
    EXPECT_EQ(drag->GetDY(), 4);
    // The same point again gives zero, so the differences count from the previous move and not
    // from the start of the drag.
    Send(kInputLeftHeld, 22, 23);
    EXPECT_EQ(drag->GetDX() + drag->GetDY(), 0);
    EXPECT_EQ(Calls(), (Log{"5:Drag3", "5:Drag3"}));
    // The point lies in the location but in none of its areas. The drag still gets its end
    // callback, because that depends on the release and not on what is under the pointer.
    EXPECT_EQ(Send(kInputLeftUp, 700, 500), 1) << "no area: the walk ends with 1";
    EXPECT_EQ(Calls(), (Log{"5:Drag2"})) << "the release ends the drag";
    EXPECT_FALSE(drag->IsDragging());
    ASSERT_NE(drag->rectangle, nullptr);
    EXPECT_EQ((std::vector<int>{drag->rectangle->left, drag->rectangle->top, drag->rectangle->right,
                                drag->rectangle->bottom}),
              (std::vector<int>{0, 16, 640, 464}));
    EXPECT_EQ(Send(kInputLeftHeld, 22, 23), 1) << "no drag, no move";

    EXPECT_EQ(Send(kInputLeftDown, 215, 25), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:LeftDown", "5:Drag1"}));
    // Ends the drag by hand, since no release is sent before the next press.
    drag->Stop();
    EXPECT_EQ(Send(kInputLeftDown, 415, 25), 0) << "an area with neither bit stops the search with 0";
    EXPECT_EQ(Calls(), Log{});
    // Here 615 - 10 = 605 lies beyond every area, so the walk finishes with 1, unlike the 0 from
    // an area that was hit but wants neither bit.
    EXPECT_EQ(Send(kInputLeftDown, 615, 25), 1);
    EXPECT_EQ(Calls(), Log{});
}

TEST_F(InputTest, HoverSelectsTheAreasCursor) {
    Loc(100, 1, 0, 0, 800, 600);
    Area(50100, 100, kInputMouseFree, 0, 0, 100, 100, 10, 14);
    Area(50101, 100, kInputMouseFree, 200, 0, 300, 100, 10, 0);
    space->answer = kEventHandled;
    aCursorHandler* cursors = app->GetCursorHandler();
    ASSERT_TRUE(cursors->Add(3, 0, "", 1, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(cursors->Add(14, 0, "", 1, 0, 0, 0, 0, 0, 0));
    // Starts from a known cursor, so that the first hover can show that an area with cursor 0
    // changes nothing.
    app->GetGame()->CurSet(3);
    Send(kInputMouseFree, 250, 50);
    EXPECT_EQ(cursors->Current(), cursors->Find(3)) << "cursor 0 leaves the cursor alone";
    Send(kInputMouseFree, 50, 50);
    EXPECT_EQ(cursors->Current(), cursors->Find(14));
    EXPECT_EQ(Calls(), (Log{"5:Move", "5:Move"}));
}

// The area with priority 5 is added last and still loses, so the order of adding matters only
// between equal priorities, here 50101 over 50100.
TEST_F(InputTest, EqualPrioritiesTryTheAreaAddedLastFirst) {
    Loc(100, 1, 0, 0, 800, 600);
    Area(50100, 100, -1, 0, 0, 100, 100, 10);
    Area(50101, 100, -1, 0, 0, 100, 100, 10);
    Area(50102, 100, -1, 0, 0, 100, 100, 5);
    space->answer = kEventHandled;
    Send(kInputLeftUp, 50, 50);
    EXPECT_EQ(static_cast<aObject*>(WorldZone::targets[0])->id, 50101);
}

// The areas have priorities 20, 10 and 5 and cover only 10 by 10 pixels, while the keys are sent
// at 500, 500: the pointer need not be over an area for it to get a key. A bound key outranks
// priority, which is why the second area wins with 'K'.
TEST_F(InputTest, KeysMatchShortcutsActAsClicksAndNeedTheActionForActionKeys) {
    aLocation* l = Loc(100, 1, 0, 0, 800, 600);
    aObject* first = Area(50100, 100, kInputKey | kInputLeftUp, 0, 0, 10, 10, 20);
    aObject* second = Area(50101, 100, kInputKey | kInputLeftUp, 0, 0, 10, 10, 10);
    aObject* action = Area(50102, 100, kInputKey | kInputLeftUp, 0, 0, 10, 10, 5);
    space->answer = kEventHandled;
    EXPECT_EQ(Send(kInputKey, 500, 500, 'K', 2), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:Key"})) << "no key bound: the first enabled area takes the key only";
    EXPECT_EQ(WorldZone::targets[0], first);
    WorldZone::targets.clear();
    second->AccSetKey(0, 'K');
    EXPECT_EQ(l->keyedAccesibilities, 1);
    EXPECT_EQ(Send(kInputKey, 500, 500, 'K', 2), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:Key", "5:LeftUp"})) << "a matching key acts as a click";
    EXPECT_EQ(WorldZone::targets[0], second);
    EXPECT_EQ(Send(kInputKey, 500, 500, 'K', 1), kEventHandled);
    EXPECT_EQ(Calls(), (Log{"5:Key"})) << "a released key never clicks";

    action->AccSetKey(0, kHotSpotActionKey);
    WorldZone::targets.clear();
    Send(kInputKey, 500, 500, 'Z', 2);
    EXPECT_EQ(Calls(), (Log{"5:Key"})) << "the action key needs the action flag and ACTION";
    // Both the state of the action and the latch below are set before the key is sent again; 'Z'
    // itself is bound to no area.
    aKeyboardMapper::FindAction(kActionAction)->state = 1;
    app->GetEventHandler()->actionLatch = 1;
    WorldZone::targets.clear();
    Send(kInputKey, 500, 500, 'Z', 2);
    EXPECT_EQ(Calls(), (Log{"5:Key", "5:LeftUp"}));
    EXPECT_EQ(WorldZone::targets[0], action);

    // With a key focus only that area is considered and the visuals are not asked.
    Answering visual(5);
    l->AddVisual(&visual, 0);
    // With the focus on the first area, 'Q' reaches it although no area has that key, and the
    // visual added above is passed over.
    first->AccSetKeyFoc(0, 1);
    WorldZone::targets.clear();
    Send(kInputKey, 500, 500, 'Q', 2);
    EXPECT_EQ(Calls(), (Log{"5:Key"}));
    EXPECT_EQ(WorldZone::targets[0], first);
    EXPECT_TRUE(visual.causes.empty());
    first->AccSetKeyFoc(0, 0);
    EXPECT_EQ(Send(kInputKey, 500, 500, 'Q', 2), 5) << "without focus a visual may take the key";
    for (int i = 0; i < 3; ++i) second->AccSetKey(0, -1);
    EXPECT_EQ(l->keyedAccesibilities, 0) << "removals never go below zero";
}

// After the pass at 100000, the key at 100150 comes only 150 ms later and is dropped. The one at
// 100400 is 400 ms after that pass, and 100650 is 250 ms after the next, so both get through.
TEST_F(InputTest, EscapeIsLimitedToOnePassEvery200Milliseconds) {
    Loc(100, 1, 0, 0, 800, 600);
    Area(50100, 100, kInputKey, 0, 0, 800, 600);
    space->answer = kEventHandled;
    struct Case {
        unsigned at;
        bool passes;
    } cases[] = {{100000, true}, {100150, false}, {100400, true}, {100650, true}};
    platform::testing::UseManualClock(true, cases[0].at);
    for (const Case& c : cases) {
        // Moves the manual clock by the gap between the wanted tick and the present one; the first
        // step is zero because the clock starts at that tick.
        platform::testing::AdvanceClock(int64_t(c.at) - int64_t(GetTickCount()));
        Calls();
        Send(kInputKey, 5, 5, 27, 2);
        EXPECT_EQ(Calls().size(), c.passes ? 1u : 0u) << c.at;
    }
    // The clock setting outlives this test, so real time is restored for those that follow.
    platform::testing::UseManualClock(false);
}

}  // namespace
