/*
 * Checks locations, objects, presentations and the scene camera against a real application object
 * built by the world fixture. Locations sit in a handler sorted by id, and a second,
 * priority-ordered list holds the active ones. Objects own presentations, whose visuals are
 * entered by pointer into the locations of an id range, so adding, hiding, removing and loading
 * are checked from both sides. Saving uses mode 2 and loading mode 1; a load puts state into
 * locations and objects that already exist, so the setup must match the file. LocationTest
 * supplies the collision space that ordinary locations need, and ObjectTest builds on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

// A visual that records how it is drawn and what it frees.
class Probe : public aVisualObject {
public:
    // The fields belong to the base class, so they are assigned in the body and not in an
    // initialiser list.
    explicit Probe(int t = kVisualText, int l = 0, int f = 0) {
        type = t, layer = l, flags = f;
    }
    bool LoadSave(aFileIo* file, int mode, int tick) override { return aVisualObject::LoadSave(file, mode, tick); }
    int Alloc() override { return allocated = 1; }
    // Counts each call, even when nothing is allocated, so a second free of the same visual would
    // show up in the sum.
    int Free() override {
        ++frees;
        allocated = 0;
        return 1;
    }
    int Render(CeKGLDevice*) override {
        passes.push_back(gRenderPass);
        return 1;
    }
    int frees = 0;
    std::vector<int> passes;
};

class LocationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An ordinary location is refused in a space without a collision space, so space 5 gets
        // one before any test adds locations.
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
    }
    aLocationHandler* L() { return app->GetLocationHandler(); }
    aObjectHandler* O() { return app->GetObjectHandler(); }
    // The last argument to AddLocation is 0, so the collision space is required. A refusal only
    // records a failure and carries on; callers then get whatever the lookup finds for that id,
    // which is null for an unknown one.
    aLocation* Add(int id, int priority = 0, int type = 1, int x = 0, int y = 0, int w = 800, int h = 600) {
        EXPECT_EQ(L()->AddLocation(id, type, x, y, w, h, priority, 0), 1) << id;
        return L()->GetLocationPtr(id);
    }
    // Reads the ids in the order of the active list, so a comparison checks both membership and
    // order.
    std::vector<int> ActiveIds() {
        std::vector<int> ids;
        for (int i = 0; i < L()->GetActiveCount(); ++i) ids.push_back(L()->GetActiveByIndex(i)->id);
        return ids;
    }
};

TEST_F(LocationTest, LookupFindsEveryIdOfListsOfEveryLengthAndNothingElse) {
    // Lengths 1 to 17 take the search through odd and even lists and through both sides of the
    // sizes 2, 4, 8 and 16.
    for (int n = 1; n <= 17; ++n) {
        L()->locations.DeleteAll();
        // Every second id goes in from the top down, then the ones between. For n = 5 the order is
        // 140, 120, 100, 130, 110, so insertion has to sort. For n = 1 the second loop starts at
        // -1 and adds nothing.
        for (int i = n - 1; i >= 0; i -= 2) Add(100 + 10 * i);  // added out of order
        for (int i = n - 2; i >= 0; i -= 2) Add(100 + 10 * i);
        for (int i = 0; i < n; ++i) {
            aLocation* l = L()->GetLocationPtr(100 + 10 * i);
            ASSERT_NE(l, nullptr) << n << " " << i;
            EXPECT_EQ(l->id, 100 + 10 * i);
            EXPECT_EQ(L()->GetLocationByIndex(i), l) << "sorted by id";
        }
        // The probes are below the first id, in the first gap, just past the last id and one full
        // step past it. For n = 4 the last id is 130 and they are 99, 105, 135 and 140.
        for (int missing : {99, 105, 100 + 10 * n - 5, 100 + 10 * n})
            EXPECT_EQ(L()->GetLocationPtr(missing), nullptr) << n << " " << missing;
    }
    L()->locations.DeleteAll();
    EXPECT_EQ(L()->GetLocationPtr(100), nullptr);
}

TEST_F(LocationTest, AddingRefusesDuplicatesClampsPriorityAndNeedsACollisionSpace) {
    // Priorities are held to 0 through 65535, so -5 becomes 0 and 70000 becomes 65535; the add
    // itself still succeeds.
    Add(100, -5);
    Add(200, 70000);
    EXPECT_EQ(L()->GetLocationPtr(100)->priority, 0);
    EXPECT_EQ(L()->GetLocationPtr(200)->priority, 65535);
    // Every value differs from the first add, so a refused duplicate that still wrote its fields
    // would be noticed by the type check below.
    EXPECT_EQ(L()->AddLocation(100, 2, 1, 1, 5, 5, 9, 0), 0);
    EXPECT_EQ(L()->GetLocationCount(), 2);
    EXPECT_EQ(L()->GetLocationPtr(100)->type, 1) << "the existing location stays as it was";
    // A space without a collision space can still make full-screen pages, but no locations.
    app->GetZoneHandler()->SetZone(21);
    EXPECT_EQ(L()->AddLocation(300, 1, 0, 0, 10, 10, 0, 0), 0);
    // Only the last argument differs from the refused call above: 1 lifts the need for a collision
    // space.
    EXPECT_EQ(L()->AddLocation(300, 1, 0, 0, 10, 10, 0, 1), 1);
    EXPECT_EQ(L()->GetLocationPtr(300)->zone, 21);
}

TEST_F(LocationTest, AViewOfASpaceWithoutItsOwnCollisionSpaceGoesIntoTheCurrentOne) {
    aCollisionHandler* ch = app->GetCollisionHandler();
    app->GetZoneHandler()->SetZone(21);  // a space with no collision space of its own
    ASSERT_EQ(ch->AddCollisionSpace(2, ""), 1);
    // Space 2 becomes the current collision space while the zone stays 21, so the two can be told
    // apart in the checks below.
    ch->SetActiveSpace(2, 0);
    ASSERT_EQ(L()->AddLocation(10101, 1, 0, 0, 800, 600, 0, 0), 1);
    EXPECT_EQ(L()->GetLocationPtr(10101)->zone, 21);
    // The location keeps the zone it was made in but borrows the collision space that is active at
    // that moment.
    EXPECT_EQ(L()->GetLocationPtr(10101)->collisionSpace, ch->GetCollisionSpace(2));
}

TEST_F(LocationTest, ActivationOrdersByPriorityWithTiesInActivationOrder) {
    Add(1, 5);
    Add(2, 5);
    Add(3, 1);
    Add(4, 9, 2);
    // Activation runs 2, 4, 1, 3 with priorities 5, 9, 5, 1. Sorting by priority gives 3 first and
    // 4 last; 2 and 1 tie at 5 and keep their activation order, hence 3, 2, 1, 4.
    EXPECT_EQ(L()->SetActive(2, 0), 1);
    EXPECT_EQ(L()->SetActive(4, 0), 1);
    EXPECT_EQ(L()->SetActive(1, 0), 1);
    EXPECT_EQ(L()->SetActive(3, 0), 1);
    // Were 1 taken out and entered again, or entered twice, the list compared next would be longer
    // or in another order.
    EXPECT_EQ(L()->SetActive(1, 0), 1) << "activating an active location changes nothing";
    EXPECT_EQ(ActiveIds(), (std::vector<int>{3, 2, 1, 4}));
    // An unknown id fails to activate, while deactivating the same id below succeeds, since it is
    // already not active.
    EXPECT_EQ(L()->SetActive(77, 0), 0);
    EXPECT_EQ(L()->GetActiveMainLocation()->id, 3);
    EXPECT_EQ(L()->SetInActive(77, 0), 1) << "deactivating what is not active succeeds";
    EXPECT_EQ(L()->SetInActiveByType(1, 0), 1);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{4}));
    // Location 4 is still active, but its type is 2, and it does not count as a main location.
    EXPECT_EQ(L()->GetActiveMainLocation(), nullptr);
    // With no location of type 1 active, the selection settles on the remaining one, 4, and stores
    // it in the global.
    L()->SelectTopLocation();
    EXPECT_EQ(gCurrentMainLocation, L()->GetLocationPtr(4));
}

TEST_F(LocationTest, VisualsGoToTheirListByFlagAfterEqualLayersAndTakeTheLocationsRoom) {
    aLocation* l = Add(100, 0, 1, 100, 50, 400, 300);
    // a and b share layer 10 to test ties, c lies below them, and flagged has flag 8, which sends
    // it to the other list although its layer equals theirs.
    Probe a(kVisualText, 10), b(kVisualText, 10), c(kVisualText, 5), flagged(kVisualImage, 10, 8);
    a.x = 30, a.y = 20;
    EXPECT_EQ(l->AddVisual(&a, 10), 1);
    EXPECT_EQ(l->AddVisual(&c, 5), 1);
    EXPECT_EQ(l->AddVisual(&b, 10), 1);
    EXPECT_EQ(l->AddVisual(&flagged, 10), 1);
    // The refusal must leave the list alone, which the count of 3 confirms.
    EXPECT_EQ(l->AddVisual(&a, 10), 0) << "a visual is entered once";
    ASSERT_EQ(l->PlainList().GetTop(), 3);
    EXPECT_EQ(l->PlainList().Get(0), &c);
    EXPECT_EQ(l->PlainList().Get(1), &a);
    EXPECT_EQ(l->PlainList().Get(2), &b) << "after the visuals of equal layer";
    ASSERT_EQ(l->FlaggedList().GetTop(), 1);
    EXPECT_EQ(l->FlaggedList().Get(0), &flagged);
    // The origin is the location's corner, 100 and 50. The size is what is left of the location
    // from the visual's own position: 400 - 30 = 370 wide and 300 - 20 = 280 high.
    EXPECT_EQ((std::vector<int>{a.originX, a.originY, a.width, a.height}), (std::vector<int>{100, 50, 370, 280}));
    L()->SetActive(100, 0);
    L()->SetInActive(100, 0);
    // The sum covers both lists, so the flagged visual has to be freed along with the three plain
    // ones.
    EXPECT_EQ(a.frees + b.frees + c.frees + flagged.frees, 4) << "deactivation frees every visual";
    // A refused mode leaves the flag at its former value, and the accepted one is stored.
    EXPECT_EQ(l->SetBlitMode(5), 0);
    EXPECT_EQ(l->blitFlag, 0);
    EXPECT_EQ(l->SetBlitMode(1), 1);
    EXPECT_EQ(l->blitFlag, 1);
}

TEST_F(LocationTest, SaveRoundTripsAndALoadNeedsTheSameLocations) {
    aLocation* a = Add(100, 3);
    Add(200, 1);
    a->SetBgr(0, "door", 9);
    a->keysNeedPointer = 1, a->takesInput = 0;
    // Activated in priority order, 1 before 3, so the saved list is 200, 100, the reverse of the
    // id order.
    L()->SetActive(200, 0);
    L()->SetActive(100, 0);
    L()->keyFocusLocation = 100;
    ASSERT_TRUE(L()->LoadSave(Open("loc.sav", 2), 2, 0));
    // The fixture's file is closed first so that the bytes read back are the complete save.
    file.Close();
    const std::vector<uint8_t> bytes = ReadBytes("loc.sav");

    // Each saved value is turned to its opposite and the active list emptied, so the checks after
    // loading can pass only if the file supplied the values.
    a->keysNeedPointer = 0, a->takesInput = 1;
    L()->keyFocusLocation = -1;
    L()->SetAllInActive();
    ASSERT_TRUE(L()->LoadSave(Open("loc.sav", 1), 1, 0));
    EXPECT_EQ(a->keysNeedPointer, 1);
    EXPECT_EQ(a->takesInput, 0);
    EXPECT_EQ(L()->keyFocusLocation, 100);
    // Loading leaves the ids of the active locations here; ActivateLoadedLocations then works from
    // them as a separate step.
    EXPECT_EQ(L()->loadActive, (std::vector<int32_t>{200, 100}));
    L()->ActivateLoadedLocations();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{200, 100}));
    ASSERT_TRUE(L()->LoadSave(Open("again.sav", 2), 2, 0));
    file.Close();
    // Comparing whole files also covers saved values that have no check of their own here, such as
    // the background.
    EXPECT_EQ(ReadBytes("again.sav"), bytes) << "what was read writes the same bytes";

    // Every cut of the file fails, and so does a different set of locations.
    for (size_t cut : {size_t(10), size_t(30), bytes.size() / 2, bytes.size() - 1}) {
        // The last cut drops a single byte, so even the final read has to report its failure.
        WriteBytes("cut.sav", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        EXPECT_FALSE(L()->LoadSave(Open("cut.sav", 1), 1, 0)) << cut;
    }
    // The file is whole again; only the extra location makes the load fail.
    Add(300);
    EXPECT_FALSE(L()->LoadSave(Open("loc.sav", 1), 1, 0));
}

TEST_F(LocationTest, SceneCameraFallsBackToTheWorldAxes) {
    aScene s;
    const float eye[4] = {1, 2, 3, 0}, up[4] = {0, 1, 0, 0}, along[4] = {0, 0, 1, 0};
    // Kept to show that a refused camera does not touch the view matrix.
    const float before = s.view[0];
    EXPECT_FALSE(s.SetCamera(eye, eye, up)) << "eye on the target";
    EXPECT_EQ(s.view[0], before);
    // The view direction is (0, 0, 7), parallel to the requested up vector (0, 0, 1), so no side
    // axis can be formed from the two and the world axis is used.
    const float ahead[4] = {1, 2, 10, 0};
    ASSERT_TRUE(s.SetCamera(eye, ahead, along)) << "up along the view direction uses (0, 1, 0)";
    EXPECT_FLOAT_EQ(s.view[5], 1.0f);
    float at[3];
    // The position is handed back from the camera that was just set, so it has to equal the eye at
    // 1, 2, 3.
    s.GetCameraPosition(at);
    EXPECT_FLOAT_EQ(at[0], 1);
    EXPECT_FLOAT_EQ(at[1], 2);
    EXPECT_FLOAT_EQ(at[2], 3);
    // The direction is (0, 10, 0). Both the requested up and the first fallback are (0, 1, 0),
    // parallel to it, so the second fallback is needed.
    const float above[4] = {1, 12, 3, 0};
    ASSERT_TRUE(s.SetCamera(eye, above, up)) << "looking along (0, 1, 0) falls back to (0, 0, 1)";
    EXPECT_FLOAT_EQ(s.view[9], 1.0f) << "u = (0, 0, 1)";
    // No call here sets these two, so they are the values a scene starts with.
    EXPECT_FLOAT_EQ(s.aspect, 1.33f);
    EXPECT_FLOAT_EQ(s.farClip, 1000.0f);
}

// ---- objects and presentations --------------------------------------------------------------

class ObjectTest : public LocationTest {
protected:
    // Expects the id to be new. The object takes the current zone, which is 5 in these tests, and
    // the image type 2 for its icon.
    aObject* Obj(int id) {
        EXPECT_EQ(O()->AddObject(id, 1, "name", "icon", 2), 1);
        return O()->GetObjectPtr(id);
    }
};

// A bag that remembers what it holds and how things were put in.
class FakeBag : public aBagLink {
public:
    bool IsIn(int id) override { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    // Takes out every copy of the id, not only the first.
    void Remove(int id) override { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
    // Adds without looking for duplicates, so an id put in twice would stay visible in the list.
    void AddSilently(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

TEST_F(ObjectTest, ShowAndHideFlipShownAndHiddenVisualsHoldNoResources) {
    Add(100);
    L()->SetActive(100, 0);
    aObject* o = Obj(50100);
    ASSERT_EQ(o->AddPresentation(), 1);
    ASSERT_EQ(o->AddPresentation(), 1);
    // Flag 8 makes this a full-redraw image and puts it in the flagged list; the second
    // presentation's image has 4 and is an ordinary one.
    ASSERT_EQ(o->AddVisualImage(0, 0, "door", 8, 0, 0, 10, 100, 100), 1);
    ASSERT_EQ(o->AddVisualImage(1, 0, "door", 4, 0, 0, 10, 100, 100), 1);
    aVisualObject* flagged = o->GetPresentation(0)->GetVisual(0);
    EXPECT_EQ(flagged->shown, 0) << "created hidden";
    EXPECT_EQ(L()->GetLocationPtr(100)->FlaggedList().Get(0), flagged);
    // Cleared first, because the check below is about the request made by showing and not one left
    // from the setup.
    L()->redrawAll = 0;
    EXPECT_EQ(o->ShowAllPresentations(), 1);
    EXPECT_EQ(flagged->shown, 1);
    EXPECT_EQ(L()->redrawAll, 1) << "a shown full-redraw image redraws the background layer";
    WriteTga("DATA/Z5/IMAGE/door.tga", 4, 4, 1, 2, 3);
    static_cast<aVisualObjectImage*>(flagged)->imageType = 2;
    // Allocated by hand, as nothing is rendered here; otherwise hiding would have nothing to free
    // and the check would prove nothing.
    ASSERT_EQ(flagged->Alloc(), 1);
    EXPECT_EQ(o->HidePresentation(0), 1);
    EXPECT_EQ(flagged->shown, 0);
    EXPECT_EQ(flagged->allocated, 0) << "hiding frees";
    EXPECT_EQ(o->GetPresentation(0)->shown, 0);
    EXPECT_EQ(o->GetPresentation(1)->shown, 1);
    // First 1 and last 0 describe no presentation, which counts as success.
    EXPECT_EQ(o->ShowPresentations(1, 0), 1) << "an empty range does nothing";
    // Presentation 0 exists and 5 does not. The next check shows that 0 was not shown before the
    // range was found to be bad.
    EXPECT_EQ(o->ShowPresentations(0, 5), 0) << "the whole range is checked first";
    EXPECT_EQ(o->GetPresentation(0)->shown, 0);
    aObject* bare = Obj(50101);
    // Showing all of nothing fails, unlike the empty range above.
    EXPECT_EQ(bare->ShowAllPresentations(), 0) << "no presentations";
}

// A picture hidden stays decoded for its next show: shown again it is the same picture (no
// file is read, and its conversions into the port stay good), though hiding frees the visual.
TEST_F(ObjectTest, APictureHiddenAndShownAgainIsTheSamePicture) {
    Add(100);
    L()->SetActive(100, 0);
    aObject* o = Obj(50100);
    ASSERT_EQ(o->AddPresentation(), 1);
    ASSERT_EQ(o->AddVisualImage(0, 0, "door", 8, 0, 0, 10, 100, 100), 1);
    auto* picture = static_cast<aVisualObjectImage*>(o->GetPresentation(0)->GetVisual(0));
    picture->imageType = 2;
    WriteTga("DATA/Z5/IMAGE/door.tga", 4, 4, 1, 2, 3);
    ASSERT_EQ(o->ShowAllPresentations(), 1);
    ASSERT_EQ(picture->Alloc(), 1);
    ASSERT_NE(picture->GetImage(), nullptr);
    // An unchanged number after hiding and showing means the same decoded picture came back and
    // not an equal copy.
    const uint64_t generation = picture->GetImage()->Generation();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o->HidePresentation(0), 1);
        EXPECT_EQ(picture->allocated, 0) << "hiding frees the visual";
        EXPECT_EQ(picture->GetImage(), nullptr);
        // The new colour makes a second reading visible: the first pixel byte would be 9 in place
        // of 3.
        WriteTga("DATA/Z5/IMAGE/door.tga", 4, 4, 9, 9, 9);  // the file is not read again
        EXPECT_EQ(o->ShowPresentations(0, 0), 1);
        ASSERT_EQ(picture->Alloc(), 1);
        ASSERT_NE(picture->GetImage(), nullptr);
        EXPECT_EQ(picture->GetImage()->Generation(), generation);
        // WriteTga was given 1, 2, 3 and the first byte is 3, so the last of the three components
        // comes first in memory.
        EXPECT_EQ(picture->GetImage()->pixels[0], 3) << "the first picture's pixels";
    }
    // Kept pictures outlive the visual that loaded them, so they are dropped here and not left for
    // the tests that follow.
    aVisualObjectImage::ReleaseKeptPictures();
}

TEST_F(ObjectTest, VisualsJoinTheExistingLocationsOfTheirRange) {
    // Id 102 is left out on purpose, so a range from 100 to 104 has a hole to pass over.
    for (int id : {100, 101, 103, 104, 200}) Add(id);
    aObject* o = Obj(50100);
    o->AddPresentation();
    ASSERT_EQ(o->AddVisualImage(0, 0, "door", 4, 0, 0, 10, 100, 104), 1);
    ASSERT_EQ(o->AddVisualImage(0, 0, "door", 4, 0, 0, 10, 100, 104), 1) << "the cached index range";
    // A range of one location; both ends are inclusive.
    ASSERT_EQ(o->AddVisualImage(0, 0, "door", 4, 0, 0, 10, 200, 200), 1);
    for (int id : {100, 101, 103, 104}) EXPECT_EQ(L()->GetLocationPtr(id)->PlainList().GetTop(), 2) << id;
    EXPECT_EQ(L()->GetLocationPtr(200)->PlainList().GetTop(), 1);
    // The cache still answers for 100 to 104 although 200 to 200 was looked up after it.
    EXPECT_TRUE(gLocCache.Matches(100, 104));
    // Deleting the object takes its visuals and accessibilities out of every location.
    ASSERT_EQ(o->AddAccesibility(-1, 0, 0, 10, 10, 1, 0, 0, 0, 5, 100, 200), 1);
    EXPECT_EQ(L()->GetLocationPtr(200)->accesibilities.GetTop(), 1);
    // The locations live on after the object is gone, so a pointer left in any of their lists
    // would dangle.
    O()->RemoveZoneObjects(5);
    EXPECT_EQ(O()->GetObjectPtr(50100), nullptr);
    for (int id : {100, 101, 103, 104, 200}) {
        EXPECT_EQ(L()->GetLocationPtr(id)->PlainList().GetTop(), 0) << id;
        EXPECT_EQ(L()->GetLocationPtr(id)->accesibilities.GetTop(), 0) << id;
    }
}

// An accessibility joins each location of its range once, in whatever order ranges are given
// and however the ranges overlap; locations outside them do not hear of it.
TEST_F(ObjectTest, AnAccessibilityJoinsEachLocationOfItsRangesOnce) {
    for (int id : {100, 101, 103, 104, 150, 200}) Add(id);
    aObject* o = Obj(50100);
    // Neither end of the range is matched alike: 101 exists and 149 does not, and 150 lies just
    // outside.
    ASSERT_EQ(o->AddAccesibility(-1, 0, 0, 10, 10, 1, 0, 0, 0, 5, 101, 149), 1);
    aAccesibility* a = o->GetAccesibility(0);
    ASSERT_NE(a, nullptr);
    // The link is kept on both sides. This reads the accessibility's own list in joining order,
    // and the next helper reads the location's list.
    const auto joined = [&] {
        std::vector<int> ids;
        for (int i = 0; i < a->locations.GetTop(); ++i) ids.push_back(a->locations.Get(i)->id);
        return ids;
    };
    const auto held = [&](int location) {
        const aLocation* l = L()->GetLocationPtr(location);
        int n = 0;
        // Counts matches and does not stop at the first, so a double entry gives 2.
        for (int i = 0; i < l->accesibilities.GetTop(); ++i) n += l->accesibilities.Get(i) == a;
        return n;
    };
    EXPECT_EQ(joined(), (std::vector<int>{101, 103, 104}));
    // Of 90 to 103, locations 101 and 103 are already joined, so only 100 is new and goes to the
    // end of the list.
    ASSERT_EQ(o->AddAccesiblityLoc(0, 5, 90, 103), 1);  // overlaps what it holds
    ASSERT_EQ(o->AddAccesiblityLoc(0, 5, 150, 150), 1);
    ASSERT_EQ(o->AddAccesiblityLoc(0, 5, 300, 400), 1);  // no location there
    // A range with no location and a reversed range both succeed and change nothing.
    ASSERT_EQ(o->AddAccesiblityLoc(0, 5, 104, 101), 1);  // an empty range
    EXPECT_EQ(joined(), (std::vector<int>{101, 103, 104, 100, 150}));
    for (int id : {100, 101, 103, 104, 150}) EXPECT_EQ(held(id), 1) << id;
    EXPECT_EQ(held(200), 0);
}

// Objects are found by id after others are removed before them (their places move) and after
// ids are freed and taken again.
TEST_F(ObjectTest, ObjectsAreFoundByIdWhenTheListChanges) {
    // Positions below are counted from here, so objects that were there before do not matter.
    const int before = O()->objects.GetTop();
    for (int id = 50100; id < 50106; ++id) Obj(id);
    const auto present = [&](std::initializer_list<int> ids, std::initializer_list<int> gone) {
        for (int id : ids) {
            const aObject* o = O()->GetObjectPtr(id);
            ASSERT_NE(o, nullptr) << id;
            EXPECT_EQ(o->id, id);
        }
        for (int id : gone) EXPECT_EQ(O()->GetObjectPtr(id), nullptr) << id;
    };
    present({50100, 50103, 50105}, {50106});
    // The higher position goes first. Removing 50100 first would move 50101 into its place and
    // shift the second index. After both, the other four have moved down by two, so a remembered
    // position would be wrong.
    O()->objects.RemoveAt(before + 1, 1);  // 50101
    O()->objects.RemoveAt(before, 1);      // 50100
    present({50102, 50103, 50104, 50105}, {50100, 50101});
    // The freed id is taken again and now sits behind 50105, not at its old place.
    Obj(50100);
    present({50100, 50105}, {50101});
}

TEST_F(ObjectTest, DuplicateObjectsAreRefusedAndLookupsTakeTheFirst) {
    Obj(50100);
    EXPECT_EQ(O()->AddObject(50100, 0, "x", "y", 0), 0);
    // A null name makes the add fail, and the lookup below shows that no partly filled object
    // remains.
    EXPECT_EQ(O()->AddObject(50102, 0, nullptr, "y", 0), 0);
    EXPECT_EQ(O()->GetObjectPtr(50102), nullptr) << "nothing half-built stays";
    // Object 77 does not exist, so there is nothing to attach the accessibility to.
    EXPECT_EQ(O()->AddAccesibility(77, -1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(O()->GetObjectPtr(50100)->zone, 5);
    EXPECT_EQ(O()->GetObjectPtr(50100)->iconKind, 3);
}

TEST_F(ObjectTest, TearDownKeepsBagObjectsAsTrashAndANewObjectTakesTheirPlace) {
    FakeBag bag;
    O()->bag = &bag;
    Obj(50100);
    Obj(50101);
    // Only 50100 is in the bag, so the teardown has one object to keep as trash and one to drop
    // entirely.
    bag.ids = {50100};
    EXPECT_EQ(O()->RemoveZoneObjects(5), 1);
    EXPECT_EQ(O()->GetObjectPtr(50100), nullptr);
    EXPECT_EQ(O()->GetObjectPtr(50101), nullptr);
    // The trash list is searched separately: the ordinary lookup above no longer finds the id, but
    // the name and icon the bag needs are still here.
    aObject* copy = O()->GetObjectPtrTrash(50100);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name.Text(), "name");
    EXPECT_STREQ(copy->GetIconName(), "icon");
    EXPECT_EQ(copy->iconImageType, 2);
    EXPECT_EQ(O()->GetObjectPtrTrash(50101), nullptr);
    EXPECT_EQ(bag.ids, (std::vector<int>{50100})) << "the bag still lists it";
    // Setting the space up again: the new object takes over the trash copy's bag place.
    Obj(50100);
    EXPECT_EQ(O()->GetObjectPtrTrash(50100), nullptr);
    // FakeBag does not filter duplicates, so a single entry shows that the place was handed over
    // and not added a second time.
    EXPECT_EQ(bag.ids, (std::vector<int>{50100}));
    // The bag is a local of this test, so the handler must let go of it before it is destroyed.
    O()->bag = nullptr;
}

TEST_F(ObjectTest, SaveRoundTripsByteExactCountsWhatItWritesAndFailsOnAMismatch) {
    Add(100);
    aObject* o = Obj(50100);
    o->AddAccesibility(0x400000, 1, 2, 3, 4, 1, 13, 7, 8, 5, 100, 100);
    o->AddPresentation();
    o->AddVisualImage(0, 0, "door", 4, 10, 20, 10, 100, 100);
    o->ShowAllPresentations();
    ASSERT_EQ(O()->AddObject(kBagObject, 0, "bag", "", 0), 1);
    // Trash goes through the same save, but the count checked below does not include it.
    O()->AddObjectTrash(40777, 1, "old", "oldicon", 2);
    ASSERT_TRUE(O()->LoadSave(Open("obj.sav", 2), 2, 0));
    file.Close();
    const std::vector<uint8_t> bytes = ReadBytes("obj.sav");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 1) << "the count is the records written: the bag is saved apart";

    // Everything the file should restore is undone: the accessibility is switched off, the
    // presentation hidden and the trash entry removed.
    o->GetAccesibility(0)->SetOff();
    o->HideAllPresentations();
    O()->RemoveObjectTrash(40777);
    ASSERT_TRUE(O()->LoadSave(Open("obj.sav", 1), 1, 0));
    EXPECT_EQ(o->GetAccesibility(0)->IsEnabled(), 1);
    EXPECT_EQ(o->GetPresentation(0)->shown, 1);
    // Unlike ordinary objects, a trash entry is created by the load, since it was removed just
    // before.
    ASSERT_NE(O()->GetObjectPtrTrash(40777), nullptr);
    EXPECT_STREQ(O()->GetObjectPtrTrash(40777)->GetIconName(), "oldicon");
    ASSERT_TRUE(O()->LoadSave(Open("again.sav", 2), 2, 0));
    file.Close();
    EXPECT_EQ(ReadBytes("again.sav"), bytes);

    for (size_t cut : {size_t(2), size_t(20), bytes.size() - 1}) {
        WriteBytes("cut.sav", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        EXPECT_FALSE(O()->LoadSave(Open("cut.sav", 1), 1, 0)) << cut;
    }
    // The mismatches build up: the extra presentation is still there when 50101 is added.
    o->AddPresentation();
    EXPECT_FALSE(O()->LoadSave(Open("obj.sav", 1), 1, 0)) << "a presentation more than saved";
    Obj(50101);
    EXPECT_FALSE(O()->LoadSave(Open("obj.sav", 1), 1, 0)) << "an object more than saved";
    // Takes back 50101, the last object, and further down the extra presentation, so the bag is
    // the only thing that does not fit the file.
    O()->objects.RemoveAt(O()->objects.GetTop() - 1, 1);
    O()->objects.RemoveAt(1, 1);  // the bag
    o->presentations.RemoveAt(1, 1);
    EXPECT_FALSE(O()->LoadSave(Open("obj.sav", 1), 1, 0)) << "no bag object";
}

}  // namespace

namespace {

TEST_F(ObjectTest, PresentationsMakeTheVisualTypesByCodeAndRefuseOthers) {
    Add(100);
    aObject* o = Obj(50100);
    o->AddPresentation();
    for (int type : {kVisualText, kVisualEffect, kVisualWidget, kVisualTextImage}) {
        EXPECT_EQ(o->AddVisual(0, 7, 100, 100, type), 1) << type;
        // A new visual goes to the end of its presentation, so the last index is the one just
        // made.
        aVisualObject* v = o->GetPresentation(0)->GetVisual(o->GetPresentation(0)->GetVisualCount() - 1);
        EXPECT_EQ(v->type, type);
        EXPECT_EQ(v->shown, 0) << "created hidden";
        EXPECT_EQ(v->presentation, o->GetPresentation(0));
        EXPECT_EQ(L()->GetLocationPtr(100)->IsVisObjObLoc(v), 1) << type;
    }
    // Refused types and the unknown presentation must not leave a visual behind, which the equal
    // count at the end shows.
    const int count = o->GetPresentation(0)->GetVisualCount();
    for (int type : {3, 7, 99}) EXPECT_EQ(o->AddVisual(0, 7, 100, 100, type), 0) << type;
    EXPECT_EQ(o->AddVisual(4, 7, 100, 100, kVisualText), 0) << "no such presentation";
    EXPECT_EQ(o->GetPresentation(0)->GetVisualCount(), count);
}

}  // namespace
