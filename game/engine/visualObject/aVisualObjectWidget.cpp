// Widget forms: set-up of each kind, placement by the align rules, focus, input and drawing.
#include "game/engine/visualObject/aVisualObjectWidget.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aScanToStr.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "platform/kernel/time.h"

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyPressed = 2;
constexpr int kKeyReleased = 1;
// An edit takes another character while it holds at most 254, so the text stops growing at 255.
constexpr int kLongestText = 255;
constexpr int kWidestWithoutHotSpot = 800;
constexpr int kCaretAnimationFlags = 16;
constexpr int kCaretRise = 5;

// Codes of lower-case letters lie outside both ranges and do not pass.
bool IsDigitOrCapital(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

void Fail(const char* text, const aVisualObjectWidget* w) { aErr::Log2(0, text, w->id, w->kind); }

// An image's size, loading it for the measurement when it was not loaded.
void ImageSize(aVisualObjectImage* image, int& w, int& h) {
    w = h = 0;
    if (!image) return;
    // The image is left as it was found: one loaded just for measuring is freed again. The size
    // stays 0 x 0 when loading gives no image.
    const bool wasAllocated = image->allocated;
    if (!wasAllocated) image->Alloc();
    if (aImage* loaded = image->GetImage()) w = loaded->width, h = loaded->height;
    if (!wasAllocated) image->Free();
}

}  // namespace

aVisualObjectWidget::aVisualObjectWidget() { type = kVisualWidget; }

// Leave runs before the member list is torn down, while the link to this widget's own form still
// stands.
aVisualObjectWidget::~aVisualObjectWidget() {
    Free();
    Leave();
    // Members refer to their form: they forget it before it goes.
    if (members) {
        // Clearing the form link first makes a member's later Leave do nothing, where it would
        // otherwise search a deleted list.
        for (int i = 0; i < members->GetTop(); ++i)
            if (aVisualObjectWidget* m = members->Get(i)) m->form = nullptr;
        while (members->GetTop() > 0) members->RemoveAt(0, 0);
        delete members;
        members = nullptr;
    }
    // Items lose their link to the container before DeleteAll, so none can reach back into a
    // container that is going.
    if (items) {
        for (int i = 0; i < items->GetTop(); ++i)
            if (aVisualObjectWidget* item = items->Get(i)) item->container = nullptr;
        items->DeleteAll();
        delete items;
        items = nullptr;
    }
}

// Takes this widget out of its form's member list (the form may go on).
void aVisualObjectWidget::Leave() {
    // Clearing form at the end makes a second call harmless.
    if (form && form->members)
        for (int i = 0; i < form->members->GetTop(); ++i)
            if (form->members->Get(i) == this) {
                form->members->RemoveAt(i, 0);
                break;
            }
    form = nullptr;
}

// The first argument is ignored; the widget goes into the current zone. One of the set-up methods
// for a kind must follow, because placement, input and drawing all branch on kind.
int aVisualObjectWidget::Init(int, int root, int from, int l) {
    InitBase(aCurrentZoneId(), root, from, l, 1, kVisualWidget, 1);
    return 1;
}

// Nothing is stored beyond the base state: kind, texts, links and focus have to be set up again by
// the caller.
bool aVisualObjectWidget::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        Fail("aVisualObjectWidget::LoadSave -> Base FAILED -> ", this);
        return false;
    }
    return true;
}

int aVisualObjectWidget::Alloc() { return AllocWith(background.get()); }

// The image objects and their placement stay, so a later draw can load them again. Caption, label
// and edit texts are not touched here.
int aVisualObjectWidget::Free() {
    allocated = 0;
    if (background) background->Free();
    if (kind == kWidgetButton)
        for (auto& image : images)
            if (image) image->Free();
    return 1;
}

// ---- placement ----

void aVisualObjectWidget::PlaceText(aVisualObjectTextImage* text, int px, int py) const {
    if (!text) return;
    // The size is measured now, so font and text must be set before placing, and each text change
    // needs a new placement. Align 2 puts the right edge at px, 3 centres on both axes, and other
    // values use the top left corner. With align 3, px 400 and width 101, x becomes 400 - 50 =
    // 350.
    const int w = text->GetTextWidth(), h = text->GetTextHeight();
    text->fixedSize = 1;
    if (align == 2)
        text->x = px - w, text->y = py;
    else if (align == 3)
        text->x = px - w / 2, text->y = py - h / 2;
    else
        text->x = px, text->y = py;
}

void aVisualObjectWidget::PlaceImage(aVisualObjectImage* image, int px, int py, int dx, int dy) const {
    if (!image) return;
    int w = 0, h = 0;
    // Measuring may load the image, so align 1, which needs no size, skips it. An align outside 1
    // to 3 leaves the position alone, unlike PlaceText.
    if (align == 2 || align == 3) ImageSize(image, w, h);
    image->fixedSize = 1;
    if (align == 1)
        image->x = px + dx, image->y = py + dy;
    else if (align == 2)
        image->x = px - w + dx, image->y = py + dy;
    else if (align == 3)
        image->x = px - w / 2 + dx, image->y = py - h / 2 + dy;
}

