// Translation of input events in the active locations: the handler picks the location (the
// top-most active one under the pointer, or the focus location), the location offers the event
// to its visuals from the top-most down and then to its accessibility areas, and a hit calls the
// active space's callback of the event's cause, then, unless that answered "handled", the
// global space's.
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aDraCnt.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aRtaHandler.h"
#include "platform/kernel/time.h"

namespace {
constexpr int kKeyEscape = 27;
constexpr int kKeyPressed = 2;
constexpr uint32_t kEscapeInterval = 200;
// Tick of the last Escape event that got past the interval test, whether a press or a release.
uint32_t gLastEscape = 0;

bool IsMouseCause(int cause) {
    switch (cause) {
        case kInputLeftUp: case kInputLeftDown: case kInputMouseFree: case kInputLeftHeld:
        case kInputAccepted: case kInputRightDown: case kInputRightHeld:
            return true;
        default:
            return false;
    }
}

int VisualAnswer(aVisualObject* v, aEvent* e) {
    switch (e->cause) {
        case kInputLeftUp: return v->OnMouseLeftUp(e);
        case kInputLeftDown: return v->OnMouseLeftDown(e);
        case kInputLeftHeld: return v->OnMouseLeftDrag(e);
        case kInputAccepted: return v->OnMouseRightUp(e);
        case kInputRightDown: return v->OnMouseRightDown(e);
        case kInputRightHeld: return v->OnMouseRightDrag(e);
        case kInputMouseFree: return v->OnMouseMove(e);
        case kInputKey: return v->OnKeyPress(e);
        case kCauseLocationInput: return v->OnLocationEvent(e);
        default: return 0;
    }
}

aDraCnt* Drag() { return gApplication ? gApplication->GetDragHandler() : nullptr; }
}  // namespace

// ---- handler ---------------------------------------------------------------------------------

int aLocationHandler::Translate(aEvent* e) {
    if (!e) return 1;
    if (IsMouseCause(e->cause)) {
        if (!inputEnabled) return 1;
        for (int i = active.GetTop() - 1; i >= 0; --i) {
            aLocation* l = active.Get(i);
            if (!l->hotSpot || !l->hotSpot->ClickOn(e->p1, e->p2)) continue;
            // Without a focus location, a location that takes no input or answers
            // kLocationNotTaken lets the one beneath it try. Any other answer ends the walk.
            if (mouseFocusLocation == -1) {
                if (!l->takesInput) continue;
                const int answer = l->Translate(e);
                if (answer != kLocationNotTaken) return answer;
            } else if (l->id == mouseFocusLocation) {
                // The focus location still has to lie under the pointer, and its answer is final,
                // even when it is kLocationNotTaken.
                if (l->takesInput) return l->Translate(e);
            }
        }
        return 1;
    }
    if (e->cause == kCauseLocationInput) {
        // Offered to the whole active list whatever inputEnabled says, and one location's answer
        // does not stop the next.
        for (int i = active.GetTop() - 1; i >= 0; --i) active.Get(i)->Translate(e);
        return 1;
    }
    if (e->cause != kInputKey) return 1;
    // Escape is dealt with before the inputEnabled test, so it can still skip while input is
    // switched off; afterwards it goes on as an ordinary key.
    if (e->p3 == kKeyEscape) {
        const uint32_t now = GetTickCount();
        // A dropped Escape does not move gLastEscape. With the last one at 1000, an event at 1150
        // is dropped, and one at 1210 passes and restarts the interval. The unsigned difference
        // stays right when the tick count wraps to 0.
        if (now - gLastEscape < kEscapeInterval) return 1;
        if (e->p5 == kKeyPressed) {
            if (aGame* game = aCurrentGame()) game->SouStoKin(5, 4098);
            if (aRtaHandler* rta = gApplication ? gApplication->GetRtaHandler() : nullptr) rta->SkipSoft();
        }
        gLastEscape = now;
    }
    if (!inputEnabled) return 1;
    if (keyFocusLocation == -1) {
        aLocation* top = nullptr;
        for (int i = active.GetTop() - 1; i >= 0 && !top; --i)
            if (active.Get(i)->takesInput) top = active.Get(i);
        if (!top) return 1;
        // Just the top-most location that takes input is considered: if the pointer is outside it,
        // no lower one gets the key.
        if (keysNeedPointer && (!top->hotSpot || !top->hotSpot->ClickOn(e->p1, e->p2))) return 1;
        return top->Translate(e);
    }
    for (int i = active.GetTop() - 1; i >= 0; --i) {
        aLocation* l = active.Get(i);
        if (l->id != keyFocusLocation) continue;
        if (keysNeedPointer && (!l->hotSpot || !l->hotSpot->ClickOn(e->p1, e->p2))) continue;
        if (l->takesInput) return l->Translate(e);
    }
    return 1;
}

