// The inventory strip and bag with the story's bag operations, and the option menu's entry and
// exit; a backend records the calls the bag makes of other families (sounds, waits, choice
// sequences) and answers the running sequence.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/control/aList.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectBag.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the sound, wait, sequence and location calls the bag makes, so a test can compare
// them as text. Operations not overridden here keep the base class's behaviour.
class BagBackend : public aStoryBackend {
public:
    int SouPlaImm(int id, int mode) override { return Note("SouPlaImm", id, mode); }
    int Wait(int ms) override { return Note("Wait", ms); }
    // Answers from a field the test sets and leaves no trace in the log, so asking for the running
    // sequence does not disturb the expected calls.
    int SedGetAct() override { return running; }
    // Clears the running sequence as well as logging, so a later question within the same
    // operation finds nothing running.
    int SedSto() override {
        Note("SedSto");
        running = 0;
        return 1;
    }
    int SedSta(int sequence, int target) override { return Note("SedSta", sequence, target); }
    int LocSetDeAct(int id) override { return Note("LocSetDeAct", id); }
    int LocIsAct(int) override { return 0; }
    int LocSetAct(int id, int argument) override { return Note("LocSetAct", id, argument); }
    // The text becomes part of the name and so stands before the numbers: "ObjPreSetTxt:thing
    // 11:5024:0:0". An empty text leaves two colons in a row.
    int ObjPreSetTxt(int o, int p, int v, const char* text) override { return Note("ObjPreSetTxt:" + std::string(text), o, p, v); }
    int ObjPreHid(int o, int p) override { return Note("ObjPreHid", o, p); }
    int ObjPreSho(int o, int p) override { return Note("ObjPreSho", o, p); }
    // Logs the request without opening the menu, so a click on the journal leaves the game's space
    // and locations alone.
    bool GenMenEnt(int flag) override {
        Note("GenMenEnt", flag);
        return true;
    }
    // Joins the name and the numbers with colons, for example "SedSta:1300:11". The value -1 marks
    // an argument as absent, so a real -1 would not show in the line. It answers 1 so that
    // overrides can return it directly.
    int Note(const std::string& name, int a = -1, int b = -1, int c = -1) {
        std::string line = name;
        for (int v : {a, b, c})
            if (v != -1) line += ":" + std::to_string(v);
        calls.push_back(line);
        return 1;
    }
    // Hands over the log and empties it by the swap, so the next comparison sees just the calls
    // made since.
    Log Take() {
        Log out;
        out.swap(calls);
        return out;
    }
    Log calls;
    int running = 0;
};

// Sets up one bag as the first visual of the bag object's first presentation, with five objects
// that can be carried. The tests reach the strip directly, through simulated mouse events, or
// through the game's bag operations.
class BagTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        AddZone(21, 0, true);
        objects = app->GetObjectHandler();
        game = app->GetGame();
        ASSERT_EQ(objects->AddObject(kBagObject, 0, "bag", "bag", 2), 1);
        ASSERT_EQ(objects->GetObjectPtr(kBagObject)->AddPresentation(), 1);
        ASSERT_TRUE(game->ObjPreAddBag(kBagObject, 0, 0, 0, -1));
        // The cast is unchecked. It relies on the assertion above and on the bag being visual 0 of
        // a presentation that was empty before.
        bag = static_cast<aVisualObjectBag*>(objects->GetObjectPtr(kBagObject)->GetPresentation(0)->GetVisual(0));
        strip = bag->GetList();
        objects->GetObjectPtr(kBagObject)->ShowPresentation(0);  // the inventory page is open
        for (int id : {11, 12, 13, 14}) objects->AddObject(id, 0, ("thing " + std::to_string(id)).c_str(), "ico", 2);
        // Has no icon name, which is the case where the strip falls back to a dummy image.
        objects->AddObject(15, 0, "nameless icon", "", 2);
        // Installed last, so calls made while the bag is built do not end up in the log.
        aStoryBackend::Install(&backend);
    }
    void TearDown() override {
        aStoryBackend::Install(nullptr);
        SpineTest::TearDown();
    }
    // The carried ids in strip order, index 0 being the object put in last.
    std::vector<int> Carried() const {
        std::vector<int> ids;
        for (int i = 0; i < strip->objects.GetTop(); ++i) ids.push_back(strip->objects.Get(i)->id);
        return ids;
    }
    // Gives the event straight to the bag instead of the event queue, so the answer code can be
    // read at once.
    int Click(int x, int y) {
        aEvent e(kInputLeftUp, x, y);
        return bag->OnMouseLeftUp(&e);
    }
    int Hover(int x, int y) {
        aEvent e(kInputMouseFree, x, y);
        return bag->OnMouseMove(&e);
    }
    // A slot's centre on the screen.
    static int SlotX(int k) { return 182 + k * 40 + 20; }
    // These pointers are borrowed from the application; strip belongs to the bag, so it is usable
    // only as long as that bag exists.
    aObjectHandler* objects = nullptr;
    aGame* game = nullptr;
    aVisualObjectBag* bag = nullptr;
    aList* strip = nullptr;
    BagBackend backend;
};