void aVisualObjectWidget::PlaceHotSpot(aHotSpot2D* spot, int px, int py, int w, int h) const {
    if (!spot) return;
    // An align outside 1 to 3 leaves the zero rectangle. For align 3 the right and bottom edges
    // are built from left and top, so odd sizes lose nothing: px 400 and w 101 give 350 to 451.
    int l = 0, t = 0, r = 0, b = 0;
    if (align == 1)
        l = px, t = py, r = px + w, b = py + h;
    else if (align == 2)
        l = px - w, t = py, r = px, b = py + h;
    else if (align == 3)
        l = px - w / 2, t = py - h / 2, r = l + w, b = t + h;
    spot->left = l, spot->top = t, spot->right = r, spot->bottom = b;
}

// ---- set-up ----

bool aVisualObjectWidget::Join(aVisualObjectWidget* newForm, aVisualObjectWidget* newContainer, const char* noForm,
                               const char* noContainer) {
    // Both links are optional. A form must have gone through InitForm and a container through
    // InitContainer first, since these create the lists tested here. The form is joined before the
    // container is checked; the form link is taken back by Leave in the destructor.
    if (newForm) {
        if (!newForm->members) {
            Fail(noForm, this);
            return false;
        }
        form = newForm;
        newForm->members->Add(this);
    }
    if (newContainer) {
        if (!newContainer->items) {
            Fail(noContainer, this);
            return false;
        }
        container = newContainer;
        newContainer->items->Add(this);
    }
    return true;
}

// The member list exists for forms alone and marks a widget as one. A second call is refused,
// which keeps the members already joined. Focus -1 means that no member has it.
bool aVisualObjectWidget::InitForm() {
    kind = kWidgetForm;
    align = 1;
    if (members) {
        Fail("aVisualObjectWidget::InitForm -> Form for that presentation alredy Exist -> ", this);
        return false;
    }
    members = new aDynArray<aVisualObjectWidget>;
    focus = -1;
    return true;
}

// Name "ok" with index 1 gives "ok_a". An index outside 0 to 4 adds no suffix, and a null name
// counts as empty.
std::string aVisualObjectWidget::ButtonImageName(const char* imageName, int i) {
    static const char* const kSuffix[5] = {"_n", "_a", "_o", "_d", "_f"};
    return std::string(imageName ? imageName : "") + (i >= 0 && i < 5 ? kSuffix[i] : "");
}

// Kind and align are stored first because the placement calls below read align. The name is
// checked before Join, so a button without one never enters a list.
bool aVisualObjectWidget::InitButton(aVisualObjectWidget* f, int px, int py, int hw, int hh, int dx, int dy, int a,
                                     const char* captionText, int captionFont, const char* imageName, int imageType,
                                     int imageFlags, int firstState, int last, aVisualObjectWidget* c) {
    kind = kWidgetButton;
    align = a;
    if (!imageName) {
        Fail("aVisualObjectWidget::InitButton -> Widget Button name == NULL -> ", this);
        return false;
    }
    if (!Join(f, c, "aVisualObjectWidget::InitButton -> formPtr ARR  == NULL -> ",
              "aVisualObjectWidget::InitButton -> conPtr ARR  == NULL -> "))
        return false;
    // Images 0 to lastImage are created and the other slots stay null. A last of 7 becomes 4 and
    // -1 becomes 0, which keeps the loop inside the five slots.
    lastImage = last < 0 ? 0 : last > 4 ? 4 : last;
    // The state is also the index of the image drawn, so a first state without an image falls back
    // to normal.
    state = firstState >= 0 && firstState <= lastImage ? firstState : kButtonNormal;
    buttonHotSpot = std::make_unique<aHotSpot2D>(0, 0, 0, 0, 1, -1, 1, 0, 0, 0);
    PlaceHotSpot(buttonHotSpot.get(), px, py, hw, hh);
    // The anchor is kept for placing the caption again after a text change; sizes and offsets are
    // kept for LayOutItem, which moves the button on each draw inside a container.
    anchorX = px, anchorY = py, hotWidth = hw, hotHeight = hh, imageDx = dx, imageDy = dy;
    for (int i = 0; i <= lastImage; ++i) {
        images[i] = std::make_unique<aVisualObjectImage>();
        if (!images[i]->Init(0, ButtonImageName(imageName, i).c_str(), zone, rootKind, loadFrom, imageFlags, layer)) {
            Fail("aVisualObjectWidget::InitButton -> bImg[i] Init FAILED -> ", this);
            return false;
        }
        images[i]->imageType = imageType;
        PlaceImage(images[i].get(), px, py, dx, dy);
    }
    focus = 0;
    // The result is ignored on purpose of the flow here: a null caption text is logged and the
    // button works without a caption.
    SetTxt(px, py, captionFont, captionText);
    return true;
}