// ---- location --------------------------------------------------------------------------------

int aLocation::AskVisuals(aEvent* e) {
    for (auto& list : lists)
        for (int i = list.GetTop() - 1; i >= 0; --i)
            if (aVisualObject* v = list.Get(i))
                if (const int answer = VisualAnswer(v, e)) return answer;
    return 0;
}

aAccesibility* aLocation::SearchAreas(int cause, int lx, int ly) {
    for (int i = accesibilities.GetTop() - 1; i >= 0; --i) {
        aAccesibility* a = accesibilities.Get(i);
        // An area under the pointer whose mask lacks the cause is passed over, so one beneath it
        // can still answer.
        if (a->ClickOn(lx, ly) && (a->GetEventMask() & cause)) return a;
    }
    return nullptr;
}

// phase matters to drags alone: 1 when the drag starts, 3 while it moves, 2 when it ends. Without
// an accessibility the callbacks get a null object and a null area.
int aLocation::CallZone(int cause, aAccesibility* a, aEvent* e, int phase) {
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    if (!zh) return 0;
    void* object = a ? a->object : nullptr;
    auto call = [&](aZone* z) {
        switch (cause) {
            case kInputLeftUp: return z->GameMouseLeftUp(object, a, this, *e);
            case kInputLeftDown: return z->GameMouseLeftDown(object, a, this, *e);
            case kInputMouseFree: return z->GameMouseLeftMove(object, a, this, *e);
            case kInputAccepted: return z->GameMouseRightUp(object, a, this, *e);
            case kInputRightDown: return z->GameMouseRightDown(object, a, this, *e);
            case kInputLeftHeld: return z->GameMouseLeftDrag(object, a, phase, this, *e);
            case kInputKey: return z->GameKeyPress(object, a, this, *e);
            default: return 0;
        }
    };
    int answer = 0;
    if (aZone* z = zh->GetActiveZone()) answer = call(z);
    // The global space's answer replaces the active one's, even if it is 0.
    if (answer != kEventHandled)
        if (aZone* global = zh->GetZonePtr(kGlobalZoneId)) answer = call(global);
    return answer;
}