TEST_F(BagTest, TheStripKeepsCarriedObjectsNewestFirstWithOneIconEach) {
    strip->add(11);
    strip->add(12);
    strip->add(11);  // carried already: no second icon, no reordering
    strip->add(99);  // unknown
    strip->add(15);
    // The second add of 11 left it at the back, and the unknown 99 took no place.
    EXPECT_EQ(Carried(), (std::vector<int>{15, 12, 11}));
    ASSERT_EQ(strip->icons.GetTop(), 3);
    // Index 0 is object 15, whose empty icon name gives the dummy image; the others get ".tga"
    // added to their name.
    EXPECT_STREQ(strip->icons.Get(0)->GetNameText(), "dummy.tga");
    EXPECT_STREQ(strip->icons.Get(1)->GetNameText(), "ico.tga");
    strip->Remove(12);
    strip->Remove(99);
    EXPECT_EQ(Carried(), (std::vector<int>{15, 11}));
    // With 12 gone, index 1 is now the icon of 11: objects and icons must be removed together,
    // because the same index serves both arrays.
    EXPECT_STREQ(strip->icons.Get(1)->GetNameText(), "ico.tga");
}

TEST_F(BagTest, FirstGoesBackToTheFrontWhenTheNewestComesInOrTheRestFits) {
    // Ids 100 to 112, exactly as many as the strip has slots.
    for (int id = 100; id < 113; ++id) objects->AddObject(id, 0, "x", "ico", 2);
    for (int id = 100; id < 113; ++id) strip->add(id);
    // The arrows are switched on or off while drawing, so a render has to come before their state
    // is read.
    bag->Render(nullptr);
    EXPECT_EQ(strip->hotSpots.Get(1)->IsEnabled(), 0) << "13 objects fit 13 slots";
    // Scrolls by hand, so that the add has something to set back.
    strip->first = 1;
    strip->add(11);
    EXPECT_EQ(strip->objects.Get(0)->id, 11);
    EXPECT_EQ(strip->first, 0);
    bag->Render(nullptr);
    EXPECT_EQ(strip->hotSpots.Get(1)->IsEnabled(), 1) << "the right arrow: more to see";
    // The 13 slots of 40 from x 182 end at 702, and the right arrow lies just beyond them. With 14
    // objects there is one step to scroll, and a click on an arrow answers 2.
    EXPECT_EQ(strip->OnClick(706 + 10, 10), 2);
    EXPECT_EQ(strip->first, 1);
    bag->Render(nullptr);
    EXPECT_EQ(strip->hotSpots.Get(0)->IsEnabled(), 1);
    // The left arrow lies before the slots and undoes that step.
    EXPECT_EQ(strip->OnClick(144 + 10, 10), 2);
    EXPECT_EQ(strip->first, 0);
    strip->first = 1;
    // Leaves 13 objects, which fit again, so a first index of 1 would hide one of them for no
    // reason.
    strip->Remove(11);
    EXPECT_EQ(strip->first, 0) << "the rest fits: back to the front";
}