bool aVisualObjectWidget::InitLabel(aVisualObjectWidget* f, int px, int py, int a, const char* text, int font, int,
                                    aVisualObjectWidget* c) {
    kind = kWidgetLabel;
    align = a;
    if (!text) {
        Fail("aVisualObjectWidget::InitLabel ->  text == NULL -> ", this);
        return false;
    }
    if (!Join(f, c, "aVisualObjectWidget::InitLabel -> formPtr ARR  == NULL -> ",
              "aVisualObjectWidget::InitLabel -> conPtr ARR  == NULL -> "))
        return false;
    labelText = std::make_unique<aVisualObjectTextImage>();
    if (!labelText->Init(zone, rootKind, loadFrom, layer)) {
        // A null labelText marks the failed set-up; LabSetTxt and Render both test for it.
        labelText.reset();
        Fail("aVisualObjectWidget::InitLabel -> Init FAILED -> ", this);
        return false;
    }
    anchorX = px, anchorY = py;
    // Font and text come before PlaceText, which measures them for align 2 and 3.
    labelText->SetFont(font);
    labelText->SetText(text);
    PlaceText(labelText.get(), px, py);
    return true;
}

// Text, caret and hot spot are built in that order: the caret position needs the measured text.
// The two unnamed int arguments of the label and edit set-ups are ignored.
bool aVisualObjectWidget::InitEdit(aVisualObjectWidget* f, int px, int py, int hw, int hh, int a, const char* text,
                                   int font, int, const char* caretName, int caretFrames, float caretSpeed,
                                   int offset, int caretFlags, int caretImageType, aVisualObjectWidget* c) {
    kind = kWidgetEdit;
    align = a;
    if (!text) {
        Fail("aVisualObjectWidget::InitEdit ->  text == NULL -> ", this);
        return false;
    }
    if (!Join(f, c, "aVisualObjectWidget::InitEdit -> formPtr ARR  == NULL -> ",
              "aVisualObjectWidget::InitEdit -> conPtr ARR  == NULL -> "))
        return false;
    editText = std::make_unique<aVisualObjectTextImage>();
    if (!editText->Init(zone, rootKind, loadFrom, layer)) {
        editText.reset();
        Fail("aVisualObjectWidget::InitEdit -> Init FAILED -> ", this);
        return false;
    }
    editText->SetFont(font);
    editText->SetText(text);
    caretOffset = offset;
    anchorX = px, anchorY = py;
    editType = kEditFreeText;
    PlaceText(editText.get(), px, py);
    caret = std::make_unique<aVisualObjectAni>();
    const char* failure = nullptr;
    // The frames are set up only after the basic set-up succeeded. The caret starts right behind
    // the text: px 100, a text 40 wide and offset 2 give x 142.
    if (!caret->Init(aVisualObjectAni::kAlwaysRunningId, caretName ? caretName : nullptr, zone, rootKind, loadFrom,
                     layer))
        failure = "aVisualObjectWidget::InitEdit -> eCurAni Init 1 Failed -> ";
    else if (!caret->InitFrames(px + editText->GetTextWidth() + caretOffset, py - kCaretRise, caretImageType,
                                caretFlags, caretFrames, caretSpeed, kCaretAnimationFlags, 1))
        failure = "aVisualObjectWidget::InitEdit -> eCurAni Init 2 Failed -> ";
    if (failure) {
        Fail(failure, this);
        // Text and caret go together, so EdiGetTxt then yields an empty text and EditKey returns
        // early.
        editText.reset();
        caret.reset();
        return false;
    }
    editHotSpot = std::make_unique<aHotSpot2D>(0, 0, 0, 0, 1, -1, 1, 0, 0, 0);
    PlaceHotSpot(editHotSpot.get(), px, py, hw, hh);
    return true;
}

bool aVisualObjectWidget::InitBar(aVisualObjectWidget* f, const char* imageName, int imageType, int a, int imageFlags,
                                  int px, int py, int clipHeight, int showsValue, int font, int dx, int dy,
                                  aVisualObjectWidget* c) {
    kind = kWidgetBar;
    align = a;
    if (!imageName) {
        Fail("aVisualObjectWidget::InitBar -> Widget Bar name == NULL -> ", this);
        return false;
    }
    if (!Join(f, c, "aVisualObjectWidget::InitBar -> formPtr ARR  == NULL -> ",
              "aVisualObjectWidget::InitBar -> conPtr ARR  == NULL -> "))
        return false;
    barImage = std::make_unique<aVisualObjectImage>();
    if (!barImage->Init(0, imageName, zone, rootKind, loadFrom, imageFlags, layer)) {
        barImage.reset();
        Fail("aVisualObjectWidget::InitBar -> barImg Init FAILED -> ", this);
        return false;
    }
    barImage->imageType = imageType;
    barClipHeight = clipHeight;
    barShowsValue = showsValue;
    // The caption starts as "0" so that the first layout has a text to measure.
    if (showsValue) SetTxt(0, 0, font, "0");
    // The full image size is read once and kept, because BarSetVal overwrites the visual's own
    // width and height with the filled part.
    ImageSize(barImage.get(), barImageWidth, barImageHeight);
    barX = px, barY = py, valueDx = dx, valueDy = dy, valueFont = font;
    // The layout gives the image its position before BarSetVal builds the clip rectangle from it.
    LayOutBar();
    BarSetVal(0);
    return true;
}

