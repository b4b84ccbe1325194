// The inventory strip: its images and hot spots, the carried objects, input, drawing, saving.
#include "game/engine/control/aList.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace {

constexpr int kModeRead = 1;
constexpr int kListIconFolder = 4;
constexpr int kHotSpotCursor = 1000;
constexpr int kHeldImageObject = 5017;
constexpr int kNameLabelObject = 5024;
constexpr int kHeldPage = 9003;
constexpr int kPointerCursor = 1;
constexpr int kSlotCursor = 6;
// Upper bound for the entry count in a save, so a damaged count is refused before the reading loop
// starts.
constexpr int kMaxSavedCount = 1 << 16;

// Null while there is no application, so the callers test the result.
aObjectHandler* Objects() { return gApplication ? gApplication->GetObjectHandler() : nullptr; }

}  // namespace

aList::aList() = default;

aList::~aList() {
    while (objects.GetTop() > 0) objects.RemoveAt(0, 0);  // the objects are the handler's
    icons.DeleteAll();
    hotSpots.DeleteAll();
}

// An object without an icon name gets the placeholder image with flags 4. imageFlags may be null,
// as when OnClick needs only the name.
std::string aList::IconFileName(const aObject& object, int* imageFlags) {
    const char* icon = object.GetIconName();
    if (!icon || !*icon) {
        if (imageFlags) *imageFlags = 4;
        return "dummy.tga";
    }
    if (imageFlags) *imageFlags = object.iconImageType == 1 ? 1 : 4;
    return std::string(icon) + "." + aGame::GetImageTypeExtension(object.iconImageType);
}

bool aList::openImage(const char* backgroundName, const char*, const char*, const char*, const char*, const char*,
                      const char*, const char*, int from) {
    // Kept because add loads its icons with the same value, so openImage has to come before the
    // first add.
    loadFrom = uint8_t(from);
    struct Image {
        std::unique_ptr<aVisualObjectImage>* slot;
        const char* name;
        int x, y;
        const char* failed;
    };
    const Image images[] = {
        {&background, backgroundName, baseX + backgroundDx, baseY + backgroundDy,
         "aList::openImage -> bgrimg Init Failed -> "},
        {&journalHighlight, "INV_JOURNAL_o.tga", baseX + 50, baseY, "aList::openImage -> MEN Init Failed -> "},
        {&mapHighlight, "INV_MAP_o.tga", baseX + 90, baseY, "aList::openImage -> MAP Init Failed -> "},
        {&leftHighlight, "inv_left_o.tga", baseX + 150, baseY + 10, "aList::openImage -> bupgur Init Failed -> "},
        {&rightHighlight, "inv_right_o.tga", baseX + 714, baseY + 10, "aList::openImage -> bdogur Init Failed -> "},
    };
    // An image takes its place only after its Init succeeded. The first failure ends the loop,
    // with the earlier images already replaced and the later ones untouched.
    for (const Image& i : images) {
        auto image = std::make_unique<aVisualObjectImage>();
        if (!image->Init(0, i.name, zone, kListIconFolder, loadFrom, 4, 0)) {
            aErr::Log1(0, i.failed, i.name ? i.name : "");
            return false;
        }
        image->x = i.x, image->y = i.y, image->fixedSize = 1;
        *i.slot = std::move(image);
    }
    return true;
}

// The order of these calls matters: Render takes spots 0 and 1 as the arrows and 4 + k as slot k.
// Arrows and slots start disabled, and Render switches them on when there is something to reach.
void aList::CreateHotSpots() {
    auto spot = [this](int l, int t, int r, int b, int enabled, int p1, int p2) {
        hotSpots.Add(new aHotSpot2D(l, t, r, b, 1, -1, enabled, kHotSpotCursor, p1, p2));
    };
    spot(baseX + leftArea[0], baseY + leftArea[1], baseX + leftArea[0] + leftArea[2], baseY + leftArea[1] + leftArea[3],
         0, kLeftArrow, kLeftArrow);
    spot(baseX + rightArea[0], baseY + rightArea[1], baseX + rightArea[0] + rightArea[2],
         baseY + rightArea[1] + rightArea[3], 0, kRightArrow, kRightArrow);
    spot(49, 0, 89, 48, 1, kJournal, kJournal);
    spot(94, 0, 132, 48, 1, kMap, kMap);
    // A slot carries its index in parameter 1, read by OnClick, and kSlot in parameter 2, read by
    // OnHover. Each is one pixel narrower on both sides: with a slotWidth of 50, slot 0 covers 1
    // to 48 and slot 1 starts at 51, so the pixels between belong to neither.
    for (int i = 0; i < slotCount; ++i)
        spot(baseX + stripX + i * slotWidth + 1, baseY + stripY, baseX + stripX + (i + 1) * slotWidth - 1,
             baseY + stripY + slotHeight + 1, 0, i, kSlot);
}

// Objects the handler has moved to its trash are still found, after the regular ones.
aObject* aList::Lookup(int objectId) const {
    aObjectHandler* oh = Objects();
    if (!oh) return nullptr;
    aObject* o = oh->GetObjectPtr(objectId);
    return o ? o : oh->GetObjectPtrTrash(objectId);
}

