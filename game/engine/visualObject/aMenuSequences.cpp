// Special contents of the menu sequences: the inventory from the bag, the game menu's switches,
// the save-slot dates and the menu ring.
#include "game/engine/visualObject/aMenuSequences.h"

#include <cstdio>
#include <ctime>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/control/aList.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/script/aGameDef.h"
#include "platform/kernel/file.h"

namespace {

// Next walks this array by position, so the order here is the order in which Right visits the
// menus; Left visits them in reverse and both ends wrap round.
constexpr int kRing[] = {aMenuSequences::kGameMenu, aMenuSequences::kTelephone, aMenuSequences::kInventory,
                         aMenuSequences::kTopics};
// Combine puts the chosen object's icon on the first visual of this object's first presentation.
constexpr int kHeldImageObject = 5017;
constexpr int kHeldPage = 9003;
constexpr int kIconX = 89, kIconY = 274;
constexpr int kIconImage = 5;  // the sixth image of a slot

// The four preference ids form two pairs, and each pair gets opposite values, so one of
// 100403/100404 and one of 100405/100406 is switched on. Without an application both preferences
// count as off, which selects 100404 and 100406 and passes 0 for 1001 and 1002.
void GameMenuSwitches(aVisualObjectSeduction& s) {
    const int* prefs = gApplication ? gApplication->GetConfig().preferences.words : nullptr;
    const bool option = prefs && prefs[3] != 0;
    const bool subtitles = prefs && prefs[2] != 0;
    s.ChoiceSetIdActive(option ? 1 : 0, aMenuSequences::kGameMenu, 100403);
    s.ChoiceSetIdActive(option ? 0 : 1, aMenuSequences::kGameMenu, 100404);
    s.ChoiceSetIdActive(subtitles ? 1 : 0, aMenuSequences::kGameMenu, 100405);
    s.ChoiceSetIdActive(subtitles ? 0 : 1, aMenuSequences::kGameMenu, 100406);
    const int saves = gApplication && gApplication->GetZoneFlag() ? 1 : 0;
    s.ChoiceSetIdActive(saves, aMenuSequences::kGameMenu, 1001);
    s.ChoiceSetIdActive(saves, aMenuSequences::kGameMenu, 1002);
}

}  // namespace

aMenuSequences& aGameMenus() {
    static aMenuSequences menus;
    return menus;
}

// An id outside the ring comes back unchanged, and a direction of 0 counts as right. Going left
// from 1300 without the telephone lands on 1200, skips it and returns 1000.
int aMenuSequences::Next(int current, int direction, bool telephone) {
    int at = -1;
    for (int i = 0; i < 4; ++i)
        if (kRing[i] == current) at = i;
    if (at < 0) return current;
    // Three steps forward in a ring of four equal one step back, which keeps the index from going
    // negative before the remainder is taken.
    const int step = direction < 0 ? 3 : 1;
    // The step comes before the test, so the current menu is left even when it is an allowed one.
    // Just one entry can be skipped, so the loop ends after two rounds at the latest.
    do at = (at + step) % 4;
    while (kRing[at] == kTelephone && !telephone);
    return kRing[at];
}

// Each failure on the way (no file, not a regular file, no local time, a date too long for the
// buffer) falls back to the plain text, so a slot without a save still has its label.
std::string aMenuSequences::SlotLabel(int choice, const std::string& text) {
    if (choice <= 0) return text;
    char path[64];
    std::snprintf(path, sizeof path, "data//save//save%d.vsv", choice);
    StatWin st;
    if (stat_win(path, &st) != 0 || !(st.mode & STATWIN_IFREG)) return text;
    const std::time_t when = std::time_t(st.modifyTime);
    std::tm local{};
    if (!localtime_r(&when, &local)) return text;
    char date[128];
    // A result of 0 means the date did not fit and the buffer's contents are unspecified, so it
    // must not be appended. The "%c" format follows the current C locale.
    if (std::strftime(date, sizeof date, "%c", &local) == 0) return text;
    return text + " " + date;
}

std::string aMenuSequences::SlotText(int choice, const std::string& text) { return SlotLabel(choice, text); }

// For the inventory this rebuilds the table that Decorate reads later. The table holds positions
// in the bag and not object ids, so it must be built again when the bag's contents change.
void aMenuSequences::Reset(aVisualObjectSeduction& s, int sequenceId) {
    if (sequenceId == kGameMenu) {
        GameMenuSwitches(s);
        return;
    }
    if (sequenceId != kInventory) return;
    aGame* game = aCurrentGame();
    aDynArray<aObject>* entries = game ? game->BagGetObjArr() : nullptr;
    aSeductionObject* seq = s.FindSequence(kInventory);
    if (!entries || !seq) return;
    table.assign(seq->nodes.size(), {});
    for (size_t i = 0; i < seq->nodes.size(); ++i) {
        aSeductionNode& node = seq->nodes[i];
        // Starts every choice at -1, the mark by which Decorate knows that there is no bag entry
        // to draw.
        table[i].assign(node.choices.size(), -1);
        bool found = false;
        for (size_t j = 0; j < node.choices.size(); ++j) {
            aSeductionChoice& c = node.choices[j];
            // Cleared before the search, so that a choice whose object has left the bag does not
            // stay active from an earlier opening.
            c.active = 0;
            // A choice with target 17 matches the bag entry with id 5017. The search runs to the
            // end of the bag, so with duplicate ids the last entry is the one recorded.
            for (int k = 0; k < entries->GetTop(); ++k)
                if (entries->Get(k)->id == c.target + kObjectBase) {
                    table[i][j] = k;
                    c.active = 1;
                    found = true;
                }
        }
        // A category is offered only when the bag holds one of its objects.
        if (node.nodeId > kInventory && found) {
            // Category nodes are numbered from 1301, so node 1301 gives index 0 and node 1304
            // gives index 3.
            s.ChoiceSetValue(1, kInventory, kInventory, node.nodeId - 1301);
            s.ChoiceSetValue(0, kInventory, node.nodeId, 0);
        }
    }
}