void aVisualObjectWidget::LayOutBar() {
    aFontHandler* fh = gApplication ? gApplication->GetFontHandler() : nullptr;
    // A bar without a value caption measures "0"; the result is then unused because put skips null
    // visuals.
    const char* shown = caption && caption->GetText() ? caption->GetText() : "0";
    const aFontSize s = fh ? fh->GetTextSize(valueFont, shown) : aFontSize{};
    const int tw = s.width, th = s.height;
    auto put = [](aVisualObject* v, int px, int py) {
        if (v) v->x = px, v->y = py, v->fixedSize = 1;
    };
    // With valueDy 0 the value's bottom edge touches the bar's top edge, as the text height is
    // subtracted. For align 3 that top is barY less half the image height: barY 300, image 40 high
    // and text 16 high give 300 - 20 - 16 = 264.
    if (align == 1) {
        put(barImage.get(), barX, barY);
        put(caption.get(), barX + valueDx, barY + valueDy - th);
    } else if (align == 2) {
        put(barImage.get(), barX - barImageWidth, barY);
        put(caption.get(), barX - tw + valueDx, barY + valueDy - th);
    } else if (align == 3) {
        put(barImage.get(), barX - barImageWidth / 2, barY - barImageHeight / 2);
        put(caption.get(), barX - tw / 2 + valueDx, barY + valueDy - barImageHeight / 2 - th);
    } else {
        put(caption.get(), 0, 0);
    }
}

// The value is held between 0 and barMaximum and the filled width follows in proportion: an image
// 200 wide with maximum 100 and value 25 shows 50 pixels. A maximum of 0 gives width 0 without
// dividing.
int aVisualObjectWidget::BarSetVal(float v) {
    if (v < 0.0f) v = 0.0f;
    if (v > barMaximum) v = barMaximum;
    barValue = v;
    if (barImage) {
        barImage->fixedSize = 1;
        barImage->width = barMaximum > 0 ? int(float(barImageWidth) * v / barMaximum) : 0;
        barImage->height = barClipHeight;
        if (aImage* image = barImage->GetImage())
            image->SetClip(barImage->x, barImage->y, barImage->x + barImage->width, barImage->y + barImage->height);
    }
    // The caption shows the value rounded to a whole number while barValue keeps the fraction, so
    // 49.7 reads "50". The new text may differ in width, hence the second layout.
    if (caption) caption->SetFloat(v, 0);
    LayOutBar();
    return 1;
}

// Returns the value after the limits were applied: 95 plus 10 with a maximum of 100 gives 100.
float aVisualObjectWidget::BarChaVal(float delta) {
    BarSetVal(barValue + delta);
    return barValue;
}

// A container needs a form, since it hands the focus on to it when no item can take it. Items join
// later through their own set-up, so this must run before theirs.
bool aVisualObjectWidget::InitContainer(aVisualObjectWidget* f, int px, int py, int res, int cols, int colStep,
                                        int rStep, int rows) {
    kind = kWidgetContainer;
    if (!f) {
        Fail("aVisualObjectWidget::InitContainer -> vf == NULL -> ", this);
        return false;
    }
    if (!Join(f, nullptr, "aVisualObjectWidget::Container -> formPtr ARR  == NULL -> ", ""))
        return false;
    if (!items) items = new aDynArray<aVisualObjectWidget>;
    containerX = px, containerY = py, reserved = res, columns = cols, columnStep = colStep, rowStep = rStep;
    visibleRows = rows;
    firstRow = 0;
    // One offset pair per column, all zero at first; a negative column count is treated as none.
    columnOffsets.assign(size_t(cols > 0 ? cols : 0), {0, 0});
    focus = 0;
    focusedItem = 0;
    return true;
}

bool aVisualObjectWidget::SetBgr(int px, int py, const char* imageName, int imageType, int imageFlags) {
    if (!imageName) {
        Fail("aVisualObjectWidget::SetBgr -> name == NULL -> ", this);
        return false;
    }
    // The earlier background is gone from here on, even when loading the new one fails. The
    // position is taken as given, without the align rules.
    background = std::make_unique<aVisualObjectImage>();
    if (!background->Init(0, imageName, zone, rootKind, loadFrom, imageFlags, layer)) {
        background.reset();
        Fail("aVisualObjectWidget::SetBgr -> Init FAILED -> ", this);
        return false;
    }
    background->imageType = imageType;
    background->x = px, background->y = py, background->fixedSize = 1;
    return true;
}

bool aVisualObjectWidget::SetTxt(int px, int py, int font, const char* text) {
    if (!text) {
        Fail("aVisualObjectWidget::SetTxt -> t == NULL -> ", this);
        return false;
    }
    // A null text was refused above with the old caption kept; past this point the old caption is
    // replaced, and a failed set-up leaves none.
    caption = std::make_unique<aVisualObjectTextImage>();
    if (!caption->Init(zone, rootKind, loadFrom, layer)) {
        caption.reset();
        Fail("aVisualObjectWidget::SetTxt -> Init FAILED -> ", this);
        return false;
    }
    caption->SetFont(font);
    caption->SetText(text);
    if (align == 1 || align == 2 || align == 3)
        PlaceText(caption.get(), px, py);
    else
        caption->x = caption->y = 0, caption->fixedSize = 1;
    return true;
}