bool aList::IsIn(int objectId) const {
    for (int i = 0; i < objects.GetTop(); ++i)
        if (objects.Get(i)->id == objectId) return true;
    return false;
}

// Puts a new object at the front of the strip, so the newest comes first. An object already
// carried is left where it is, and an unknown id is logged and ignored.
void aList::add(int objectId) {
    if (IsIn(objectId)) return;
    aObject* object = Lookup(objectId);
    if (!object) {
        aErr::Log(0, "aList::add -> ObjPtr == NULL");
        return;
    }
    objects.InsertAt(object, 0);
    int imageFlags = 4;
    const std::string name = IconFileName(*object, &imageFlags);
    auto* icon = new aVisualObjectImage;
    if (!icon->Init(0, name.c_str(), zone, kListIconFolder, loadFrom, imageFlags, 0))
        aErr::Log1(0, "aList::add -> Init FAILED Image -> ", name.c_str());
    icons.InsertAt(icon, 0);  // kept even when its set-up failed: objects and icons stay aligned
    count = objects.GetTop();
    // With more objects than slots the strip scrolls back to the start, where the new object is.
    if (count > slotCount) first = 0;
}

// Entry i of icons belongs to entry i of objects, so both lists drop the same index. The flag
// differs because the objects are not the list's own, while add allocated the icons.
void aList::DropEntry(int index) {
    objects.RemoveAt(index, 0);
    icons.RemoveAt(index, 1);
}

void aList::Remove(int objectId) {
    for (int k = 0; k < objects.GetTop(); ++k) {
        if (objects.Get(k)->id != objectId) continue;
        DropEntry(k);
        count = objects.GetTop();
        // Everything fits in the slots again, so no scrolling may remain or entries would be
        // hidden on the left.
        if (count <= slotCount) first = 0;
        // Called after the entry is gone, so the list no longer holds a pointer to the object by
        // then.
        if (aObjectHandler* oh = Objects()) oh->RemoveObjectTrash(objectId);
        return;
    }
}

// Unlike Remove, this does not tell the object handler, and clicked keeps its value.
void aList::RemoveAll() {
    while (objects.GetTop() > 0) DropEntry(0);
    first = 0;
    count = 0;
}

// The first enabled spot under the point decides. The answer is 0 for no spot, 1 for a slot, 2 for
// an arrow, 3 for the journal and 4 for the map.
int aList::OnClick(int x, int y) {
    for (int i = 0; i < hotSpots.GetTop(); ++i) {
        aHotSpot2D* spot = hotSpots.Get(i);
        if (!spot->ClickOn(x, y)) continue;
        aGame* game = aCurrentGame();
        switch (spot->GetParam1()) {
            case kLeftArrow:
                if (first > 0) --first;
                return 2;
            case kRightArrow:
                if (first < count) ++first;
                return 2;
            case kJournal:
                if (game) game->BagClose(), game->GenMenEnt(1);
                return 3;
            case kMap:
                if (game) game->BagClose();
                return 4;
            default:
                break;
        }
        // The slot index counts from the left edge of the strip, so the scroll position is added:
        // slot 2 with first at 3 is entry 5.
        aObject* object = objects.Get(first + spot->GetParam1());
        if (!object) return 1;
        // The event below reports both the new and the former id, so the old one is saved before
        // clicked changes.
        const int previous = clicked;
        clicked = object->id;
        if (!Lookup(object->id)) return 1;
        // The image that follows the pointer shows the held object's icon.
        aObjectHandler* oh = Objects();
        aObject* held = oh ? oh->GetObjectPtr(kHeldImageObject) : nullptr;
        aPresentation* pres = held ? held->GetPresentation(0) : nullptr;
        aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
        // The cast is valid only for an image visual, hence the type test.
        if (visual && visual->GetType() == kVisualImage)
            static_cast<aVisualObjectImage*>(visual)->SetImage(IconFileName(*object, nullptr).c_str());
        if (game) {
            if (!game->LocIsAct(kHeldPage)) game->LocSetAct(kHeldPage, 0);
            game->BagClose();
        }
        // Raised last, after the held image, the page and the bag have been dealt with.
        if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr)
            events->Trigger(kCauseBag, clicked, previous, 0, 0);
        return 1;
    }
    return 0;
}

