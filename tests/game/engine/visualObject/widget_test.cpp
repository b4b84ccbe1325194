// Widget forms: button images and states, the event words, edit types and the width refusal,
// focus moves of forms and containers, container scrolling, the bar's clamp, links that are
// cleared when a form goes first, and the widget lookup and set-up operations of the story.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "game/engine/visualObject/aVisualObjectWidget.h"

namespace {

using Words = std::vector<int>;

constexpr int kObject = 1005001;
// Every form made through Form() has this id; an event raised by a member carries it as its fourth
// word, and 0 stands there when the widget has no form.
constexpr int kForm = 1;

// Puts one object with one presentation into the object handler, so the story operations can find
// widgets by object id, presentation 0 and widget id. The helpers append to presentation->visuals,
// and that order is the order of lookup. The tests keep plain pointers and delete nothing
// themselves.
class WidgetTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        AddZone(21, 0);
        AddZone(22, 0, true);
        object = new aObject;
        object->id = kObject;
        presentation = new aPresentation;
        object->presentations.Add(presentation);
        app->GetObjectHandler()->objects.Add(object);
        game = app->GetGame();
    }
    // A widget visual of kind 0 appended to the presentation.
    aVisualObjectWidget* Widget(int id) {
        // The widget gets its id here but no kind; one of the Init calls, or a story operation
        // that finds it by this id, makes it a form, button, edit or the like.
        auto* w = new aVisualObjectWidget;
        w->Init(0, 2, 101, 0);
        w->id = id;
        presentation->visuals.Add(w);
        return w;
    }
    aVisualObjectWidget* Form() {
        aVisualObjectWidget* f = Widget(kForm);
        EXPECT_TRUE(f->InitForm());
        return f;
    }
    // A button of the form at (100, 100), 50 x 20, left-top aligned.
    aVisualObjectWidget* Button(aVisualObjectWidget* form, int id, int firstState, int lastImage) {
        // Covers x 100 to 149 and y 100 to 119. firstState is the state it starts in, 3 being
        // disabled, and lastImage is the highest image number to make, so lastImage 4 gives five
        // images.
        aVisualObjectWidget* b = Widget(id);
        EXPECT_TRUE(b->InitButton(form, 100, 100, 50, 20, 0, 0, 1, "", 1000007, "menu", 2, 4, firstState, lastImage,
                                  nullptr));
        return b;
    }
    aVisualObjectWidget* Edit(aVisualObjectWidget* form, int id, const char* text, int hotWidth = 300) {
        aVisualObjectWidget* e = Widget(id);
        EXPECT_TRUE(e->InitEdit(form, 100, 200, hotWidth, 20, 1, text, 1000005, 4, "caret", 2, 5.0f, 2, 4, 2, nullptr));
        return e;
    }
    static aEvent At(int cause, int x, int y) { return aEvent(cause, x, y); }
    // A press is passed as 2 and a release as 1; an edit repeats that value as the sixth word of
    // the event it raises.
    static aEvent Key(int vk, int pressed, int scan = 0) { return aEvent(kInputKey, 0, 0, vk, 0, pressed ? 2 : 1, scan); }
    // The events of cause 30 queued so far, each as its nine words; the queue is emptied.
    std::vector<Words> Raised() {
        std::vector<Words> out;
        aDynArray<aEvent>* q = Events()->queuePas;
        for (int i = 0; i < q->GetTop(); ++i) {
            const aEvent* e = q->Get(i);
            // As the tests below show, the words run: cause, widget id, 2 for a button or 5 for an
            // edit, form id, 100 for a button or 103 for an edit, the action, the key for an edit,
            // 0, and the use type.
            if (e->cause == kCauseWidget) out.push_back({e->cause, e->p1, e->p2, e->p3, e->p4, e->p5, e->p6, e->p7, e->p8});
        }
        // Reset drops events of other causes too, so each call returns only what was raised since
        // the queue was last emptied, and a second call straight after gives an empty list.
        Events()->Reset();
        return out;
    }
    aObject* object = nullptr;
    aPresentation* presentation = nullptr;
    aGame* game = nullptr;
};