int aVisualObjectWidget::ButSetTxt(const char* text) {
    if (caption) {
        caption->SetText(text);
        // The new text may have another width, so right-aligned and centred captions are placed
        // again from the stored anchor. Without a caption the call does nothing and still returns
        // 1.
        PlaceText(caption.get(), anchorX, anchorY);
    }
    return 1;
}

bool aVisualObjectWidget::LabSetTxt(const char* text) {
    if (!labelText) {
        Fail("aVisualObjectWidget::LabSetTxt -> lTxtImg == NULL -> ", this);
        return false;
    }
    labelText->SetText(text);
    PlaceText(labelText.get(), anchorX, anchorY);
    return true;
}

// SetText replaces the string object behind this pointer, so a caller that needs the old text
// across a change copies it first, as OnKeyPress does.
const char* aVisualObjectWidget::EdiGetTxt() const { return editText ? editText->GetText() : ""; }

void aVisualObjectWidget::EdiSetEna() {
    if (HasFocus() && caret) caret->Start(GetTickCount());
}

// With duplicate ids the first item in list order is returned.
aVisualObjectWidget* aVisualObjectWidget::GetWidget(int widgetId) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->id == widgetId) return Item(i);
    return nullptr;
}

int aVisualObjectWidget::ConChaFirIteVis(int n) {
    // Rounds up so that a part-filled last row counts: 7 items in 3 columns make 3 rows. With 2
    // visible rows the first row can then be at most 1.
    const int rows = columns > 0 ? (ItemCount() + columns - 1) / columns : 0;
    int first = firstRow + n;
    if (first > rows - visibleRows) first = rows - visibleRows;
    // Must follow the upper limit, which is negative when all rows fit into the view.
    if (first < 0) first = 0;
    firstRow = first;
    return 1;
}

bool aVisualObjectWidget::ConSetColOff(int column, int dx, int dy) {
    if (column < 0 || column >= int(columnOffsets.size())) return false;
    columnOffsets[size_t(column)] = {dx, dy};
    return true;
}

// ---- focus ----

bool aVisualObjectWidget::CanTakeFocus() const {
    if (kind == kWidgetLabel) return false;
    if (kind == kWidgetButton && state == kButtonDisabled) return false;
    // A container that just handed the focus back is passed over until the outermost FormMove
    // ends; otherwise the two would call each other without end.
    return !gaveUp;
}

// For a form v is the index of a member, with -1 for none; for the other kinds it is a flag.
void aVisualObjectWidget::SetInFocus(int v) {
    switch (kind) {
        case kWidgetForm:
            if (!members) {
                Fail("aVisualObjectWidget::SetInFocus -> form == NULL -> ", this);
                return;
            }
            // Every member loses the focus before the chosen one takes it, so that a member
            // that passes the focus on at once (an empty container) keeps what it chose.
            for (int i = 0; i < members->GetTop(); ++i)
                if (i != v) members->Get(i)->SetInFocus(0);
            if (v == -1) focus = -1;
            if (v >= 0 && v < members->GetTop()) {
                // Stored before the call, because a container without a usable item calls FormMove
                // from inside it. That starts from this index and may replace it, and nothing here
                // overwrites the result.
                focus = v;
                members->Get(v)->SetInFocus(1);
            }
            return;
        case kWidgetButton:
            focus = v;
            return;
        case kWidgetEdit:
            focus = v;
            if (v != 0 && caret) caret->Start(GetTickCount());
            if (v == 0 && caret) caret->Stop();
            return;
        case kWidgetContainer:
            focus = v;
            // Gaining the focus settles on an item at once. Losing it sets focusedItem to -1, so
            // the next gain starts at the first visible item, where ContainerMove's limits lift -1
            // to.
            if (v != 0)
                ContainerMove(0);
            else
                ConSetFocus(-1);
            return;
        default:
            return;
    }
}

int aVisualObjectWidget::ConSetFocus(int n) {
    if (!items) {
        Fail("aVisualObjectWidget::ConSetFocus -> form == NULL -> ", this);
        return 0;
    }
    // All items lose the focus before the target is checked, so a disabled button as target leaves
    // none focused while focusedItem keeps its old index. For n = -1 the code relies on Get giving
    // null.
    for (int i = 0; i < items->GetTop(); ++i) items->Get(i)->SetInFocus(0);
    aVisualObjectWidget* item = items->Get(n);
    if (item && !(item->kind == kWidgetButton && item->state == kButtonDisabled)) {
        item->SetInFocus(1);
        focusedItem = n;
    }
    if (n == -1) focusedItem = -1;
    return 1;
}