// Draws nothing itself: it leaves the want flags and hovered for the next Render, which uses them
// once and resets them, so a highlight lasts only while this is called again before each Render.
// The answer is 1 or 2 for the arrows, 3 for a slot and 0 otherwise, the journal and map included.
int aList::OnHover(int x, int y) {
    aGame* game = aCurrentGame();
    // The plain pointer is set first and a slot replaces it below, so leaving a slot restores it.
    if (game) game->CurSet(kPointerCursor);
    int result = 0;
    for (int i = 0; i < hotSpots.GetTop(); ++i) {
        aHotSpot2D* spot = hotSpots.Get(i);
        if (!spot->ClickOn(x, y)) continue;
        switch (spot->GetParam2()) {
            case kLeftArrow: wantLeft = true, result = 1; break;
            case kRightArrow: wantRight = true, result = 2; break;
            case kJournal: wantJournal = true; break;
            case kMap: wantMap = true; break;
            case kSlot:
                if (game) game->CurSet(kSlotCursor);
                hovered = spot->GetParam1() + first;
                result = 3;
                break;
            default: break;
        }
        break;
    }
    // No slot is under the pointer, so the name that Render may have shown earlier is emptied and
    // hidden.
    if (hovered == -1 && game) {
        game->ObjPreSetTxt(kNameLabelObject, 0, 0, "");
        game->ObjPreHid(kNameLabelObject, 0);
    }
    return result;
}

void aList::Render(CeKGLDevice* context) {
    if (aHotSpot2D* left = hotSpots.Get(0)) first > 0 ? left->Enable() : left->Disable();
    // With 10 objects and a slotCount of 7 the right arrow works while first is 0 to 2; at 3 the
    // last object is already in view.
    if (aHotSpot2D* right = hotSpots.Get(1)) first + slotCount < count ? right->Enable() : right->Disable();
    struct Highlight {
        bool* want;
        aVisualObjectImage* image;
    };
    for (const Highlight& h : {Highlight{&wantJournal, journalHighlight.get()}, Highlight{&wantMap, mapHighlight.get()},
                               Highlight{&wantLeft, leftHighlight.get()}, Highlight{&wantRight, rightHighlight.get()}}) {
        if (!*h.want) continue;
        if (h.image) h.image->Render(context);
        *h.want = false;
    }
    // The strip ends at the last slot or the last object, whichever comes first: first 2, 7 slots
    // and 5 objects give end 5 and three visible entries.
    const int end = first + slotCount < count ? first + slotCount : count;
    aGame* game = aCurrentGame();
    for (int j = first; j < end; ++j) {
        const int k = j - first;
        if (aVisualObjectImage* icon = icons.Get(j)) {
            // Positions are set anew on each draw because the slot of an entry changes with
            // scrolling; the icon starts 20 pixels left of the slot's middle.
            icon->x = baseX + stripX + k * slotWidth + slotWidth / 2 - 20, icon->y = baseY + stripY;
            icon->fixedSize = 1;
            icon->Render(context);
        }
        const aObject* object = objects.Get(j);
        if (j == hovered && object && object->name.Length() > 0 && game) {
            game->ObjPreSetTxt(kNameLabelObject, 0, 0, object->name.Text());
            game->ObjPreSho(kNameLabelObject, 0);
        }
    }
    hovered = -1;
    const int visible = end - first;
    // Slots without an object are switched off, so neither a click nor the pointer can pick an
    // entry past the end.
    for (int k = 0; k < slotCount; ++k)
        if (aHotSpot2D* slot = hotSpots.Get(4 + k)) k < visible ? slot->Enable() : slot->Disable();
}

// Only the icons' contents are freed. The entries stay in the list, so they still line up with the
// objects.
void aList::FreeIcons() {
    for (int i = 0; i < icons.GetTop(); ++i)
        if (aVisualObjectImage* icon = icons.Get(i)) icon->Free();
}

bool aList::LoadSave(aFileIo* file, int mode, int) {
    if (!file) {
        aErr::Log(0, "aList::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == kModeRead) {
        // The strip is emptied before anything is read, so a read that fails midway leaves only
        // the entries added so far.
        RemoveAll();
        int32_t n = 0;
        if (!aReadInts(file, &n, 1) || n < 0 || n > kMaxSavedCount) return false;
        for (int i = 0; i < n; ++i) {
            int32_t id = 0;
            if (!aReadInts(file, &id, 1)) {
                aErr::Log(0, "aList::LoadSave -> Reading error");
                return false;
            }
            // add looks the object up, so the handler must already know it; an id it does not know
            // is skipped and the strip ends up shorter than n.
            add(id);
        }
        int32_t held = 0;
        if (!aReadInts(file, &held, 1)) {
            aErr::Log(0, "aList::LoadSave -> Reading error ObjCli -> ");
            return false;
        }
        clicked = held;
        return true;
    }
    int32_t n = objects.GetTop();
    if (!aWriteInts(file, &n, 1)) {
        aErr::Log(0, "aList::LoadSave -> Writing error Haw Many ");
        return false;
    }
    // Written from the back because add inserts at the front: a strip C, B, A is saved as A, B, C,
    // and adding those in turn gives C, B, A again.
    for (int i = n - 1; i >= 0; --i) {
        int32_t id = objects.Get(i)->id;
        if (!aWriteInts(file, &id, 1)) {
            aErr::Log(0, "aList::LoadSave -> Writing error");
            return false;
        }
    }
    // The id of the last clicked object closes the record, after the entries, which is where the
    // reading side expects it.
    int32_t held = clicked;
    if (!aWriteInts(file, &held, 1)) {
        aErr::Log(0, "aList::LoadSave -> Writing error ObjCli ");
        return false;
    }
    return true;
}