TEST_F(BagTest, TheSavedOrderIsOldestFirstAndReadsBackNewestFirst) {
    for (int id : {11, 12, 13}) strip->add(id);
    strip->SetObjectClicked(12);
    {
        aFileIo out;
        ASSERT_TRUE(out.Open("bag.bin", GENERIC_WRITE));
        // Mode 2 writes and mode 1, used further down, reads. The enclosing block ends the
        // writer's life before the file is read.
        ASSERT_TRUE(strip->LoadSave(&out, 2, 0));
    }
    const std::vector<uint8_t> bytes = ReadBytes("bag.bin");
    std::vector<uint8_t> expected;
    // The record is the count, the ids oldest first and then the clicked id: five words, 20 bytes,
    // lowest byte first. The id 11 is stored as 11, 0, 0, 0.
    for (uint32_t w : {3u, 11u, 12u, 13u, 12u})
        for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(w >> (8 * i)));
    EXPECT_EQ(bytes, expected);
    strip->RemoveAll();
    // Gives the strip a different content and no clicked object, so the checks after loading can
    // pass only if the record replaced both.
    strip->add(14);
    strip->clicked = 0;
    {
        aFileIo in;
        ASSERT_TRUE(in.Open("bag.bin", GENERIC_READ));
        ASSERT_TRUE(strip->LoadSave(&in, 1, 0));
    }
    // The ids come in as 11, 12, 13 and each goes to the front, which restores the order before
    // saving.
    EXPECT_EQ(Carried(), (std::vector<int>{13, 12, 11}));
    EXPECT_EQ(strip->clicked, 12);
    EXPECT_EQ(strip->icons.GetTop(), 3);
    // A cut record fails and keeps what was read.
    WriteBytes("bag.bin", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10));
    aFileIo in;
    ASSERT_TRUE(in.Open("bag.bin", GENERIC_READ));
    // Ten bytes hold the count, the id 11 and half of the next id. Loading stops there and answers
    // false, with 11 already in the strip.
    EXPECT_FALSE(strip->LoadSave(&in, 1, 0));
    EXPECT_EQ(Carried(), (std::vector<int>{11}));
}

TEST_F(BagTest, ClicksOnTheStripAnswerByArea) {
    for (int id : {11, 12}) strip->add(id);
    bag->Render(nullptr);
    // Throws away what the render logged, so the first case sees only the calls of its own click.
    backend.Take();
    struct Case {
        int x, y;
        int result;
        Log calls;
    };
    // The answer tells the caller which area was hit: 1 an object, 3 the journal, 4 the map, 0
    // nothing. Slot 5 has its centre at x 402 but only two objects are carried, and the last point
    // lies well below the strip.
    const Case cases[] = {
        {SlotX(0), 20, 1, {"LocSetAct:9003:0", "LocSetDeAct:9002"}},  // picks up 12, the newest
        {SlotX(5), 20, 0, {}},                                        // a slot without an object
        {60, 20, 3, {"LocSetDeAct:9002", "GenMenEnt:1"}},              // the journal
        {100, 20, 4, {"LocSetDeAct:9002"}},                            // the map
        {500, 300, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Click(c.x, c.y), c.result);
        EXPECT_EQ(backend.Take(), c.calls);
    }
    // The later clicks on an empty slot, the journal and the map did not let go of the object
    // picked up first.
    EXPECT_EQ(strip->clicked, 12);
    // Picking up the other one reports both: the new and the one held before.
    Click(SlotX(1), 20);
    std::vector<std::vector<int>> events;
    // Keeps the bag's own events from the queue, which may hold others. The first pick-up reports
    // 12 with 0 for nothing held before; the second reports 11 and then 12.
    for (int i = 0; i < Events()->queuePas->GetTop(); ++i) {
        const aEvent* e = Events()->queuePas->Get(i);
        if (e->cause == kCauseBag) events.push_back({e->p1, e->p2, e->p3, e->p4});
    }
    EXPECT_EQ(events, (std::vector<std::vector<int>>{{12, 0, 0, 0}, {11, 12, 0, 0}}));
    // Hidden or not interactive: the bag takes nothing.
    bag->shown = 0;
    // The same point answered 3 while the bag was shown, so it is the shown flag that blocks it.
    EXPECT_EQ(Click(60, 20), 0);
    EXPECT_EQ(bag->Render(nullptr), 0);
}

TEST_F(BagTest, HoverLightsAHighlightForOneDrawAndNamesTheObject) {
    strip->add(11);
    bag->Render(nullptr);
    backend.Take();
    EXPECT_EQ(Hover(60, 20), 0);
    // Hovering just notes the wish for a highlight; the next render uses it up, so the mouse must
    // move again to keep the light on.
    EXPECT_TRUE(strip->wantJournal);
    bag->Render(nullptr);
    EXPECT_FALSE(strip->wantJournal);
    // The journal is not an object, so the name label 5024 gets an empty text and is hidden.
    EXPECT_EQ(backend.Take(), (Log{"ObjPreSetTxt::5024:0:0", "ObjPreHid:5024:0"}));
    // Over a carried object the hover answers 3, and the next render writes the name before
    // showing the label.
    EXPECT_EQ(Hover(SlotX(0), 20), 3);
    bag->Render(nullptr);
    EXPECT_EQ(backend.Take(), (Log{"ObjPreSetTxt:thing 11:5024:0:0", "ObjPreSho:5024:0"}));
}