TEST_F(WidgetTest, ButtonImagesFollowTheLastImage) {
    aVisualObjectWidget* form = Form();
    struct Case {
        int firstState, lastImage;
        int start, pressed, over;  // states: at start, while pressed, with the pointer over it
        int images;                // images made
    };
    // The images made are lastImage + 1. A state with no image of its own is not entered: with
    // lastImage 0 a press leaves the state at 0, and with lastImage 1 the pointer over it gives 0
    // instead of 2.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 2}, {0, 2, 0, 1, 2, 3},
        {0, 4, 0, 1, 2, 5}, {5, 2, 0, 1, 2, 3},  // a first state above the last image starts at 0
        {3, 3, 3, 3, 3, 4}, {3, 4, 3, 3, 3, 5},  // disabled: it never leaves state 3
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        aVisualObjectWidget* b = Button(form, id++, c.firstState, c.lastImage);
        EXPECT_EQ(b->state, c.start);
        int made = 0;
        for (auto& image : b->images) made += image != nullptr;
        EXPECT_EQ(made, c.images);
        EXPECT_EQ(b->images[0]->GetNameText(), std::string("menu_n"));
        if (c.lastImage >= 2) { EXPECT_EQ(b->images[2]->GetNameText(), std::string("menu_o")); }
        aEvent inside = At(kInputLeftDown, 120, 110);
        EXPECT_EQ(b->OnMouseLeftDown(&inside), c.start == 3 ? 0 : 1);
        EXPECT_EQ(b->state, c.pressed);
        aEvent move = At(kInputMouseFree, 120, 110);
        b->OnMouseMove(&move);
        EXPECT_EQ(b->state, c.over);
        aEvent outside = At(kInputMouseFree, 10, 10);
        b->OnMouseMove(&outside);
        EXPECT_EQ(b->state, c.start == 3 ? 3 : 0);
        aEvent key = Key(32, 1);
        b->focus = 1;
        b->OnKeyPress(&key);
        EXPECT_EQ(b->state, c.start == 3 ? 3 : c.lastImage >= 1 ? 1 : 0);
        // Pressing the mouse button and moving the pointer raise nothing; the one event comes from
        // the space key, and a disabled button raises none.
        EXPECT_EQ(Raised().size(), c.start == 3 ? 0u : 1u);
        b->state = c.start;
    }
}