// nodeIndex is a position in the sequence's node list, not a node id. The check against the table
// also covers a call before Reset has filled it.
void aMenuSequences::Decorate(aVisualObjectSeduction& s, int nodeIndex, int choice) {
    if (nodeIndex < 0 || size_t(nodeIndex) >= table.size() || choice < 0 ||
        size_t(choice) >= table[size_t(nodeIndex)].size())
        return;
    const int b = table[size_t(nodeIndex)][size_t(choice)];
    aGame* game = aCurrentGame();
    aDynArray<aObject>* entries = game ? game->BagGetObjArr() : nullptr;
    aDynArray<aVisualObjectImage>* icons = game ? game->BagGetVisObjArr() : nullptr;
    aSeductionMode* mode = s.CurrentMode();
    if (b < 0 || !entries || !icons || !mode) return;
    // The mode's index in the display is also its index in modeVisuals, and slots match by
    // position in both, so both sizes are checked before either is used.
    const int mi = s.display.FindModeIndex(mode->id);
    if (mi < 0 || size_t(mi) >= s.modeVisuals.size() || size_t(choice) >= mode->slots.size() ||
        size_t(choice) >= s.modeVisuals[size_t(mi)].slots.size())
        return;
    aSeductionSlot& slot = mode->slots[size_t(choice)];
    slot.inventoryMark = entries->Get(b) ? entries->Get(b)->type : 0;
    const aVisualObjectImage* icon = icons->Get(b);
    if (!icon) return;
    // The slot draws a copy of the bag entry's icon: the bag keeps its own.
    auto copy = std::make_unique<aVisualObjectImage>();
    if (!copy->Init(0, icon->GetNameText(), icon->zone, icon->rootKind, icon->loadFrom, icon->flags, 0)) return;
    copy->x = kIconX, copy->y = kIconY, copy->fixedSize = 1;
    // The slot's description and its visual both receive the position, so the two agree on where
    // the icon stands.
    slot.images[kIconImage].made = true;
    slot.images[kIconImage].x = kIconX, slot.images[kIconImage].y = kIconY;
    s.modeVisuals[size_t(mi)].slots[size_t(choice)].images[kIconImage] = std::move(copy);
}

// The held object goes with the chosen one: the pointer shows the chosen object's "A" icon, the
// menu closes and the story hears both (the chosen object, and the one held before).
bool aMenuSequences::Combine(aVisualObjectSeduction& s, int target) {
    aGame* game = aCurrentGame();
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    if (!game || !oh) return false;
    const int chosen = target + kObjectBase;
    // Read before the bag is given the chosen object, because the event below has to report the
    // one held until now.
    const int held = game->BagGetObj();
    game->BagSetObjCli(chosen);
    aObject* object = oh->GetObjectPtr(chosen);
    if (!object) object = oh->GetObjectPtrTrash(chosen);
    if (!object) return false;
    const std::string image =
        std::string(object->GetIconName()) + "A." + aGame::GetImageTypeExtension(object->iconImageType);
    aObject* pointer = oh->GetObjectPtr(kHeldImageObject);
    aPresentation* pres = pointer ? pointer->GetPresentation(0) : nullptr;
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    // The type test is what makes the static cast valid; a visual of another kind keeps its
    // picture.
    if (visual && visual->GetType() == kVisualImage) static_cast<aVisualObjectImage*>(visual)->SetImage(image.c_str());
    if (!game->LocIsAct(kHeldPage)) game->LocSetAct(kHeldPage, 0);
    game->BagClose();
    if (aEventHandler* events = gApplication->GetEventHandler()) events->Trigger(kCauseBag, chosen, held, 0, 0);
    s.Kill();
    return true;
}

void aMenuSequences::Switch(aVisualObjectSeduction& s, int direction) {
    // Taken before Kill, so the place in the ring does not depend on what Kill leaves in
    // sequenceId.
    const int current = s.sequenceId;
    if (!aVisualObjectSeduction::IsMenu(current)) return;
    s.Kill();
    // A menu with nothing to offer (the inventory of an empty bag) ends as it starts: the one
    // after it opens instead, so that going round never closes the menus.
    int next = current;
    // Four tries are enough for a full circle: going right from 1000 with the telephone allowed
    // they are 1200, 1300, 1400 and 1000 again. The loop stops at the first menu that stays
    // active.
    for (int tries = 0; tries < 4 && s.GetActive() == 0; ++tries) {
        next = Next(next, direction, PhoneAllowedHere());
        s.Start(next, true);
    }
}
