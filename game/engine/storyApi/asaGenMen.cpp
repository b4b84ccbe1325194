// Story interface: entering and leaving the option menu, and the inventory bag. The option menu
// is the system space 22: entering it stops the world, writes a partial snapshot, remembers and
// switches off the active locations and makes 22 the active space directly; leaving it undoes
// all of it in reverse. The bag is visual 0 of presentation 0 of object 5016; its strip holds
// the carried and the held objects.
#include <string>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aList.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aMenuSequences.h"
#include "game/engine/visualObject/aVisualObjectBag.h"
#include "game/engine/visualObject/aVisualObjectWidget.h"

namespace asa {
namespace {

constexpr int kSystemSpace = 22;
constexpr const char* kSnapshotSlot = "curSavTimer";
constexpr int kInventoryPage = 9002;
constexpr int kHeldPage = 9003;
constexpr int kPickUpSound = 244;
constexpr int kInventorySequence = 1300;
constexpr int kMenuSequences[] = {1000, 1200, 1300, 1400};
constexpr int kPutInWait = 100;

// The menu's remembered state: the locations active at entry, in their order, and the space.
struct MenuMemory {
    std::vector<int> locations;
    int space = 0;
    bool entered = false;
};
MenuMemory& Memory() {
    static MenuMemory memory;
    return memory;
}

aObjectHandler* Objects() { return gApplication ? gApplication->GetObjectHandler() : nullptr; }

// The bag visual (visual 0 of presentation 0 of object 5016) when it is one; else null after
// the report of a missing visual or of another type.
aVisualObjectBag* Bag(const char* missing, const char* notBag) {
    aObjectHandler* oh = Objects();
    aObject* holder = oh ? oh->GetObjectPtr(kBagObject) : nullptr;
    aPresentation* pres = holder ? holder->GetPresentation(0) : nullptr;
    aVisualObject* v = pres ? pres->GetVisual(0) : nullptr;
    if (!v) {
        if (missing) aErr::Log(0, missing);
        return nullptr;
    }
    if (v->GetType() != kVisualBag) {
        if (notBag) aErr::Log(0, notBag);
        return nullptr;
    }
    return static_cast<aVisualObjectBag*>(v);
}

aList* Strip(const char* missing, const char* notBag, bool& found) {
    aVisualObjectBag* bag = Bag(missing, notBag);
    found = bag != nullptr;
    return bag ? bag->GetList() : nullptr;
}

// What the object handler asks of the bag while it tears a space down: the strip is found
// again at every call, so nothing here outlives the bag.
class BagLink : public aBagLink {
public:
    bool IsIn(int objectId) override {
        bool found;
        aList* strip = Strip(nullptr, nullptr, found);
        return strip && strip->IsIn(objectId);
    }
    void Remove(int objectId) override {
        bool found;
        if (aList* strip = Strip(nullptr, nullptr, found)) strip->Remove(objectId);
    }
    // Back into the bag without the pick-up sound, the wait or the inventory sequence.
    void AddSilently(int objectId) override {
        bool found;
        if (aList* strip = Strip(nullptr, nullptr, found)) strip->add(objectId);
    }
};
BagLink gBagLink;

// The menu sequences fill and steer themselves from the start of the program on.
const bool gMenusInstalled = (aVisualObjectSeduction::menus = &aGameMenus(), true);

// Adds a visual of the type to the object's presentation with the reports of `name`; the new
// visual, or null. The widget's reports end in an arrow before the object id, the menu's and
// the bag's do not.
aVisualObject* AddTo(const char* name, int objectId, int presentation, int layer, int first, int last, int type) {
    const std::string op = std::string("aStoryApi::") + name;
    const bool arrow = type == kVisualWidget;
    aObjectHandler* oh = Objects();
    aObject* object = oh ? oh->GetObjectPtr(objectId) : nullptr;
    if (!object) {
        aErr::Log1(0, (op + " -> Object with that ID does not exsist -> ").c_str(), objectId);
        return nullptr;
    }
    if (!object->AddVisual(presentation, layer, first, last, type)) {
        aErr::Log1(0, (op + (arrow ? " -> AddVisaul FAILED -> " : " -> AddVisaul FAILED ")).c_str(), objectId);
        return nullptr;
    }
    aPresentation* pres = object->GetPresentation(presentation);
    if (!pres) {
        aErr::Log1(0, (op + (arrow ? " -> pp = NULL -> " : " -> pp = NULL")).c_str(), objectId);
        return nullptr;
    }
    aVisualObject* v = pres->GetVisual(pres->GetVisualCount() - 1);
    if (!v) aErr::Log1(0, (op + (arrow ? " -> vp == NULL -> " : " -> vp == NULL")).c_str(), objectId);
    return v;
}

}  // namespace

// ---- the option menu ----

bool GenMenEnt(int flag) {
    if (!gApplication || gApplication->IsCursorHold2()) return true;
    gApplication->PauseWorld();
    const bool saved = gApplication->LoadSavePartial(kSnapshotSlot, 2);
    if (saved && flag) {
        gApplication->CursorHold2On();
        MenuMemory& memory = Memory();
        memory.locations.clear();
        if (aLocationHandler* lh = gApplication->GetLocationHandler())
            while (lh->GetActiveCount() > 0) {
                const int id = lh->GetActiveByIndex(0)->id;
                memory.locations.push_back(id);
                lh->SetInActive(id, 0);
            }
        aGame* game = aCurrentGame();
        memory.space = game ? game->GetSpace() : 0;
        memory.entered = true;
        if (game) game->SetZone(kSystemSpace);
    } else if (!saved) {
        // The menu is not entered: the game goes on where it stands.
        gApplication->ResumeWorld();
    }
    return true;
}

// Leaving a menu that was never entered changes nothing: there is no snapshot of this entry to
// go back to.
bool GenMenExi() {
    MenuMemory& memory = Memory();
    if (!gApplication || !memory.entered) return true;
    memory.entered = false;
    if (aGame* game = aCurrentGame()) game->SetZone(memory.space);
    aLocationHandler* lh = gApplication->GetLocationHandler();
    if (lh)
        for (int id : memory.locations) lh->SetActive(id, 0);
    memory.locations.clear();
    gApplication->CursorHold2Off();
    gApplication->LoadSavePartial(kSnapshotSlot, 1);
    gApplication->ResumeWorld();
    if (lh) lh->redrawAll = lh->backgroundRedraw = lh->depthRebuild = 1;
    return true;
}

bool ObjPreAddGme(int objectId, int presentation, int layer, int first, int last) {
    return AddTo("ObjPreAddGme", objectId, presentation, layer, first, last, kVisualGenericMenu) != nullptr;
}

bool ObjPreAddWid(int objectId, int presentation, int widgetId, int layer, int first, int last) {
    aVisualObject* v = AddTo("ObjPreAddWid", objectId, presentation, layer, first, last, kVisualWidget);
    if (v) v->id = widgetId;
    return v != nullptr;
}

// ---- the bag ----

bool ObjPreAddBag(int objectId, int presentation, int layer, int first, int last) {
    aVisualObject* v = AddTo("ObjPreAddBag", objectId, presentation, layer, first, last, kVisualBag);
    if (v)
        if (aObjectHandler* oh = Objects()) oh->bag = &gBagLink;
    return v != nullptr;
}

int BagClose() {
    if (!gApplication) return 1;
    gApplication->CursorHold1Off();
    if (aGame* game = aCurrentGame()) game->LocSetDeAct(kInventoryPage);
    if (aLocationHandler* lh = gApplication->GetLocationHandler()) lh->keyFocusLocation = lh->mouseFocusLocation = -1;
    return 1;
}

bool BagAdd(int objectId, int flag) {
    if (objectId == 0) {
        aErr::Log(0, "aStoryApi::BagAdd -> Wring ID -> Can not be zero");
        return false;
    }
    aObjectHandler* oh = Objects();
    const bool known = oh && (oh->GetObjectPtr(objectId) || oh->GetObjectPtrTrash(objectId));
    aVisualObjectBag* bag = known ? Bag("aStoryApi::BagAdd -> Object ID des not  exist ->",
                                        "aStoryApi::BagAdd ->  Not Bag Type ->")
                                  : nullptr;
    if (!known) aErr::Log(0, "aStoryApi::BagAdd -> Object ID des not  exist ->");
    if (!bag) return false;
    aList* strip = bag->GetList();
    if (!strip) return true;
    aGame* game = aCurrentGame();
    if (strip->IsIn(objectId))
        flag = 0;
    else if (game)
        game->SouPlaImm(kPickUpSound, 1);
    strip->add(objectId);
    if (flag != 1 || !game) return true;
    game->Wait(kPutInWait);
    if (const int running = game->SedGetAct(); running > 0) {
        if (running != kInventorySequence) return true;
        game->SedSto();
    }
    game->SedSta(kInventorySequence, objectId);
    return true;
}

bool BagRem(int objectId) {
    if (objectId == 0) {
        aErr::Log(0, "aStoryApi::BagRem -> Wring ID -> Can not be zero");
        return false;
    }
    aObjectHandler* oh = Objects();
    const bool known = oh && (oh->GetObjectPtr(objectId) || oh->GetObjectPtrTrash(objectId));
    aVisualObjectBag* bag = known ? Bag("aStoryApi::BagRem -> Object ID des not  exist ->",
                                        "aStoryApi::BagRem ->  Not Bag Type ->")
                                  : nullptr;
    if (!known) aErr::Log(0, "aStoryApi::BagRem -> Object ID des not  exist ->");
    if (!bag) return false;
    if (aList* strip = bag->GetList()) {
        aGame* game = aCurrentGame();
        const int running = game ? game->SedGetAct() : 0;
        for (int menu : kMenuSequences)
            if (running == menu) game->SedSto();
        strip->Remove(objectId);
    }
    return true;
}

bool BagRemAll() {
    bool found;
    aList* strip = Strip("aStoryApi::BagRemAll -> vo == NULL", "aStoryApi::BagRemAll ->  Not Bag Type ->", found);
    if (strip) strip->RemoveAll();
    return found;
}

bool BagIsIn(int objectId) {
    bool found;
    aList* strip =
        Strip("aStoryApi::BagIsIn -> Object ID des not  exist ->", "aStoryApi::BagIsIn ->  Not Bag Type ->", found);
    return strip && strip->IsIn(objectId);
}

bool BagIsInSedSta(int objectId) {
    bool found;
    aList* strip = Strip(nullptr, nullptr, found);
    if (!strip || !strip->IsIn(objectId)) return false;
    if (aGame* game = aCurrentGame()) {
        game->SedSto();
        game->SedSta(kInventorySequence, objectId);
    }
    return true;
}

bool ObjIsTakFroBag() {
    bool found;
    aList* strip =
        Strip("aStoryApi::ObjIsTakFroBag -> vo == NULL", "aStoryApi::ObjIsTakFroBag ->  Not Bag Type ->", found);
    return strip && strip->clicked != 0;
}

int BagGetObj() {
    bool found;
    aList* strip = Strip("aStoryApi::BagGetObj -> vo == NULL", "aStoryApi::BagGetObj ->  Not Bag Type ->", found);
    return strip ? strip->clicked : 0;
}

bool BagResObj() {
    bool found;
    aList* strip = Strip("aStoryApi::BagResObj -> vo == NULL", "aStoryApi::BagResObj ->  Not Bag Type ->", found);
    if (!found) return false;
    if (strip) {
        strip->clicked = 0;
        if (aGame* game = aCurrentGame()) game->LocSetDeAct(kHeldPage);
    }
    return true;
}

bool BagSetObjCli(int objectId) {
    bool found;
    aList* strip =
        Strip("aStoryApi::BagSetObjCli -> vo == NULL", "aStoryApi::BagSetObjCli ->  Not Bag Type ->", found);
    if (strip) strip->SetObjectClicked(objectId);
    return found;
}

aDynArray<aObject>* BagGetObjArr() {
    bool found;
    aList* strip =
        Strip("aStoryApi::BagGetObjArr -> vo == NULL", "aStoryApi::BagGetObjArr ->  Not Bag Type ->", found);
    return strip ? &strip->objects : nullptr;
}

aDynArray<aVisualObjectImage>* BagGetVisObjArr() {
    bool found;
    aList* strip =
        Strip("aStoryApi::BagGetVisObjArr -> vo == NULL", "aStoryApi::BagGetVisObjArr ->  Not Bag Type ->", found);
    return strip ? &strip->icons : nullptr;
}

}  // namespace asa