TEST_F(BagTest, PuttingInPlaysTheSoundAndShowsTheInventorySequenceUnlessAnotherMenuRuns) {
    // The second argument decides how much is shown: 1 adds a wait and the inventory sequence to
    // the sound, 0 leaves the sound alone.
    EXPECT_TRUE(game->BagAdd(11, 1));
    EXPECT_EQ(backend.Take(), (Log{"SouPlaImm:244:1", "Wait:100", "SedSta:1300:11"}));
    EXPECT_TRUE(game->BagAdd(11, 1)) << "carried already";
    // Putting in a carried object succeeds silently, so a script may repeat the call without a
    // second sound or sequence.
    EXPECT_TRUE(backend.Take().empty());
    // 1200 counts as another menu, so the object goes in with sound and wait but without starting
    // sequence 1300 over it.
    backend.running = 1200;
    EXPECT_TRUE(game->BagAdd(12, 1));
    EXPECT_EQ(backend.Take(), (Log{"SouPlaImm:244:1", "Wait:100"}));
    backend.running = 1300;
    EXPECT_TRUE(game->BagAdd(13, 1));
    // The inventory sequence is already running, for an earlier object. It is stopped first and
    // started again with 13 as its target.
    EXPECT_EQ(backend.Take(), (Log{"SouPlaImm:244:1", "Wait:100", "SedSto", "SedSta:1300:13"}));
    EXPECT_TRUE(game->BagAdd(14, 0));
    EXPECT_EQ(backend.Take(), (Log{"SouPlaImm:244:1"}));
    EXPECT_EQ(Carried(), (std::vector<int>{14, 13, 12, 11}));
    // The id 0 and an unknown id are refused, unlike an object that is carried already.
    EXPECT_FALSE(game->BagAdd(0, 1));
    EXPECT_FALSE(game->BagAdd(99, 1));
    // An object that stands only in the trash can go in.
    objects->AddObjectTrash(70, 0, "left behind", "ico", 2);
    EXPECT_TRUE(game->BagAdd(70, 0));
    EXPECT_TRUE(game->BagIsIn(70));
}

TEST_F(BagTest, TakingOutStopsAMenuSequenceAndDropsTheTrashCopy) {
    game->BagAdd(11, 0);
    objects->AddObjectTrash(70, 0, "left behind", "ico", 2);
    game->BagAdd(70, 0);
    backend.Take();
    backend.running = 1400;
    // Stopping the menu does not depend on the object being carried. The stop also sets the
    // running sequence to 0, so the next removal has nothing to stop.
    EXPECT_TRUE(game->BagRem(12)) << "not carried: still true";
    EXPECT_EQ(backend.Take(), (Log{"SedSto"}));
    EXPECT_TRUE(game->BagRem(70));
    // The trash copy existed for the bag's sake and goes away with the removal.
    EXPECT_EQ(objects->GetObjectPtrTrash(70), nullptr);
    EXPECT_EQ(Carried(), (std::vector<int>{11}));
    // Sequence 5 is outside the menus. The empty log below also covers the removal of 70, as
    // nothing took the log in between.
    backend.running = 5;
    EXPECT_TRUE(game->BagRem(11));
    EXPECT_TRUE(backend.Take().empty()) << "a sequence that is no menu goes on";
    EXPECT_FALSE(game->BagRem(0));
}

