// Story interface, choice sequences: creating the choice-sequence visual and steering the one
// the game has (visual 0 of presentation 0 of object 5014).
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"

namespace asa {
namespace {

// The same id serves for finding the object and for the error report in Holder, so the two cannot
// drift apart.
constexpr int kHolder = aVisualObjectSeduction::kHolderObject;
constexpr int kCreditsPage = 9610;
constexpr int kTopics = 1400;

// A missing application, handler and object all end in the same null, and the report is written
// only when a text was passed.
aObject* Holder(const char* missing) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* o = oh ? oh->GetObjectPtr(kHolder) : nullptr;
    if (!o && missing) aErr::Log1(0, missing, kHolder);
    return o;
}

// The choice-sequence visual, or null. *noPresentation tells a missing presentation (nothing
// to do) from a missing or wrong visual (a report).
aVisualObjectSeduction* Visual(const char* noObject, const char* noVisual, bool* noPresentation = nullptr) {
    // Cleared before the first exit, so that a missing object leaves the flag false and the caller
    // takes the failure path instead of reading a stale value.
    if (noPresentation) *noPresentation = false;
    aObject* o = Holder(noObject);
    if (!o) return nullptr;
    aPresentation* p = o->GetPresentation(0);
    if (!p) {
        // Nothing is logged on this path. SedSta, SedReSta and SedSto turn the flag into a result
        // of 1, while callers that pass no pointer just see null.
        if (noPresentation) *noPresentation = true;
        return nullptr;
    }
    aVisualObject* v = p->GetVisual(0);
    // The type test guards the static_cast below: a visual of another kind at index 0 would
    // otherwise be used as an aVisualObjectSeduction, which is undefined behaviour.
    if (!v || v->GetType() != kVisualChoiceSequence) {
        aErr::Log(0, noVisual);
        return nullptr;
    }
    return static_cast<aVisualObjectSeduction*>(v);
}

bool CreditsShown() {
    aGame* g = aCurrentGame();
    // Without a game the page counts as not shown, and the start operations go on to look for the
    // visual.
    return g && g->LocIsAct(kCreditsPage);
}

constexpr const char* kStaObject = "aStoryApi::SedSta -> Object with that ID does not exsist -> ";
constexpr const char* kStaVisual = "aStoryApi::SedSta -> vp is NULL FAILED ";
constexpr const char* kChoObject = "aStoryApi::ChoSetAct -> Object with that ID does not exsist -> ";

}  // namespace

int ObjPreAddSed(int objectId, int presentation, int layer, int first, int last) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* o = oh ? oh->GetObjectPtr(objectId) : nullptr;
    if (!o) {
        aErr::Log1(0, "aStoryApi::ObjPreAddSed -> Object with that ID does not exsist -> ", objectId);
        return 0;
    }
    if (!o->AddVisual(presentation, layer, first, last, kVisualChoiceSequence)) {
        aErr::Log(0, "aStoryApi::ObjPreAddSed -> AddVisaul FAILED ");
        return 0;
    }
    aPresentation* p = o->GetPresentation(presentation);
    if (!p) {
        aErr::Log(0, "aStoryApi::ObjPreAddSed -> pp = NULL");
        return 0;
    }
    // AddVisual is only tested for success here, so the new visual is fetched as the last one of
    // the presentation. The count test keeps index -1 from being asked for, and the type test
    // guards the cast below.
    aVisualObject* v = p->GetVisualCount() > 0 ? p->GetVisual(p->GetVisualCount() - 1) : nullptr;
    if (!v || v->GetType() != kVisualChoiceSequence) {
        aErr::Log(0, "aStoryApi::ObjPreAddSed -> vp == NULL");
        return 0;
    }
    static_cast<aVisualObjectSeduction*>(v)->Hide();
    return 1;
}

int SedSta(int id) {
    // Tested before the lookup, so while the credits page is active the answer is 0 with no report
    // and the visual is left untouched.
    if (CreditsShown()) return 0;
    bool noPresentation = false;
    aVisualObjectSeduction* v = Visual(kStaObject, kStaVisual, &noPresentation);
    // A missing presentation answers 1, as a successful start does; a missing object or a wrong
    // visual answers 0.
    if (!v) return noPresentation ? 1 : 0;
    v->Start(id);
    return 1;
}