TEST_F(WidgetTest, ButtonEventsCarryTheFormAndUseTypeAndOnlyAClickEndsTheSearch) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* b = Button(form, 2, 0, 4);
    b->useType = 77;
    b->ButSetShoCut('Q');
    // 149, 119 is the last point inside, being 100 + 50 - 1 and 100 + 20 - 1; the next check moves
    // one step to the right and misses.
    aEvent up = At(kInputLeftUp, 149, 119);
    EXPECT_EQ(b->OnMouseLeftUp(&up), 1);
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 2, 2, kForm, 100, 3, 0, 0, 77}}));
    aEvent edge = At(kInputLeftUp, 150, 110);  // right edge: outside
    EXPECT_EQ(b->OnMouseLeftUp(&edge), 0);
    aEvent shortcut = Key('Q', 1);
    EXPECT_EQ(b->OnKeyPress(&shortcut), 0) << "a shortcut lets the key search go on";
    EXPECT_EQ(b->state, 1);
    aEvent released = Key('Q', 0);
    EXPECT_EQ(b->OnKeyPress(&released), 0);
    EXPECT_EQ(b->state, 0);
    aEvent other = Key('W', 1);
    EXPECT_EQ(b->OnKeyPress(&other), 0);
    // Three key events raise one: the press of Q. Its release only puts the state back from 1 to
    // 0, and W is not this button's key.
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 2, 2, kForm, 100, 1, 0, 0, 77}}));
    // Not interactive, or hidden: nothing at all.
    b->running = 0;
    EXPECT_EQ(b->OnMouseLeftUp(&up), 0);
    b->running = 1, b->shown = 0;
    EXPECT_EQ(b->OnKeyPress(&shortcut), 0);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(WidgetTest, EditTypesChangeTheTextAndRaiseTheKey) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* e = Edit(form, 3, "AB");
    EXPECT_EQ(e->focus, -1) << "untouched by the form: counts as focused";
    struct Case {
        int type;
        int key, scan;
        const char* before;
        const char* after;
        bool raised;
    };
    // Type 1 edits the text: 8 removes the last character, 27 clears it, capitals and digits are
    // added, and a small c is raised but not added. Type 2 replaces the text with the key. Type 3
    // shows the key's name, such as SPACE for scan code 0x39. Type 4 changes and raises nothing.
    const Case cases[] = {
        {1, 8, 0, "AB", "A", true},    {1, 8, 0, "", "", false},      {1, 27, 0, "AB", "", true},
        {1, 'C', 0, "AB", "ABC", true}, {1, '7', 0, "AB", "AB7", true}, {1, 'c', 0, "AB", "AB", true},
        {2, 'c', 0, "AB", "c", true},   {3, 27, 0, "AB", "AB", true},  {3, 'K', 0, "AB", "K", true},
        {3, 32, 0x39, "AB", "SPACE", true}, {3, 200, 0x7E, "AB", "AB", false},  // a scan code without a name
        {4, 'C', 0, "AB", "AB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ":" + std::to_string(c.key));
        e->editType = c.type;
        e->editText->SetText(c.before);
        aEvent k = Key(c.key, 1, c.scan);
        // The answer is 1 even when the key does nothing, as in type 4, so an edit with the focus
        // keeps the key to itself.
        EXPECT_EQ(e->OnKeyPress(&k), 1);
        EXPECT_STREQ(e->EdiGetTxt(), c.after);
        const std::vector<Words> expected =
            c.raised ? std::vector<Words>{{30, 3, 5, kForm, 103, 2, c.key, 0, 0}} : std::vector<Words>{};
        EXPECT_EQ(Raised(), expected);
    }
    // A text of 255 characters takes no more.
    e->editType = 1;
    e->editText->SetText(std::string(255, 'A').c_str());
    aEvent more = Key('B', 1);
    e->OnKeyPress(&more);
    EXPECT_EQ(std::string(e->EdiGetTxt()).size(), 255u);
    EXPECT_TRUE(Raised().empty());
    // Released keys are raised as they are; without the focus nothing is taken.
    aEvent released = Key('B', 0);
    EXPECT_EQ(e->OnKeyPress(&released), 1);
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 3, 5, kForm, 103, 1, 'B', 0, 0}}));
    // On an edit the argument is the focus itself, 0 taking it away; on a form it is the number of
    // the member that should get it.
    e->SetInFocus(0);
    EXPECT_EQ(e->OnKeyPress(&more), 0);
}

TEST_F(WidgetTest, ATextWiderThanTheEditIsTakenBack) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* e = Edit(form, 3, "AB", 0);  // a field of width 0 holds nothing wider
    aEvent k = Key('C', 1);
    // The key counts as taken although the text goes back from ABC to AB, and since the change did
    // not hold, no event is raised.
    EXPECT_EQ(e->OnKeyPress(&k), 1);
    EXPECT_STREQ(e->EdiGetTxt(), "AB");
    EXPECT_TRUE(Raised().empty());
}

TEST_F(WidgetTest, FormFocusWrapsAndSkipsLabelsAndDisabledButtons) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* a = Button(form, 2, 0, 4);
    aVisualObjectWidget* label = Widget(3);
    ASSERT_TRUE(label->InitLabel(form, 0, 0, 1, "x", 1000005, 4, nullptr));
    aVisualObjectWidget* disabled = Button(form, 4, 3, 4);
    // The members are numbered as they were set up: button 0, label 1, disabled button 2, and this
    // button 3.
    aVisualObjectWidget* b = Button(form, 5, 0, 4);
    form->SetInFocus(0);
    EXPECT_EQ((Words{a->focus, b->focus}), (Words{1, 0}));
    form->FormMove(1);
    EXPECT_EQ(form->focus, 3) << "the label and the disabled button are skipped";
    EXPECT_EQ((Words{a->focus, b->focus}), (Words{0, 1}));
    form->FormMove(1);
    EXPECT_EQ(form->focus, 0) << "past the end wraps to the first";
    form->FormMove(-1);
    EXPECT_EQ(form->focus, 3) << "below the first wraps to the last";
    // When no member can take it, one round ends with no focus.
    a->state = b->state = 3;
    // Both remaining buttons are now disabled, so no member qualifies. The search must stop after
    // one round, since wrapping by itself has no end.
    form->FormMove(1);
    EXPECT_EQ(form->focus, -1);
    (void)disabled;
}