void aVisualObjectWidget::ContainerMove(int s) {
    const int count = ItemCount();
    auto clamp = [count](int v) { return v < 0 ? 0 : v > count - 1 ? count - 1 : v; };
    // The range of visible items, cut to the list. With first row 1, 3 columns, 2 visible rows and
    // 8 items it is 3 to 7.
    const int lo = clamp(firstRow * columns), hi = clamp((firstRow + visibleRows) * columns - 1);
    int candidate = focusedItem;
    // The candidate stops at the ends of the range and does not wrap, so it may be tried
    // repeatedly there; counting failures up to the item count ends the loop.
    for (int failures = 0; count > 0 && failures < count;) {
        candidate += s;
        candidate = candidate < lo ? lo : candidate > hi ? hi : candidate;
        aVisualObjectWidget* item = Item(candidate);
        if (item && !(item->kind == kWidgetButton && item->state == kButtonDisabled)) {
            ConSetFocus(candidate);
            return;
        }
        ++failures;
        // A step of 0 tries the current item; if that fails, the search goes forward.
        if (s == 0) s = 1;
    }
    ConSetFocus(-1);
    if (form) {
        // Must be set before FormMove, or the form could choose this container again.
        gaveUp = 1;
        form->FormMove(1);
    }
}

// Moves the focus by s members and wraps at both ends: from the last of 3 members a step of 1
// gives index 3, which becomes 0. At most one round is tried. Calls can nest through SetInFocus,
// so moveDepth counts them.
void aVisualObjectWidget::FormMove(int s) {
    const int count = MemberCount();
    ++moveDepth;
    int candidate = focus;
    bool placed = false;
    for (int tries = 0; tries < count && !placed; ++tries) {
        candidate += s;
        if (candidate >= count) candidate = 0;
        if (candidate < 0) candidate = count - 1;
        if (Member(candidate)->CanTakeFocus()) {
            SetInFocus(candidate);
            placed = true;
        } else if (s == 0) {
            s = 1;
        }
    }
    // A member that passed the focus back leaves the form without a focus when no other
    // could take it.
    if (!placed || (Member(focus) && Member(focus)->gaveUp)) SetInFocus(-1);
    // Only the outermost call clears the marks. Clearing them in a nested one would let the search
    // still running choose a container that already gave up.
    if (--moveDepth == 0)
        for (int i = 0; i < count; ++i) Member(i)->gaveUp = 0;
}

void aVisualObjectWidget::FollowPointer() {
    if (form) {
        int index = -1;
        for (int i = 0; i < form->MemberCount(); ++i)
            if (form->Member(i)->id == id) {
                index = i;
                break;
            }
        // The index was found by id, and -1 takes the focus from all members when none matches.
        form->SetInFocus(index);
    } else if (container && container->form) {
        // The container gets the focus first, because that makes it pick an item by itself; the
        // ConSetFocus below then puts the focus on the item under the pointer.
        aVisualObjectWidget* f = container->form;
        for (int i = 0; i < f->MemberCount(); ++i)
            if (f->Member(i) == container) f->SetInFocus(i);
        for (int i = 0; i < container->ItemCount(); ++i)
            if (container->Item(i) == this) container->ConSetFocus(i);
    }
}

// ---- input ----

void aVisualObjectWidget::Raise(int code, int what, int key) {
    // Without an application or event handler the event is dropped. A widget without its own form,
    // such as an item joined to a container alone, reports form id 0.
    aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr;
    if (!events) return;
    events->Trigger(kCauseWidget, id, kind, form ? form->id : 0, code, what, key, 0, useType);
}

template <class F>
void aVisualObjectWidget::ForVisibleItems(F f) {
    // Items lie row by row: row 2, column 1 of 3 columns is item 7. The row test is a loose bound;
    // the null test on the item ends a part-filled row.
    for (int r = firstRow; r < firstRow + visibleRows && r < ItemCount(); ++r)
        for (int c = 0; c < columns; ++c)
            if (aVisualObjectWidget* item = Item(r * columns + c)) f(item, r, c);
}

// A press changes the look and raises no event; the click follows on release. A container passes
// the press to its visible items and returns 0 even when one of them took it.
int aVisualObjectWidget::OnMouseLeftDown(aEvent* e) {
    if (!Interactive() || !e) return 0;
    if (kind == kWidgetButton) {
        if (state != kButtonDisabled && buttonHotSpot && buttonHotSpot->ClickOn(e->p1, e->p2)) {
            // With a single image there is no pressed picture, so the state stays normal and keeps
            // pointing at an existing image.
            state = lastImage > 0 ? kButtonPressed : kButtonNormal;
            return 1;
        }
        return 0;
    }
    if (kind == kWidgetEdit) return editHotSpot && editHotSpot->ClickOn(e->p1, e->p2) ? 1 : 0;
    if (kind == kWidgetContainer) ForVisibleItems([e](aVisualObjectWidget* item, int, int) { item->OnMouseLeftDown(e); });
    return 0;
}