TEST_F(BagTest, TheHeldObjectIsSetReadAndPutBack) {
    game->BagAdd(11, 0);
    // Being carried is not enough: the object must also be the clicked one to count as taken from
    // the bag.
    EXPECT_FALSE(game->ObjIsTakFroBag());
    EXPECT_TRUE(game->BagSetObjCli(11));
    EXPECT_EQ(game->BagGetObj(), 11);
    EXPECT_TRUE(game->ObjIsTakFroBag());
    backend.Take();
    EXPECT_TRUE(game->BagResObj());
    // Putting the object back closes location 9003, the one that a click on a carried object
    // opens.
    EXPECT_EQ(backend.Take(), (Log{"LocSetDeAct:9003"}));
    EXPECT_EQ(game->BagGetObj(), 0);
    EXPECT_FALSE(game->ObjIsTakFroBag());
    // The pointers lead to the strip's own arrays, so a caller sees later changes and must not
    // free them.
    EXPECT_EQ(game->BagGetObjArr(), &strip->objects);
    EXPECT_EQ(game->BagGetVisObjArr(), &strip->icons);
    EXPECT_TRUE(game->BagIsInSedSta(11));
    EXPECT_FALSE(game->BagIsInSedSta(12));
    EXPECT_TRUE(game->BagRemAll());
    EXPECT_TRUE(Carried().empty());
    // Another visual in the bag's place: every operation refuses.
    objects->GetObjectPtr(kBagObject)->GetPresentation(0)->visuals.RemoveAt(0, 1);
    // Puts an image where the bag is expected. The operations therefore have to check the kind of
    // visual before using it as a bag, and the array getter answers null.
    objects->GetObjectPtr(kBagObject)->GetPresentation(0)->visuals.Add(new aVisualObjectImage);
    EXPECT_FALSE(game->BagAdd(11, 0));
    EXPECT_FALSE(game->BagRemAll());
    EXPECT_FALSE(game->BagResObj());
    EXPECT_EQ(game->BagGetObjArr(), nullptr);
}

TEST_F(BagTest, ATornDownSpaceKeepsItsCarriedObjectsAsTrash) {
    ASSERT_TRUE(app->GetZoneHandler()->SetZone(21));
    AddZone(4, 0, true);
    objects->AddObject(40001, 0, "key", "ico", 2);
    game->BagAdd(40001, 0);
    // Object 40001 goes with zone 4. Because it is carried, it moves to the trash instead of
    // vanishing, and the strip has to follow it there.
    objects->RemoveZoneObjects(4);
    EXPECT_EQ(objects->GetObjectPtr(40001), nullptr);
    EXPECT_NE(objects->GetObjectPtrTrash(40001), nullptr);
    EXPECT_TRUE(game->BagIsIn(40001)) << "the bag holds the trash copy";
}

// Prepares a game in space 5 with three active locations, plus spaces 21 and 22, so that entering
// and leaving the option menu has something to put away and bring back.
class MenuTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        // The menu's snapshot is written into this folder, so it must exist beforehand.
        std::filesystem::create_directories(dir_ / "DATA" / "SAVE");
        AddZone(21, 0);
        AddZone(22, 0);
        AddZone(5, 0, true);
        lh = app->GetLocationHandler();
        // Added out of order on purpose: ids 3000, 1000 and 2000 with priorities 30, 10 and 20.
        // The active list sorts by priority, which gives 1000, 2000, 3000.
        for (int priority : {30, 10, 20}) {
            ASSERT_EQ(lh->AddLocation(priority * 100, 1, 0, 0, 800, 600, priority, 1), 1);
            ASSERT_EQ(lh->SetActive(priority * 100, 0), 1);
        }
    }
    // Ids of the active locations in the handler's own order, so a comparison checks the order
    // too.
    std::vector<int> Active() const {
        std::vector<int> ids;
        for (int i = 0; i < lh->GetActiveCount(); ++i) ids.push_back(lh->GetActiveByIndex(i)->id);
        return ids;
    }
    aLocationHandler* lh = nullptr;
};

TEST_F(MenuTest, EntryRemembersTheLocationsAndSpaceAndExitRestoresThemInOrder) {
    aGame* game = app->GetGame();
    ASSERT_EQ(Active(), (std::vector<int>{1000, 2000, 3000}));
    EXPECT_TRUE(game->GenMenEnt(1));
    // Entering puts away the locations, moves to space 22, stops the world and holds the cursor.
    // The checks after the exit follow the same points in reverse.
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(game->GetSpace(), 22);
    EXPECT_FALSE(app->IsWorldRunning());
    EXPECT_TRUE(app->IsCursorHold2());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "DATA" / "SAVE" / "curSavTimer.vsv"));
    // A second entry while the menu is open does nothing, not even a new snapshot.
    std::filesystem::remove(dir_ / "DATA" / "SAVE" / "curSavTimer.vsv");
    // Deleting the file first makes a second snapshot visible, if one were written. A repeated
    // snapshot would save the menu's state in place of the game's.
    EXPECT_TRUE(game->GenMenEnt(1));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "DATA" / "SAVE" / "curSavTimer.vsv"));
    game->GenMenExi();  // no snapshot left: the exit still puts everything back
    // The locations and the space are remembered in memory, so the exit does not need the file.
    EXPECT_EQ(Active(), (std::vector<int>{1000, 2000, 3000}));
    EXPECT_EQ(game->GetSpace(), 5);
    EXPECT_TRUE(app->IsWorldRunning());
    EXPECT_FALSE(app->IsCursorHold2());
    EXPECT_EQ(lh->redrawAll, 1);
}