TEST_F(WidgetTest, ContainerFocusStaysInTheVisibleItemsAndAnEmptyOnePassesItOn) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* before = Button(form, 2, 0, 4);
    aVisualObjectWidget* con = Widget(3);
    // Two columns of 60 x 30 cells with two rows visible, so four of the five items added below
    // can be seen, numbers 0 to 3.
    ASSERT_TRUE(con->InitContainer(form, 0, 0, 0, 2, 60, 30, 2));
    aVisualObjectWidget* after = Button(form, 4, 0, 4);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game->ConAddWidBut(kObject, 0, 3, 30 + i, "slot", 2, 0, 0, 40, 20, 0, 0, 1, "", 1000007, 4, 0, 2));
    ASSERT_EQ(con->ItemCount(), 5);
    con->ConSetFocus(2);
    con->ContainerMove(1);
    EXPECT_EQ(con->focusedItem, 3);
    con->ContainerMove(1);
    EXPECT_EQ(con->focusedItem, 3) << "the last visible item: the move stops, it does not wrap";
    con->ContainerMove(-5);
    EXPECT_EQ(con->focusedItem, 0);
    // Scrolling: 5 items in 2 columns are 3 rows, 2 of them visible.
    EXPECT_EQ(con->ConChaFirIteVis(5), 1);
    // The first row can be 3 - 2 = 1 at the most, so a move of 5 stops there. The 1 answered by
    // the call is not the row: the answer is also 1 when the row goes back to 0.
    EXPECT_EQ(con->firstRow, 1);
    EXPECT_EQ(con->ConChaFirIteVis(-5), 1);
    EXPECT_EQ(con->firstRow, 0);
    // Every visible item disabled: one round, then the form moves on past the container.
    for (int i = 0; i < 5; ++i) con->Item(i)->state = 3;
    form->SetInFocus(1);
    // The form is asked for member 1, the container, and ends at member 2. Neither the container
    // nor the button before it is left with the focus.
    EXPECT_EQ(con->focusedItem, -1);
    EXPECT_EQ(form->focus, 2);
    EXPECT_EQ(after->focus, 1);
    EXPECT_EQ(before->focus, 0);
    // An empty container in a form of nothing else focusable leaves the form without focus.
    aVisualObjectWidget* lonely = Widget(9);
    ASSERT_TRUE(lonely->InitForm());
    aVisualObjectWidget* empty = Widget(10);
    ASSERT_TRUE(empty->InitContainer(lonely, 0, 0, 0, 1, 10, 10, 1));
    lonely->SetInFocus(0);
    EXPECT_EQ(lonely->focus, -1);
}

TEST_F(WidgetTest, ContainerItemsAreLaidOutInTheirCellsAndTakeClicksThere) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* con = Widget(3);
    ASSERT_TRUE(con->InitContainer(form, 100, 50, 0, 2, 60, 30, 2));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game->ConAddWidBut(kObject, 0, 3, 30 + i, "slot", 2, 0, 0, 40, 20, 0, 0, 1, "", 1000007, 4, 0, 2));
    ASSERT_TRUE(con->ConSetColOff(1, 5, 7));
    // Columns are numbered from 0, so with two of them column 2 does not exist and the offset is
    // refused.
    EXPECT_FALSE(con->ConSetColOff(2, 5, 7));
    con->Render(nullptr);
    const aHotSpot2D* fourth = con->Item(3)->buttonHotSpot.get();
    // Item 3 stands in column 1 and row 1: left is 100 + 60 + 5 = 165, top is 50 + 30 + 7 = 87,
    // and its size of 40 x 20 gives 205 and 107. The 5 and 7 are the offset set for column 1.
    EXPECT_EQ((Words{fourth->left, fourth->top, fourth->right, fourth->bottom}), (Words{165, 87, 205, 107}));
    aEvent up = At(kInputLeftUp, 170, 90);
    EXPECT_EQ(con->OnMouseLeftUp(&up), 0) << "a container hands clicks on and ends nothing";
    // Id 33 is the fourth item, 30 + 3. The form word is 0, because an item knows its container
    // but has no form of its own.
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 33, 2, 0, 100, 3, 0, 0, 0}}));
    // The fifth item is in the third row, out of sight: it takes nothing.
    aEvent third = At(kInputLeftUp, 110, 112);
    // The third row would start at 50 + 2 x 30 = 110, so 110, 112 would hit item 4 if it were
    // shown.
    con->OnMouseLeftUp(&third);
    EXPECT_TRUE(Raised().empty());
    // The pointer over an item gives its container and then the item the focus.
    aEvent over = At(kInputMouseFree, 170, 90);
    con->OnMouseMove(&over);
    EXPECT_EQ(form->focus, 0);
    EXPECT_EQ(con->focusedItem, 3);
}