int aVisualObjectWidget::OnMouseLeftUp(aEvent* e) {
    if (!Interactive() || !e) return 0;
    if (kind == kWidgetButton) {
        if (state == kButtonDisabled) return 0;
        // A release anywhere ends the pressed look; the click is raised only when the pointer is
        // over the hot spot.
        state = kButtonNormal;
        if (buttonHotSpot && buttonHotSpot->ClickOn(e->p1, e->p2)) {
            Raise(kWidgetCodeButton, kWidgetClicked, 0);
            return 1;
        }
        return 0;
    }
    if (kind == kWidgetEdit) {
        if (editHotSpot && editHotSpot->ClickOn(e->p1, e->p2)) {
            Raise(kWidgetCodeEdit, kWidgetClicked, 0);
            return 1;
        }
        return 0;
    }
    if (kind == kWidgetContainer) ForVisibleItems([e](aVisualObjectWidget* item, int, int) { item->OnMouseLeftUp(e); });
    return 0;
}

int aVisualObjectWidget::OnMouseMove(aEvent* e) {
    if (!Interactive() || !e) return 0;
    if (kind == kWidgetButton) {
        if (state == kButtonDisabled) return 0;
        // While the shortcut or space is held, the key decides the state, and a pointer move must
        // not reset the pressed look. A negative shortcut means that there is none.
        if ((shortcut >= 0 && IsKeyDown(shortcut)) || IsKeyDown(kKeySpace)) return 0;
        state = kButtonNormal;
        if (buttonHotSpot && buttonHotSpot->ClickOn(e->p1, e->p2)) {
            // Falls back to normal when the button has no image for the pointer-over state; the
            // focus follows the pointer in both cases.
            state = lastImage >= kButtonOver ? kButtonOver : kButtonNormal;
            FollowPointer();
        }
        return 0;
    }
    if (kind == kWidgetEdit) {
        if (editHotSpot && editHotSpot->ClickOn(e->p1, e->p2)) {
            FollowPointer();
            // Raised on each move inside the field, not just on entering it.
            Raise(kWidgetCodeEdit, kWidgetHovered, 0);
            return 1;
        }
        return 0;
    }
    if (kind == kWidgetContainer) ForVisibleItems([e](aVisualObjectWidget* item, int, int) { item->OnMouseMove(e); });
    return 0;
}

int aVisualObjectWidget::OnKeyPress(aEvent* e) {
    if (!Interactive() || !e) return 0;
    const int key = e->p3;
    const bool pressed = e->p5 == kKeyPressed;
    if (kind == kWidgetButton) {
        if (state == kButtonDisabled) return 0;
        // The shortcut works without the focus, while space needs it.
        const bool concerns = key == shortcut || (key == kKeySpace && HasFocus());
        if (!concerns) return 0;
        if (pressed) {
            state = lastImage >= 1 ? kButtonPressed : kButtonNormal;
            // Keys raise their event on the press; the release only restores the look.
            Raise(kWidgetCodeButton, kWidgetKeyPressed, 0);
        } else if (e->p5 == kKeyReleased) {
            state = kButtonNormal;
        }
        return 0;
    }
    if (kind == kWidgetEdit) {
        if (!HasFocus()) return 0;
        // Anything but a press is reported with its key and leaves the text alone.
        if (!pressed) {
            Raise(kWidgetCodeEdit, kWidgetKeyPressed, key);
            return 1;
        }
        // Digits, capitals and Escape go on to EditKey; other keys are entered by name.
        if (editType == kEditKeyCapture && !IsDigitOrCapital(key) && key != kKeyEscape) {
            // The name of the key that is down, from the key-name table by its scan code.
            const char* n = ScanCodeToName(e->p6, aScanToStr::kKeyboardKeys);
            if (!n || !*n) return 1;
            // A copy, since the SetText below replaces the string and the old text may have to
            // come back.
            const std::string before = EdiGetTxt() ? EdiGetTxt() : "";
            editText->SetText(n);
            const int limit = editHotSpot ? editHotSpot->Width() : kWidestWithoutHotSpot;
            if (editText->GetTextWidth() >= limit) {
                editText->SetText(before.c_str());
                return 1;
            }
            // Placement comes first because MoveCaret reads the text's new position.
            PlaceText(editText.get(), anchorX, anchorY);
            MoveCaret();
            Raise(kWidgetCodeEdit, kWidgetChanged, key);
            return 1;
        }
        return EditKey(key);
    }
    if (kind == kWidgetContainer && HasFocus())
        ForVisibleItems([e](aVisualObjectWidget* item, int, int) { item->OnKeyPress(e); });
    return 0;
}