int SedReSta(int id) {
    if (CreditsShown()) return 0;
    bool noPresentation = false;
    aVisualObjectSeduction* v = Visual(kStaObject, kStaVisual, &noPresentation);
    if (!v) return noPresentation ? 1 : 0;
    v->ReStart(id);
    return 1;
}

// Unlike the form with one argument, this one does not test for the credits page, and it calls
// ShowTimer instead of Start.
int SedSta(int id, int target) {
    bool noPresentation = false;
    aVisualObjectSeduction* v = Visual(kStaObject, kStaVisual, &noPresentation);
    if (!v) return noPresentation ? 1 : 0;
    v->ShowTimer(id, target);
    return 1;
}

int SedSto() {
    bool noPresentation = false;
    aVisualObjectSeduction* v = Visual(kStaObject, "aStoryApi::SedSto -> vp is NULL FAILED ", &noPresentation);
    if (!v) return noPresentation ? 1 : 0;
    v->Kill();
    return 1;
}

// Differs from ChoSetDeAct only in the first value passed on, 1 here and 0 there. There is no
// result, so a caller cannot tell that the visual was not found.
void ChoSetAct(int sequence, int nodeId, int choice) {
    if (aVisualObjectSeduction* v = Visual(kChoObject, "aStoryApi::ChoSetAct -> vp is NULL FAILED "))
        v->ChoiceSetValue(1, sequence, nodeId, choice);
}

void ChoSetDeAct(int sequence, int nodeId, int choice) {
    if (aVisualObjectSeduction* v = Visual(kChoObject, "aStoryApi::ChoSetAct -> vp is NULL FAILED "))
        v->ChoiceSetValue(0, sequence, nodeId, choice);
}

int ChoSetIdActOn(int sequence, int target) {
    aVisualObjectSeduction* v = Visual(kChoObject, "aStoryApi::ChoSetIdActOn -> vp is NULL FAILED ");
    // No flag was asked for, so here a missing presentation answers 0 like the other failures,
    // without a report.
    if (!v) return 0;
    v->ChoiceSetIdActive(1, sequence, target);
    // Only sequence 1400 gets the extra steps. Target 1400305, for example, leaves 305, integer
    // division by 100 gives 3, and entry 1403 is switched on.
    if (sequence == kTopics) {
        // A topic line 1400000 + 100 k + n offers its topic entry 1400 + k and drops entry 14.
        v->ChoiceSetIdActive(1, kTopics, (target - 1400000) / 100 + 1400);
        v->ChoiceSetIdActive(0, kTopics, 14);
    }
    return 1;
}

int ChoSetIdActOff(int sequence, int target) {
    aVisualObjectSeduction* v = Visual(kChoObject, "aStoryApi::ChoSetIdActOff -> vp is NULL FAILED ");
    if (!v) return 0;
    // Only the given target is switched off; the two topic changes that ChoSetIdActOn makes for
    // sequence 1400 are not reversed here.
    v->ChoiceSetIdActive(0, sequence, target);
    return 1;
}

int SedGetAct() {
    aVisualObjectSeduction* v = Visual(kChoObject, "aStoryApi::ChoSetAct -> vp is NULL FAILED ");
    // 0 also stands for a visual that was not found.
    return v ? v->GetActive() : 0;
}

int SedSetFon(int, int fontId) {
    // A static member, so the font can be set before a visual exists and is shared by the whole
    // class. The first argument is ignored.
    aVisualObjectSeduction::textFont = fontId;
    return 1;
}

void SedSetPos(int x, int y) {
    if (aVisualObjectSeduction* v =
            Visual("aStoryApi::SedSetPos -> Object with that ID does not exsist -> AOBJ_SEDUCTION = ",
                   "aStoryApi::SedSetPos -> vp is NULL FAILED "))
        v->SetPos(x, y);
}

// Every choice-sequence visual of the global space's objects joins each existing location of
// the range at the layer.
int LocAddGloSed(int first, int last, int layer) {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    return oh ? oh->AddGlobalVisualsToLocations12(first, last, layer) : 0;
}

}  // namespace asa