TEST_F(WidgetTest, TheBarClampsItsValueAndShowsIt) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* bar = Widget(2);
    ASSERT_TRUE(bar->InitBar(form, "bar", 2, 1, 4, 10, 10, 8, 1, 1000005, 0, 0, nullptr));
    struct Case {
        float set, stored;
        const char* shown;
    };
    // The range is 0 to 100. 42.6 is stored as it is, and only the shown text is rounded, to 43.
    const Case cases[] = {{150, 100, "100"}, {-3, 0, "0"}, {42.6f, 42.6f, "43"}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar->BarSetVal(c.set), 1);
        EXPECT_FLOAT_EQ(bar->BarGetVal(), c.stored);
        EXPECT_STREQ(bar->caption->GetText(), c.shown);
    }
    // Adds to the value and clamps the sum: 42.6 + 100 stops at 100, which is also the answer. The
    // story's call below then takes 30 off the same bar.
    EXPECT_FLOAT_EQ(bar->BarChaVal(100), 100);
    EXPECT_FLOAT_EQ(game->WidBarChaVal(kObject, 0, 2, -30), 70);
    EXPECT_FLOAT_EQ(game->WidBarGetVal(kObject, 0, 99), 0.0f);
}

TEST_F(WidgetTest, MembersAndItemsForgetAFormOrContainerThatGoesFirst) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* b = Button(form, 2, 0, 4);
    aVisualObjectWidget* con = Widget(3);
    ASSERT_TRUE(con->InitContainer(form, 0, 0, 0, 1, 10, 10, 1));
    presentation->visuals.RemoveAt(0, 1);  // the form goes first
    // The form was appended first, so it stood at index 0. Its members must have their link
    // cleared when it goes, since the calls below would otherwise go through a pointer to a form
    // that is no longer there.
    EXPECT_EQ(b->form, nullptr);
    EXPECT_EQ(con->form, nullptr);
    aEvent move = At(kInputMouseFree, 120, 110);
    b->OnMouseMove(&move);  // the pointer would move a form's focus
    b->focus = 1;
    aEvent space = Key(32, 1);
    b->OnKeyPress(&space);
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 2, 2, 0, 100, 1, 0, 0, 0}}));
    // A member that goes first leaves its form's list.
    aVisualObjectWidget* other = Form();
    aVisualObjectWidget* c = Button(other, 4, 0, 4);
    ASSERT_EQ(other->MemberCount(), 1);
    // The button was appended last, so the last index is its own. Its form must drop it from the
    // list before the SetInFocus at the end looks for a member.
    presentation->visuals.RemoveAt(presentation->GetVisualCount() - 1, 1);
    (void)c;
    EXPECT_EQ(other->MemberCount(), 0);
    other->SetInFocus(0);
}