TEST_F(MenuTest, AnExitWithoutAnEntryAndAFailedSnapshotLeaveTheGameRunning) {
    aGame* game = app->GetGame();
    // Leaving without having entered answers true and changes neither the space nor the locations.
    EXPECT_TRUE(game->GenMenExi());
    EXPECT_EQ(game->GetSpace(), 5) << "no entry: the space stays";
    EXPECT_EQ(Active().size(), 3u);
    // Without the cursor handler the snapshot cannot be written: the menu is not entered.
    aCursorHandler* cursors = app->cursorHandler;
    app->cursorHandler = nullptr;
    EXPECT_TRUE(game->GenMenEnt(1));
    // Put back straight after the call, since the teardown and the entry below need it.
    app->cursorHandler = cursors;
    // The answer was true although nothing was entered, so a caller has to look at the state to
    // tell. A world left stopped here would have no menu to start it again.
    EXPECT_TRUE(app->IsWorldRunning());
    EXPECT_EQ(game->GetSpace(), 5);
    EXPECT_EQ(Active().size(), 3u);
    // Flag 0 takes the snapshot and pauses without entering.
    EXPECT_TRUE(game->GenMenEnt(0));
    EXPECT_FALSE(app->IsWorldRunning());
    EXPECT_EQ(game->GetSpace(), 5);
}

// The three operations that put a menu, a widget or a bag into a presentation share their
// checks; the widget's reports end in an arrow before the object id, the others' do not.
TEST_F(SpineTest, AddingAMenuWidgetOrBagReportsAMissingObjectOrPresentation) {
    AddZone(21, 0, true);
    aObjectHandler* objects = app->GetObjectHandler();
    aGame* game = app->GetGame();
    ASSERT_EQ(objects->AddObject(71, 0, "panel", "panel", 2), 1);
    ASSERT_EQ(objects->GetObjectPtr(71)->AddPresentation(), 1);
    using Add = bool (*)(aGame*, int object, int presentation);
    // One row per operation. The lambdas hide the different argument lists, the widget taking one
    // number more, so the same loop can run them.
    struct Case {
        const char* op;
        Add add;
        const char* noObject;
        const char* noPresentation;
    };
    const Case cases[] = {
        {"widget", [](aGame* g, int o, int p) { return g->ObjPreAddWid(o, p, 5, 0, 0, -1); },
         "aStoryApi::ObjPreAddWid -> Object with that ID does not exsist -> 72",
         "aStoryApi::ObjPreAddWid -> AddVisaul FAILED -> 71"},
        {"menu", [](aGame* g, int o, int p) { return g->ObjPreAddGme(o, p, 0, 0, -1); },
         "aStoryApi::ObjPreAddGme -> Object with that ID does not exsist -> 72",
         "aStoryApi::ObjPreAddGme -> AddVisaul FAILED 71"},
        {"bag", [](aGame* g, int o, int p) { return g->ObjPreAddBag(o, p, 0, 0, -1); },
         "aStoryApi::ObjPreAddBag -> Object with that ID does not exsist -> 72",
         "aStoryApi::ObjPreAddBag -> AddVisaul FAILED 71"},
    };
    for (const Case& c : cases) {
        // Object 72 does not exist, which fails the first check. Object 71 has only presentation
        // 0, so asking for 3 passes that check and fails the next.
        EXPECT_FALSE(c.add(game, 72, 0)) << c.op;
        EXPECT_STREQ(aErr::LastText(), c.noObject) << c.op;
        EXPECT_FALSE(c.add(game, 71, 3)) << c.op;
        EXPECT_STREQ(aErr::LastText(), c.noPresentation) << c.op;
        // A refused add must leave the existing presentation empty too.
        EXPECT_EQ(objects->GetObjectPtr(71)->GetPresentation(0)->GetVisualCount(), 0) << c.op;
    }
}

}  // namespace