// A pressed key of an edit: the new text by its type, accepted when it fits.
int aVisualObjectWidget::EditKey(int key) {
    if (!editText) return 1;
    // Both are copies, so the stored text can be replaced for measuring and put back afterwards.
    const std::string before = editText->GetText() ? editText->GetText() : "";
    std::string after = before;
    bool changed = false;  // a new text to try
    bool raise = false;    // raise "changed" without a new text
    switch (editType) {
        case kEditFreeText:
            if (key == kKeyBackspace) {
                // Backspace on an empty text ends here without an event.
                if (before.empty() || int(before.size()) > kLongestText) return 1;
                after.pop_back(), changed = true;
            } else if (key == kKeyEscape) {
                after.clear(), changed = true;
            } else if (IsDigitOrCapital(key)) {
                if (int(before.size()) > kLongestText - 1) return 1;
                after.push_back(char(key)), changed = true;
            } else {
                // Other keys leave a free text as it is but still raise the changed event with
                // their key.
                raise = true;
            }
            break;
        case kEditSingleCharacter:
            // Whatever key it is replaces the whole text, so the field holds one character.
            after = std::string(1, char(key)), changed = true;
            break;
        // Other keys were already handled by name in OnKeyPress, so Escape, digits and capitals
        // are what arrives from there.
        case kEditKeyCapture:
            if (key == kKeyEscape) {
                raise = true;
            } else if (IsDigitOrCapital(key)) {
                after = std::string(1, char(key)), changed = true;
            }
            break;
        default:
            return 1;
    }
    if (changed) {
        // Measuring works on the stored text, so the new one is set on trial. It has to be
        // narrower than the field: with a limit of 100, width 99 is kept and 100 is taken back.
        editText->SetText(after.c_str());
        const int limit = editHotSpot ? editHotSpot->Width() : kWidestWithoutHotSpot;
        if (editText->GetTextWidth() >= limit) {
            editText->SetText(before.c_str());  // too wide: taken back, nothing raised
            return 1;
        }
        PlaceText(editText.get(), anchorX, anchorY);
        MoveCaret();
    }
    if (changed || raise) Raise(kWidgetCodeEdit, kWidgetChanged, key);
    return 1;
}

void aVisualObjectWidget::MoveCaret() {
    if (!caret || !editText) return;
    // The caret sits behind the text and near its middle line: y 200 and height 20 give 200 + 10 -
    // 5 = 205.
    caret->SetPos(editText->x + editText->GetTextWidth() + caretOffset,
                  editText->y + editText->GetTextHeight() / 2 - kCaretRise);
}

// ---- drawing ----

void aVisualObjectWidget::LayOutItem(aVisualObjectWidget* item, int cx, int cy) {
    // Runs for each visible item on each draw, since scrolling changes its cell. This overrides
    // the position from the item's set-up, and pointer tests use the hot spot left by the latest
    // draw. Each item is placed by its own align, so (cx, cy) is its anchor and not always its top
    // left corner.
    if (item->kind == kWidgetButton) {
        item->PlaceHotSpot(item->buttonHotSpot.get(), cx, cy, item->hotWidth, item->hotHeight);
        for (auto& image : item->images) item->PlaceImage(image.get(), cx, cy, item->imageDx, item->imageDy);
        item->PlaceText(item->caption.get(), cx, cy);
    } else if (item->kind == kWidgetLabel) {
        item->PlaceText(item->labelText.get(), cx, cy);
    } else if (item->kind == kWidgetEdit) {
        item->PlaceText(item->editText.get(), cx, cy);
        // An edit stores no field size of its own; the size is read from the hot spot and passed
        // by value before the rectangle is rewritten.
        if (item->editHotSpot)
            item->PlaceHotSpot(item->editHotSpot.get(), cx, cy, item->editHotSpot->Width(), item->editHotSpot->Height());
        if (item->caret && item->editText)
            item->caret->SetPos(cx + item->editText->GetTextWidth() + item->caretOffset, item->anchorY - kCaretRise);
    }
}

// Draws from back to front: background, then the parts of the kind, then the caption. Returns 0
// when hidden, inactive or not loadable.
int aVisualObjectWidget::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 0;
    if (!allocated && !Alloc()) return 0;
    if (background) background->Render(context);
    switch (kind) {
        case kWidgetButton:
            if (images[state]) images[state]->Render(context);
            // The focus image is drawn over the state image and does not replace it; a button set
            // up with fewer images has an empty slot here and shows no focus.
            if (HasFocus() && images[kButtonFocusImage]) images[kButtonFocusImage]->Render(context);
            break;
        case kWidgetLabel:
            if (labelText) labelText->Render(context);
            break;
        case kWidgetEdit:
            if (editText) editText->Render(context);
            if (caret) {
                // The caret animation is advanced by the clock before it is drawn.
                caret->Update(GetTickCount());
                caret->Render(context);
            }
            break;
        case kWidgetBar:
            if (barImage) barImage->Render(context);
            break;
        case kWidgetContainer:
            ForVisibleItems([&](aVisualObjectWidget* item, int r, int c) {
                const auto offset = size_t(c) < columnOffsets.size() ? columnOffsets[size_t(c)] : std::pair{0, 0};
                // Rows count from the first visible one: with first row 2 and row step 30, row 3
                // lies 30 below containerY. The item must be laid out before its Render to appear
                // in its current cell.
                LayOutItem(item, containerX + c * columnStep + offset.first,
                           containerY + (r - firstRow) * rowStep + offset.second);
                item->Render(context);
            });
            break;
        default:
            break;
    }
    // Last, so that a button's text or a bar's value lies on top of the images.
    if (caption) caption->Render(context);
    return 1;
}