TEST_F(WidgetTest, LookupStopsAtAVisualThatIsNoWidgetAndReachesItemsOneLevelDeep) {
    aVisualObjectWidget* form = Form();
    aVisualObjectWidget* con = Widget(3);
    ASSERT_TRUE(con->InitContainer(form, 0, 0, 0, 1, 10, 10, 3));
    // Two items share the id 7, and a plain widget added after the container has it too, so the
    // lookup must choose by order.
    ASSERT_TRUE(game->ConAddWidBut(kObject, 0, 3, 7, "a", 2, 0, 0, 1, 1, 0, 0, 1, "", 1, 4, 0, 0));
    ASSERT_TRUE(game->ConAddWidBut(kObject, 0, 3, 7, "b", 2, 0, 0, 1, 1, 0, 0, 1, "", 1, 4, 0, 0));
    aVisualObjectWidget* laterSeven = Widget(7);
    EXPECT_EQ(con->ItemCount(), 2);
    EXPECT_EQ(game->GetVisObjWidPtr(kObject, 0, 7), con->Item(0)) << "the container comes first: its first item";
    // There is no widget 8, no presentation 1 and no object 5: a miss at any of the three levels
    // answers null.
    EXPECT_EQ(game->GetVisObjWidPtr(kObject, 0, 8), nullptr);
    EXPECT_EQ(game->GetVisObjWidPtr(kObject, 1, 7), nullptr);
    EXPECT_EQ(game->GetVisObjWidPtr(5, 0, 7), nullptr);
    // A form id that names no widget leaves the button without a kind.
    EXPECT_FALSE(game->ObjPreSetWidBut(kObject, 0, 99, 7, "b", 2, 0, 0, 1, 1, 0, 0, 1, "", 1, 4, 0, 0, nullptr));
    // Id 7 leads to the container's first item, which is a button already and stays one. The later
    // widget 7 is not reached and still has no kind.
    EXPECT_EQ(con->Item(0)->kind, kWidgetButton);
    EXPECT_EQ(laterSeven->kind, kWidgetNone);
    EXPECT_STREQ(game->EdiGetTxt(kObject, 0, 42), "");
    // An image before the widgets hides them.
    auto* image = new aVisualObjectImage;
    // The image goes in at index 0, before the form, so the search ends there and does not find
    // even the form.
    presentation->visuals.InsertAt(image, 0);
    EXPECT_EQ(game->GetVisObjWidPtr(kObject, 0, kForm), nullptr);
}

TEST_F(WidgetTest, StoryOperationsBuildAndDriveAForm) {
    Widget(kForm);
    Widget(2);
    Widget(3);
    ASSERT_TRUE(game->ObjPreSetWidRadFor(kObject, 0, kForm));
    EXPECT_FALSE(game->ObjPreSetWidRadFor(kObject, 0, kForm)) << "already a form";
    ASSERT_TRUE(game->ObjPreSetWidBut(kObject, 0, kForm, 2, "menu", 2, 350, 356, 80, 80, 0, 0, 3, "", 1000007, 4, 0,
                                      4, nullptr));
    ASSERT_TRUE(game->ObjPreSetWidEdi(kObject, 0, kForm, 3, 10, 10, 200, 20, 1, "", 1000005, "caret", 2, 4.0f, 1, 4,
                                      2, nullptr));
    aVisualObjectWidget* form = game->GetVisObjWidPtr(kObject, 0, kForm);
    ASSERT_EQ(form->MemberCount(), 2);
    aVisualObjectWidget* button = form->Member(0);
    // Alignment 3 centres the box: 350 - 40 = 310, 356 - 40 = 316, and adding 80 gives 390 and
    // 396. With 1, as in the Button helper, the anchor is the left-top corner.
    EXPECT_EQ((Words{button->buttonHotSpot->left, button->buttonHotSpot->top, button->buttonHotSpot->right,
                     button->buttonHotSpot->bottom}),
              (Words{310, 316, 390, 396}))
        << "centred on its anchor";
    EXPECT_TRUE(game->WidForSetUseTyp(kObject, 0, 2, 6));
    EXPECT_TRUE(game->WidSetInteractiveOff(kObject, 0, 2));
    aEvent up = At(kInputLeftUp, 350, 356);
    EXPECT_EQ(button->OnMouseLeftUp(&up), 0);
    EXPECT_TRUE(game->WidSetInteractiveOn(kObject, 0, 2));
    EXPECT_EQ(button->OnMouseLeftUp(&up), 1);
    EXPECT_EQ(Raised(), (std::vector<Words>{{30, 2, 2, kForm, 100, 3, 0, 0, 6}}));
    EXPECT_TRUE(game->WidEdiSetTyp(kObject, 0, 3, 2));
    aEvent k = Key('Z', 1);
    form->Member(1)->OnKeyPress(&k);
    EXPECT_STREQ(game->EdiGetTxt(kObject, 0, 3), "Z");
    EXPECT_FALSE(game->WidEdiSetTyp(kObject, 0, 4, 2));
}

