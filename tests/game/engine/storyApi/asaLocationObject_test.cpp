/*
 * Calls the story's location and object operations on a test world and checks both their answers
 * and the state they leave in the handlers. Objects hold presentations, presentations hold
 * visuals, and a visual or accessibility is bound to locations by an id range; the tests build in
 * that order because each step looks up the one before. Failures show in the returned number and
 * often in the last error text, which is shared, so some tests plant or repeat a report before
 * reading it. The last tests cover ranges, the action icon, text colours and key focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

// The story calls go through s, while L and O look into the handlers behind it, so an answer can
// be checked against the real state. The pointer s is borrowed from the base fixture.
class StoryWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
        s = Game();
    }
    aLocationHandler* L() { return app->GetLocationHandler(); }
    aObjectHandler* O() { return app->GetObjectHandler(); }
    aStoryApi* s = nullptr;
};

TEST_F(StoryWorld, LocationsAreAddedActivatedFocusedAndAskedAbout) {
    EXPECT_EQ(s->AddLoc(50100, 1, 0, 0, 800, 600, 3), 1);
    EXPECT_EQ(s->AddLoc(50100, 2, 0, 0, 10, 10, 9), 0) << "an id that exists";
    // Still type 1, so the refused second add did not overwrite the first location.
    EXPECT_EQ(L()->GetLocationPtr(50100)->type, 1);
    EXPECT_EQ(s->AddLoc(50200, 2, 100, 100, 50, 50, 9), 1);
    // The answer 0 does not mean that nothing happened: the location is created before the missing
    // background makes the call fail.
    EXPECT_EQ(s->AddPuz(59000, "", 1, 0, 0, 800, 600, 1), 0) << "a page without a background";
    EXPECT_NE(L()->GetLocationPtr(59000), nullptr);
    EXPECT_EQ(s->AddPuz(59001, "page", 1, 0, 0, 800, 600, 1), 1);
    EXPECT_STREQ(L()->GetLocationPtr(59001)->GetBgrName(), "page");
    EXPECT_EQ(L()->GetLocationPtr(59001)->GetBgr()->flags, 9);

    EXPECT_EQ(s->LocSetAct(50200), 1);
    // 50200 has type 2, an overlay, and is passed over in the search for the active location. Once
    // 50100 of type 1 is active, that one is the answer.
    EXPECT_EQ(s->GetLocAct(), 0) << "only an overlay is active";
    EXPECT_EQ(s->LocSetAct(50100, 4), 1);
    // One entry for each of the two activations, both reported to zone 5.
    EXPECT_EQ(WorldZone::log, (std::vector<std::string>{"5:Enter", "5:Enter"}));
    EXPECT_EQ(s->LocSetAct(50100, 4), 1) << "already active: no callbacks";
    EXPECT_EQ(WorldZone::log.size(), 2u);
    EXPECT_EQ(s->GetLocAct(), 50100);
    EXPECT_EQ(s->LocIsAct(50100), 1);
    EXPECT_EQ(s->LocActIsPuz(), 0);
    EXPECT_EQ(s->LocSetBliMod(50100, 5), 1);
    // The call takes 5 and succeeds, yet the flag reads 0 and not the number passed.
    EXPECT_EQ(L()->GetLocationPtr(50100)->blitFlag, 0);
    EXPECT_EQ(s->LocSetState(50100, 0), 1);
    EXPECT_EQ(L()->GetLocationPtr(50100)->takesInput, 0);
    EXPECT_EQ(s->LocSetFoc(50200), 1);
    // One call moves both focuses; switching off is checked below on the key focus, where -1 means
    // no location.
    EXPECT_EQ(L()->keyFocusLocation, 50200);
    EXPECT_EQ(L()->mouseFocusLocation, 50200);
    EXPECT_EQ(s->LocSetFocOff(), 1);
    EXPECT_EQ(L()->keyFocusLocation, -1);
    EXPECT_EQ(s->LocSetDeAct(50100), 1);
    EXPECT_EQ(s->LocIsAct(50100), 0);
    // The camera can be set by numbers, as here, or by the name of an existing camera, as in the
    // two calls below.
    EXPECT_EQ(s->LocSetCam(50100, 0, 0, 0, 0, 0, 10, 0, 1, 0), 1);
    EXPECT_FLOAT_EQ(L()->GetLocationPtr(50100)->scene.farClip, 1000.0f);
    EXPECT_EQ(s->LocSetCam(50100, "nowhere"), 0) << "no camera of that name";
    // A missing location answers 1 and a missing camera 0, so the result alone does not tell a
    // script that the location was found.
    EXPECT_EQ(s->LocSetCam(77, "nowhere"), 1) << "no location: reported, answered 1";
}

TEST_F(StoryWorld, UnknownIdsChangeNothingAndAnswerZero) {
    ASSERT_EQ(s->AddLoc(50100, 1, 0, 0, 800, 600, 3), 1);
    // Taken before the table, because the calls are made while the table is built.
    const int before = L()->GetLocationCount();
    // The braces run the calls from top to bottom, and the loop afterwards only compares their
    // answers.
    struct Case {
        const char* name;
        int result;
    } cases[] = {
        {"ObjAddPre", s->ObjAddPre(5999)},
        {"ObjPreSho", s->ObjPreSho(5999)},
        {"ObjPreHid", s->ObjPreHid(5999, 0)},
        {"ObjAddAcc", s->ObjAddAcc(5999, -1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 50100, 50100)},
        {"AccAddLoc", s->AccAddLoc(5999, 0, 0, 50100, 50100)},
        {"ObjPreAddImg", s->ObjPreAddImg(5999, 0, "door", 4, 0, 0, 1, 50100, 50100)},
        {"ObjPreSetImg", s->ObjPreSetImg(5999, 0, 0, "door")},
        {"ObjPreAddTxt", s->ObjPreAddTxt(5999, 0, "t", 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 50100, 50100)},
        {"ObjSetAccOn", s->ObjSetAccOn(5999)},
        {"LocSetBgr", s->LocSetBgr(77, "door", 0)},
        {"LocSetAct", s->LocSetAct(77)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, 0) << c.name;
    // No call created the missing object on the way, and the location named in several of them
    // received no visual.
    EXPECT_EQ(O()->objects.GetTop(), 0);
    EXPECT_EQ(L()->GetLocationCount(), before);
    EXPECT_TRUE(L()->GetLocationPtr(50100)->PlainList().GetTop() == 0);
    // Called once more because later rows may have left their own report as the last one. The
    // text, spelling included, has to match exactly.
    s->ObjPreSho(5999);
    EXPECT_STREQ(aErr::LastText(), "aStoryApi::ObjPreSho -> Object with that ID does not exsist -> 5999");
}

TEST_F(StoryWorld, ObjectsPresentationsImagesAndTexts) {
    ASSERT_EQ(s->AddLoc(50100, 1, 0, 0, 800, 600, 3), 1);
    ASSERT_EQ(s->AddLoc(50101, 1, 0, 0, 800, 600, 3), 1);
    ASSERT_EQ(s->AddObj(55001, 0), 1);
    // An existing object is not enough for showing; the answer stays 0 until it has a
    // presentation.
    EXPECT_EQ(s->ObjPreSho(55001), 0) << "no presentations yet";
    ASSERT_EQ(s->ObjAddPre(55001), 1);
    ASSERT_EQ(s->ObjPreAddImg(55001, 0, "door", 4, 12, 34, 5, 50100, 50100), 1);
    EXPECT_EQ(s->ObjPreGetImgPosX(55001, 0, 0), 12);
    EXPECT_EQ(s->ObjPreGetImgPosY(55001, 0, 0), 34);
    EXPECT_EQ(s->ObjPreSetImgPos(55001, 0, 7, 8), 1);
    EXPECT_EQ(s->ObjPreGetImgPosX(55001, 0, 0), 7);
    // -1 is the answer for a missing visual, and further down also for a visual that is not an
    // image.
    EXPECT_EQ(s->ObjPreGetImgPosX(55001, 0, 3), -1) << "no such visual";
    EXPECT_EQ(s->ObjPreSetImg(55001, 0, 0, "window"), 1);
    // A range whose first id is above its last is empty: the call succeeds and binds nothing.
    EXPECT_EQ(s->ObjPreAddLoc(55001, 0, 50101, 50100, 1), 1) << "first above last does nothing";
    EXPECT_EQ(L()->GetLocationPtr(50101)->PlainList().GetTop(), 0);
    EXPECT_EQ(s->ObjPreAddLoc(55001, 0, 50100, 50101, 1), 1);
    EXPECT_EQ(L()->GetLocationPtr(50101)->PlainList().GetTop(), 1);
    // Bound again (as a range binding of the same visuals and a binding of the object may
    // both do): the locations keep one copy and nothing is reported.
    const unsigned reportsBefore = aErr::ReportCount();
    EXPECT_EQ(s->ObjPreAddLoc(55001, 0, 50100, 50101, 1), 1);
    EXPECT_EQ(L()->GetLocationPtr(50100)->PlainList().GetTop(), 1);
    EXPECT_EQ(L()->GetLocationPtr(50101)->PlainList().GetTop(), 1);
    EXPECT_EQ(aErr::ReportCount(), reportsBefore);
    EXPECT_EQ(s->ObjPrePauGetActive(55001, 0), -1) << "no animation visual";

    ASSERT_EQ(s->ObjAddPre(55001), 1);
    // This text goes into presentation 1 and the image is in presentation 0, so the same visual
    // index 0 leads to different kinds.
    ASSERT_EQ(s->ObjPreAddTxt(55001, 1, "first", 10, 20, 1000001, 1, 2, 3, 4, 5, 6, 8, 50100, 50100), 1);
    aVisualObject* text = s->GetTxtPtr(55001, 1, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 10);
    EXPECT_EQ(s->ObjPreGetImgPosX(55001, 1, 0), -1) << "a text is not an image";
    EXPECT_EQ(s->ObjPreSetTxt(55001, 1, 0, "second"), 1);
    EXPECT_STREQ(static_cast<aVisualObjectText*>(text)->GetText(), "second");
    // The getter checks the kind of visual, which is what makes the cast to a text above valid.
    EXPECT_EQ(s->GetTxtPtr(55001, 0, 0), nullptr) << "an image is not a text";

    EXPECT_EQ(s->ObjAddAcc(55001, -1, 0, 0, 10, 10, 1, 0, 0, 0, 5, 50100, 50101), 1);
    EXPECT_EQ(s->ObjSetAccOff(55001), 1);
    EXPECT_EQ(O()->GetObjectPtr(55001)->GetAccesibility(0)->IsEnabled(), 0);
    // Unlike the location binding, which answers 1 for a backward range, this call treats one as
    // an error.
    EXPECT_EQ(s->ObjSetAccOn(55001, 1, 0), 0) << "a range running backwards";
    // Shows a range of presentations, both ends included; the check looks at the last of them.
    EXPECT_EQ(s->ObjPreSho(55001, 0, 1), 1);
    EXPECT_EQ(O()->GetObjectPtr(55001)->GetPresentation(1)->shown, 1);
    EXPECT_EQ(s->ObjPreSetAsyKeyFocOn(55001), 1);
    // Without a presentation number the call still reaches the text in presentation 1. Switching
    // off names that presentation directly.
    EXPECT_EQ(text->keyFocus, 1);
    EXPECT_EQ(s->ObjPreSetAsyKeyFocOff(55001, 1), 1);
    EXPECT_EQ(text->keyFocus, 0);
}

// A range binding reaches every location whose id lies in the range, its ends included, and
// no other, however wide the range and wherever the locations lie in it.
TEST_F(StoryWorld, ARangeBindingReachesEveryLocationInsideItAndNoOther) {
    // Holds both ends of the main range, 50000 and 59999, and their outer neighbours 49999 and
    // 60000, so a border that is off by one shows up. The order is mixed on purpose.
    const int ids[] = {50000, 50001, 50100, 54321, 59999, 60000, 49999};
    for (int id : ids) ASSERT_EQ(s->AddLoc(id, 1, 0, 0, 800, 600, 3), 1);
    struct Case {
        int first, last;
        std::vector<int> reached;
    };
    // The range 50002 to 54320 stops just short of the locations 50001 and 54321 and so reaches
    // 50100 alone. A single id, an empty stretch and a backward range are covered too.
    const Case cases[] = {
        {50000, 59999, {50000, 50001, 50100, 54321, 59999}},
        {50002, 54320, {50100}},
        {60000, 60000, {60000}},
        {1, 49999, {49999}},
        {60001, 99999, {}},
        {54321, 50000, {}},
    };
    // Each case gets an object of its own, so bindings from an earlier range cannot count for the
    // next.
    int object = 55101;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        ASSERT_EQ(s->AddObj(object, 0), 1);
        ASSERT_EQ(s->ObjAddPre(object), 1);
        // The closing 1 and 0 form a backward range, so the image starts in no location and what
        // is found later comes from the binding under test.
        ASSERT_EQ(s->ObjPreAddImg(object, 0, "door", 4, 0, 0, 5, 1, 0), 1);
        aVisualObject* v = s->GetVisObjPtr(object, 0, 0);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(s->ObjPreAddLoc(object, 0, c.first, c.last, 1), 1);
        std::vector<int> reached;
        // Asked in rising order, since the expected lists are written that way and the vectors are
        // compared in order.
        for (int id : {49999, 50000, 50001, 50100, 54321, 59999, 60000})
            if (L()->GetLocationPtr(id)->IsVisObjObLoc(v)) reached.push_back(id);
        EXPECT_EQ(reached, c.reached);
        ++object;
    }
}

TEST_F(StoryWorld, ObjPreSetImgRenamesOnlyAnImageVisualAndSaysWhyNot) {
    ASSERT_EQ(s->AddLoc(50100, 1, 0, 0, 800, 600, 3), 1);
    ASSERT_EQ(s->AddObj(55001, 0), 1);
    ASSERT_EQ(s->ObjAddPre(55001), 1);
    ASSERT_EQ(s->ObjPreAddImg(55001, 0, "door", 4, 0, 0, 5, 50100, 50100), 1);
    ASSERT_EQ(s->ObjPreAddTxt(55001, 0, "label", 0, 0, 1000001, 1, 2, 3, 4, 5, 6, 8, 50100, 50100), 1);
    // Visual 0 is the image and 1 the text, so index 2 does not exist. A missing presentation
    // gives the same message as a missing visual, with the visual's index at the end.
    struct Case {
        int presentation, visual;
        const char* name;
        int result;
        const char* error;  // null: none reported by the call
    } cases[] = {
        {0, 0, "window", 1, nullptr},
        {0, 1, "window", 0, "aStoryApi::ObjPreSetImg -> Visual Object not of type Image -> 1"},
        {0, 2, "window", 0, "aStoryApi::ObjPreSetImg -> Wring image index -> 2"},
        {1, 0, "window", 0, "aStoryApi::ObjPreSetImg -> Wring image index -> 0"},
        {0, 0, "", 0, "aStoryApi::ObjPreSetImg -> SetImage FAILED -> "},
    };
    for (const Case& c : cases) {
        // Plants a known text, so a call that reports nothing leaves "before" behind and an old
        // error cannot pass for a new one.
        aErr::Log(0, "before");
        EXPECT_EQ(s->ObjPreSetImg(55001, c.presentation, c.visual, c.name), c.result) << c.presentation << "." << c.visual;
        EXPECT_STREQ(aErr::LastText(), c.error ? c.error : "before") << c.presentation << "." << c.visual;
        if (c.result) {
            EXPECT_STREQ(s->GetVisObjPtr(55001, 0, 0)->GetNameText(), c.name);
        }
    }
    EXPECT_STREQ(s->GetVisObjPtr(55001, 0, 0)->GetNameText(), "window") << "a refused name leaves the last one";
}

// The action icon (object 5013) is hidden by the owner and type that showed it, or by anyone
// through the form without arguments; either way the record is cleared.
TEST_F(StoryWorld, TheActionIconHidesForItsOwnerAndTypeOnly) {
    ASSERT_EQ(s->AddObj(5013, 0), 1);
    ASSERT_EQ(s->ObjAddPre(5013), 1);
    aGame* game = app->GetGame();
    aPresentation* icon = O()->GetObjectPtr(5013)->GetPresentation(0);
    // A wrong owner, a wrong type, and then both right: the first two must leave the icon shown
    // and the record whole.
    struct Case {
        int owner, type;
        int shownAfter;
    } cases[] = {{31, 2, 1}, {30, 1, 1}, {30, 2, 0}};
    for (const Case& c : cases) {
        // The icon and the record are set again for each case, because a matching call hides the
        // one and clears the other.
        ASSERT_EQ(s->ObjPreSho(5013, 0), 1);
        game->actionIconOwner = 30, game->actionIconType = 2;
        EXPECT_EQ(s->ActIcoHid(c.owner, c.type), 1);
        EXPECT_EQ(icon->shown, c.shownAfter) << c.owner << "/" << c.type;
        EXPECT_EQ(game->actionIconOwner, c.shownAfter ? 30 : 0) << c.owner << "/" << c.type;
        EXPECT_EQ(game->actionIconType, c.shownAfter ? 2 : 0) << c.owner << "/" << c.type;
    }
    ASSERT_EQ(s->ObjPreSho(5013, 0), 1);
    game->actionIconOwner = 9, game->actionIconType = 4;
    // The form without arguments does not compare: it hides the icon although owner 9 and type 4
    // are on record.
    EXPECT_EQ(s->ActIcoHid(), 1);
    EXPECT_EQ(icon->shown, 0);
    EXPECT_EQ(game->actionIconOwner, 0);
    EXPECT_EQ(game->actionIconType, 0);
}

// Text images, text colours, the load-from word of images, the key focus of an accessibility
// and the asynchronous key focus of every presentation, through the story.
TEST_F(StoryWorld, TextImagesColoursLoadFromAndKeyFocus) {
    ASSERT_EQ(s->AddLoc(50100, 1, 0, 0, 800, 600, 3), 1);
    ASSERT_EQ(s->AddLoc(50101, 1, 0, 0, 800, 600, 3), 1);
    ASSERT_EQ(s->AddObj(55001, 0), 1);
    ASSERT_EQ(s->ObjAddPre(55001), 1);
    // From here the presentation gets an image, a text, a text image and a second text, visuals 0
    // to 3. The indices below depend on this order.
    ASSERT_EQ(s->ObjPreAddImg(55001, 0, "door", 4, 0, 0, 5, 50100, 50100), 1);
    ASSERT_EQ(s->ObjPreAddTxt(55001, 0, "one", 0, 0, 1000001, 9, 9, 9, -1, -1, -1, 8, 50100, 50100), 1);
    ASSERT_EQ(s->ObjPreAddTxtImg(55001, 0, "score", 10, 20, 1000005, 8, 50100, 50100), 1);
    ASSERT_EQ(s->ObjPreAddTxt(55001, 0, "two", 0, 0, 1000001, 9, 9, 9, -1, -1, -1, 8, 50100, 50100), 1);

    // This getter accepts both texts and text images, so the type is checked before the casts.
    aVisualObject* picture = s->GetTxtOrImgPtr(55001, 0, 2);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->type, kVisualTextImage);
    EXPECT_EQ((std::vector<int>{picture->x, picture->y, picture->fixedSize}), (std::vector<int>{10, 20, 1}));
    EXPECT_EQ(static_cast<aVisualObjectTextImage*>(picture)->fontId, 1000005);
    EXPECT_STREQ(static_cast<aVisualObjectTextImage*>(picture)->GetText(), "score");
    EXPECT_EQ(s->GetTxtPtr(55001, 0, 2), nullptr) << "a text image is not a text";
    EXPECT_EQ(s->GetTxtOrImgPtr(55001, 0, 0), nullptr) << "an image is neither";
    EXPECT_EQ(s->ObjPreSetTxt(55001, 0, 2, "high"), 1);
    // Setting a text works on a text image as well, though the colour calls below refuse it.
    EXPECT_STREQ(static_cast<aVisualObjectTextImage*>(picture)->GetText(), "high");

    // Colours: one text by index, or every text of the presentation; a text image takes none.
    auto colour = [&](int visual) { return static_cast<aVisualObjectText*>(s->GetTxtPtr(55001, 0, visual))->text->colour; };
    EXPECT_EQ(s->ObjPreSetTxtCol(55001, 0, 1, 1, 2, 3), 1);
    // The colour is packed with red lowest: 1 + 2 * 256 + 3 * 65536 = 197121. The second text
    // keeps its 9, 9, 9, so the index picked out a single visual.
    EXPECT_EQ(colour(1), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(colour(3), 9 + 9 * 256 + 9 * 65536);
    EXPECT_EQ(s->ObjPreSetTxtCol(55001, 0, 2, 1, 2, 3), 0) << "a text image";
    // Without a visual index the three numbers are the colour itself, 4, 5, 6. Both texts take it,
    // and the text image between them does not make the call fail.
    EXPECT_EQ(s->ObjPreSetTxtCol(55001, 0, 4, 5, 6), 1);
    EXPECT_EQ(colour(1), 4 + 5 * 256 + 6 * 65536);
    EXPECT_EQ(colour(3), 4 + 5 * 256 + 6 * 65536);

    // The load-from word belongs to images only.
    EXPECT_EQ(s->ObjPreSetLoaFro(55001, 0, 0, 7), 1);
    // The word is kept in the visual's rootKind; the text at index 1 refuses it.
    EXPECT_EQ(s->GetVisObjPtr(55001, 0, 0)->rootKind, 7);
    EXPECT_EQ(s->ObjPreSetLoaFro(55001, 0, 1, 7), 0);

    // An accessibility lying in two locations gives both its key focus, and takes it back.
    ASSERT_EQ(s->ObjAddAcc(55001, -1, 0, 0, 10, 10, 1, 0, 0, 0, 5, 50100, 50101), 1);
    EXPECT_EQ(s->ObjAccSetKeyFocOn(55001, 0), 1);
    for (int id : {50100, 50101}) {
        // The location stores the focus as an object id and the index of the accessibility, so
        // both have to match.
        EXPECT_EQ(L()->GetLocationPtr(id)->keyFocusObject, 55001) << id;
        EXPECT_EQ(L()->GetLocationPtr(id)->keyFocusAccess, 0) << id;
    }
    EXPECT_EQ(s->ObjAccSetKeyFocOff(55001, 0), 1);
    // -1 means that no object has the key focus; both locations must be released.
    for (int id : {50100, 50101}) EXPECT_EQ(L()->GetLocationPtr(id)->keyFocusObject, -1) << id;
    EXPECT_EQ(s->ObjAccSetKeyFocOn(55001, 3), 0) << "no such accessibility";

    // Every presentation of every object takes the asynchronous key focus.
    ASSERT_EQ(s->AddObj(55002, 0), 1);
    ASSERT_EQ(s->ObjAddPre(55002), 1);
    ASSERT_EQ(s->ObjPreAddImg(55002, 0, "lamp", 4, 0, 0, 5, 50100, 50100), 1);
    EXPECT_EQ(s->ObjPreSetAsyKeyFocOnAll(), 1);
    // Checks a text of the first object and the image of the second, so the call reached beyond
    // one object and one kind of visual.
    EXPECT_EQ(s->GetVisObjPtr(55001, 0, 1)->keyFocus, 1);
    EXPECT_EQ(s->GetVisObjPtr(55002, 0, 0)->keyFocus, 1);
}

}  // namespace