int aLocation::Translate(aEvent* e) {
    if (!active || !input) return 1;
    // Areas are tested in coordinates relative to the location's hot spot: a pointer at 300, 200
    // over a hot spot at 100, 50 gives 200, 150. The event itself keeps the original coordinates,
    // and those are what visuals and callbacks receive.
    const int lx = e->p1 - (hotSpot ? hotSpot->left : 0);
    const int ly = e->p2 - (hotSpot ? hotSpot->top : 0);
    aDraCnt* drag = Drag();
    switch (e->cause) {
        case kInputLeftUp: {
            if (const int answer = AskVisuals(e)) return answer;
            if (drag && drag->IsDragging()) {
                // The end of the drag is reported before Stop, so the callback can still ask the
                // drag handler what was dragged. The same release then goes on as a click to the
                // area under the pointer, which is looked up after the callback has run.
                aObject* o = drag->GetObject();
                aAccesibility* a = o ? o->GetAccesibility(drag->GetAccesibilityIndex()) : nullptr;
                CallZone(kInputLeftHeld, a, e, 2);
                drag->Stop();
            }
            aAccesibility* a = SearchAreas(kInputLeftUp, lx, ly);
            return a ? CallZone(kInputLeftUp, a, e) : kLocationNotTaken;
        }
        case kInputLeftDown: {
            if (const int answer = AskVisuals(e)) return answer;
            // Unlike SearchAreas, this takes the top-most area under the pointer whatever its
            // mask, so an area that wants no presses shields those beneath it and the result is 0.
            aAccesibility* hit = nullptr;
            for (int i = accesibilities.GetTop() - 1; i >= 0 && !hit; --i)
                if (accesibilities.Get(i)->ClickOn(lx, ly)) hit = accesibilities.Get(i);
            if (!hit) return kLocationNotTaken;
            int result = 0;
            if (hit->GetEventMask() & kInputLeftDown) result = CallZone(kInputLeftDown, hit, e);
            // An area with both bits gets two calls, the press and then the start of the drag, and
            // the second answer is the one returned.
            if ((hit->GetEventMask() & kInputLeftHeld) && drag) {
                aHotSpot2D* spot = hit->hotSpot.get();
                drag->Start(lx, ly, hit->object ? hit->object->id : 0, hit->index, spot, spot ? spot->param2 : 0, id,
                            puzzle);
                result = CallZone(kInputLeftHeld, hit, e, 1);
            }
            return result;
        }
        case kInputMouseFree: {
            if (const int answer = AskVisuals(e)) return answer;
            aAccesibility* a = SearchAreas(kInputMouseFree, lx, ly);
            if (!a) return kLocationNotTaken;
            if (a->hotSpot && a->hotSpot->cursor != 0)
                if (aGame* game = aCurrentGame()) game->CurSet(a->hotSpot->cursor);
            return CallZone(kInputMouseFree, a, e);
        }
        case kInputLeftHeld: {
            if (const int answer = AskVisuals(e)) return answer;
            if (!drag || !drag->IsDragging()) return kLocationNotTaken;
            // The position is updated before the callback runs. The callback is given the dragged
            // accessibility, not the area now under the pointer.
            drag->Move(lx, ly);
            aObject* o = drag->GetObject();
            return CallZone(kInputLeftHeld, o ? o->GetAccesibility(drag->GetAccesibilityIndex()) : nullptr, e, 3);
        }
        case kInputAccepted:
        case kInputRightDown: {
            if (const int answer = AskVisuals(e)) return answer;
            aAccesibility* a = SearchAreas(e->cause, lx, ly);
            return a ? CallZone(e->cause, a, e) : kLocationNotTaken;
        }
        case kInputRightHeld:
        case kCauseLocationInput: {
            if (const int answer = AskVisuals(e)) return answer;
            return kLocationNotTaken;
        }
        case kInputKey:
            return TranslateKey(e, lx, ly);
        default:
            aErr::Log(0, "aLocation::Translate -> Event WRONG VALUE");
            return kLocationNotTaken;
    }
}

int aLocation::TranslateKey(aEvent* e, int lx, int ly) {
    // With a key focus set, the visuals are not asked and the key can reach just the focused area.
    const bool focus = keyFocusObject != -1 || keyFocusAccess != -1;
    if (!focus)
        if (const int answer = AskVisuals(e)) return answer;
    aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr;
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    auto keyMatches = [&](aAccesibility* a) {
        // A release or a disabled area does not match. kHotSpotActionKey stands for no fixed key:
        // it matches while the action latch is set and the mapper has kActionAction on.
        if (keyedAccesibilities == 0 || e->p5 != kKeyPressed || !a->IsEnabled()) return false;
        const int key = a->GetKey();
        if (key != kHotSpotActionKey) return key == e->p3;
        return events && events->actionLatch != 0 && mapper && mapper->IsActionOn(kActionAction);
    };
    aAccesibility* target = nullptr;
    bool matched = false;
    for (int i = accesibilities.GetTop() - 1; i >= 0; --i) {
        aAccesibility* a = accesibilities.Get(i);
        if (!(a->GetEventMask() & kInputKey)) continue;
        if (keysNeedPointer && !a->ClickOn(lx, ly)) continue;
        if (focus) {
            // Object id and index must both fit. The focused area gets the key press callback even
            // when the key is not its own.
            if (!a->object || a->object->id != keyFocusObject || a->index != keyFocusAccess) continue;
            target = a;
            matched = keyMatches(a);
            break;
        }
        if (keyMatches(a)) {
            target = a;
            matched = true;
            break;
        }
        // The top-most enabled area is kept as a fallback while the search goes on for a match.
        // With an unkeyed area A above an area B keyed to 32, both enabled, key 32 goes to B and
        // key 65 to A.
        if (!target && a->IsEnabled()) target = a;
    }
    if (!target) return kLocationNotTaken;
    int answer = CallZone(kInputKey, target, e);
    // A matching key also works as a left click on the area, and the click's answer is the one
    // returned.
    if (matched) answer = CallZone(kInputLeftUp, target, e);
    return answer;
}