// Every story operation that names a widget answers a widget that is not there with its
// failure value and the "vp == NULL" report naming the operation and the three numbers.
TEST_F(WidgetTest, StoryOperationsOnAMissingWidgetFailWithTheirOwnReport) {
    // The form is there so that kForm can be found and only widget 9 is missing.
    Form();
    using Op = std::function<std::string(aGame*)>;
    // Each call turns its result into text, so that bool, int, float and string answers fit one
    // table; a float 0 becomes 0.000000.
    struct Case {
        const char* op;
        Op call;
        const char* result;
    };
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    const Case cases[] = {
        {"WidForSetUseTyp", [&](aGame* g) { return b(g->WidForSetUseTyp(kObject, 0, 9, 6)); }, "false"},
        {"WidSetInteractiveOn", [&](aGame* g) { return b(g->WidSetInteractiveOn(kObject, 0, 9)); }, "false"},
        {"WidSetInteractiveOff", [&](aGame* g) { return b(g->WidSetInteractiveOff(kObject, 0, 9)); }, "false"},
        {"WidButSetShoCut", [&](aGame* g) { return b(g->WidButSetShoCut(kObject, 0, 9, 'Q')); }, "false"},
        {"WidButSetTxt", [](aGame* g) { return std::to_string(g->WidButSetTxt(kObject, 0, 9, "x")); }, "0"},
        {"LabSetTxt", [&](aGame* g) { return b(g->LabSetTxt(kObject, 0, 9, "x")); }, "false"},
        {"WidBarSetVal", [&](aGame* g) { return b(g->WidBarSetVal(kObject, 0, 9, 5)); }, "false"},
        {"WidBarGetVal", [](aGame* g) { return std::to_string(g->WidBarGetVal(kObject, 0, 9)); }, "0.000000"},
        {"WidBarChaVal", [](aGame* g) { return std::to_string(g->WidBarChaVal(kObject, 0, 9, 5)); }, "0.000000"},
        {"EdiGetTxt", [](aGame* g) { return std::string(g->EdiGetTxt(kObject, 0, 9)); }, ""},
        {"WidEdiSetEna", [&](aGame* g) { return b(g->WidEdiSetEna(kObject, 0, 9)); }, "false"},
        {"WidEdiSetTyp", [&](aGame* g) { return b(g->WidEdiSetTyp(kObject, 0, 9, 2)); }, "false"},
        {"WidConChaFirIteVis", [&](aGame* g) { return b(g->WidConChaFirIteVis(kObject, 0, 9, 1)); }, "false"},
        {"WidConSetColOff", [&](aGame* g) { return b(g->WidConSetColOff(kObject, 0, 9, 0, 1, 1)); }, "false"},
        {"ObjPreSetWidRadFor", [&](aGame* g) { return b(g->ObjPreSetWidRadFor(kObject, 0, 9)); }, "false"},
        {"ObjPreSetWidBgr", [&](aGame* g) { return b(g->ObjPreSetWidBgr(kObject, 0, 9, "bgr", 2, 0, 0, 4)); }, "false"},
        {"ObjPreSetWidLab",
         [&](aGame* g) { return b(g->ObjPreSetWidLab(kObject, 0, kForm, 9, 0, 0, 1, "x", 1000007, nullptr)); },
         "false"},
        {"ObjPreSetWidCon",
         [&](aGame* g) { return b(g->ObjPreSetWidCon(kObject, 0, kForm, 9, 0, 0, 0, 2, 10, 10, 2)); }, "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(game), c.result) << c.op;
        // The text compared is the last report, so an operation may not report anything else after
        // its own. The three numbers are object, presentation and widget.
        EXPECT_EQ(std::string(aErr::LastText()), "aStoryApi::" + std::string(c.op) + " -> vp == NULL -> " +
                                                     std::to_string(kObject) + " 0 9")
            << c.op;
    }
}

// Labels, bars, container items and button settings made and changed through the story: each
// operation reaches the widget named by its id, also an item inside a container.
TEST_F(WidgetTest, StoryOperationsSetLabelsBarsContainerItemsAndButtons) {
    Form();
    for (int id : {2, 3, 4, 5}) Widget(id);
    ASSERT_TRUE(game->ObjPreSetWidLab(kObject, 0, kForm, 2, 10, 10, 1, "Volume", 1000007, nullptr));
    ASSERT_TRUE(game->ObjPreSetWidBar(kObject, 0, kForm, 3, "bar", 2, 1, 4, 10, 40, 8, 1, 1000005, 0, 0, nullptr));
    ASSERT_TRUE(game->ObjPreSetWidCon(kObject, 0, kForm, 4, 100, 50, 0, 2, 60, 30, 2));
    ASSERT_TRUE(game->ObjPreSetWidBut(kObject, 0, kForm, 5, "menu", 2, 350, 356, 80, 20, 0, 0, 1, "Go", 1000007, 4, 0,
                                      4, nullptr));
    aVisualObjectWidget* label = game->GetVisObjWidPtr(kObject, 0, 2);
    aVisualObjectWidget* bar = game->GetVisObjWidPtr(kObject, 0, 3);
    aVisualObjectWidget* con = game->GetVisObjWidPtr(kObject, 0, 4);
    aVisualObjectWidget* button = game->GetVisObjWidPtr(kObject, 0, 5);
    EXPECT_EQ((Words{label->kind, bar->kind, con->kind, button->kind}),
              (Words{kWidgetLabel, kWidgetBar, kWidgetContainer, kWidgetButton}));
    EXPECT_TRUE(game->LabSetTxt(kObject, 0, 2, "Loud"));
    EXPECT_STREQ(label->labelText->GetText(), "Loud");
    EXPECT_TRUE(game->LabSetTxt(kObject, 0, 4, "x")) << "true whenever the widget exists, also without a label text";
    EXPECT_TRUE(game->WidBarSetVal(kObject, 0, 3, 150));
    EXPECT_FLOAT_EQ(game->WidBarGetVal(kObject, 0, 3), 100);
    EXPECT_FLOAT_EQ(game->WidBarChaVal(kObject, 0, 3, -30), 70);
    // Five labels in two columns, two rows visible: three rows, scrolled by the story.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game->ConAddWidLab(kObject, 0, 4, 40 + i, 0, 0, 1, ("item " + std::to_string(i)).c_str(), 1000007));
    ASSERT_EQ(con->ItemCount(), 5);
    EXPECT_EQ(con->Item(2)->kind, kWidgetLabel);
    EXPECT_EQ(con->Item(2)->container, con);
    EXPECT_EQ(con->Item(2)->form, nullptr) << "an item belongs to its container, not to the form";
    // Item ids start at 40, so 42 is item 2. The lookup goes into the container to find it.
    EXPECT_TRUE(game->LabSetTxt(kObject, 0, 42, "third"));
    EXPECT_STREQ(con->Item(2)->labelText->GetText(), "third");
    EXPECT_TRUE(game->WidConChaFirIteVis(kObject, 0, 4, 5));
    EXPECT_EQ(con->firstRow, 1);
    EXPECT_TRUE(game->WidConChaFirIteVis(kObject, 0, 4, -5));
    EXPECT_EQ(con->firstRow, 0);
    EXPECT_TRUE(game->WidConSetColOff(kObject, 0, 4, 1, 5, 7));
    EXPECT_EQ(con->columnOffsets[1], (std::pair<int, int>{5, 7}));
    EXPECT_TRUE(game->WidConSetColOff(kObject, 0, 4, 2, 5, 7)) << "true whenever the widget exists";
    // A label item for a container id that names no widget: refused, and nothing is added.
    EXPECT_FALSE(game->ConAddWidLab(kObject, 0, 8, 50, 0, 0, 1, "lost", 1000007));
    EXPECT_EQ(con->ItemCount(), 5);
    // The button's shortcut and caption.
    EXPECT_TRUE(game->WidButSetShoCut(kObject, 0, 5, 'Q'));
    EXPECT_EQ(button->shortcut, 'Q');
    // This one answers an int, 1 here and 0 for a missing widget, where the shortcut call above
    // answers true or false.
    EXPECT_EQ(game->WidButSetTxt(kObject, 0, 5, "Stop"), 1);
    EXPECT_STREQ(button->caption->GetText(), "Stop");
}

}  // namespace
