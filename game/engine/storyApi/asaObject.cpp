// The story interface's object operations: objects and their accessibilities, presentations
// and the visuals in them (images, frame animations, texts, text images, 3D models and
// characters), their places, colours and pauses, showing and hiding, and the global space's
// visuals in ranges of locations. Each finds the object, then the presentation by index and
// the visual by index, and forwards to the object handler or the visual.
#include <functional>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aAnimation.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace asa {
namespace {

// Looked up on every call, with the missing handler reported here. A non-null result implies that
// gApplication is set, so code that got an object through Find may use it untested.
aObjectHandler* Objects() {
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    if (!oh) aErr::Log(0, "aStoryApi -> oh == NULL");
    return oh;
}

// The object with the id, or null with the operation's report.
aObject* Find(const char* op, int id) {
    // Without a handler two reports appear, the one from Objects and then the missing object under
    // the operation's name. The text is put together only on failure.
    aObjectHandler* oh = Objects();
    aObject* o = oh ? oh->GetObjectPtr(id) : nullptr;
    if (!o) aErr::Log1(0, (std::string("aStoryApi::") + op + " -> Object with that ID does not exsist -> ").c_str(), id);
    return o;
}

// The two failures report different numbers: a missing object is logged by Find with the object
// id, a missing presentation is logged here with the presentation index.
aPresentation* FindPre(const char* op, int id, int pres) {
    aObject* o = Find(op, id);
    if (!o) return nullptr;
    aPresentation* p = o->GetPresentation(pres);
    if (!p)
        aErr::Log1(0, (std::string("aStoryApi::") + op + " -> Presentation  with that ID does not exsist -> ").c_str(),
                   pres);
    return p;
}

// A missing object or presentation has been reported by the time this returns, but a missing
// visual gives null without a word. Callers that want a report for the visual index make it
// themselves.
aVisualObject* FindVisual(const char* op, int id, int pres, int visual) {
    aPresentation* p = FindPre(op, id, pres);
    return p ? p->GetVisual(visual) : nullptr;
}

// Every visual of the presentation (of the type, when one is given).
int ForVisuals(const char* op, int id, int pres, int type, const std::function<void(aVisualObject*)>& each) {
    // The result tells whether the presentation was found, not whether a visual matched. With
    // visuals of the types text, image, text and a request for kVisualText, the callback runs for
    // indices 0 and 2; with a request for animations it never runs, and both calls return 1. Empty
    // entries are skipped, so callbacks need no null test.
    aPresentation* p = FindPre(op, id, pres);
    if (!p) return 0;
    for (int i = 0; i < p->GetVisualCount(); ++i)
        if (aVisualObject* v = p->GetVisual(i); v && (type == 0 || v->type == type)) each(v);
    return 1;
}


// The last visual of the presentation after a creation.
aVisualObject* Last(aObject* o, int pres) {
    // Depends on creation appending at the end: with three visuals after the call, the new one is
    // at index 2. An object without that presentation, or a presentation without visuals, gives
    // null.
    aPresentation* p = o ? o->GetPresentation(pres) : nullptr;
    return p && p->GetVisualCount() ? p->GetVisual(p->GetVisualCount() - 1) : nullptr;
}

}  // namespace

// ---- objects and accessibilities -------------------------------------------------------------

int AddObj(int id, int type, const char* name, const char* iconName, int iconType) {
    // Counted before the arguments are checked, so a refused object still counts towards the
    // loading progress of the current zone.
    if (aGame* game = aCurrentGame()) game->LoaProAddKin(3, aCurrentZoneId());
    // Null is refused for the name and the icon name before the handler is asked, each with its
    // own report, so the log shows which one was missing.
    if (!name) {
        aErr::Log1(0, "aStoryApi::AddObj -> AddObject FAILED -> name == NULL -> ", id);
        return 0;
    }
    if (!iconName) {
        aErr::Log1(0, "aStoryApi::AddObj -> AddObject FAILED -> iconName == NULL -> ", id);
        return 0;
    }
    aObjectHandler* oh = Objects();
    if (!oh || !oh->AddObject(id, type, name, iconName, iconType)) {
        aErr::Log1(0, "aStoryApi::AddObj -> AddObject FAILED -> ", id);
        return 0;
    }
    return 1;
}

int AddObj(int id, int type) { return AddObj(id, type, "", "", 0); }

int AddObj3D(int id, int modelId) {
    // The result of AddObj is not looked at; the Find that follows decides whether there is an
    // object to fill.
    AddObj(id, 0, "", "", 0);
    if (aObject* o = Find("AddObj3D", id)) {
        // The order matters: the visual goes into presentation 0, which has to be there first, and
        // showing comes last so that it covers the new visual. The model gets layer 10000 and the
        // location range 0 to 0.
        o->AddPresentation();
        o->AddVisual3D(0, modelId, 10000, 0, 0, kVisual3D);
        o->ShowAllPresentations();
    }
    return 1;
}

int ObjAddAcc(int id, int mask, int left, int top, int right, int bottom, int enabled, int cursor, int p1, int p2,
              int priority, int first, int last) {
    aObjectHandler* oh = Objects();
    if (!oh || !oh->AddAccesibility(id, mask, left, top, right, bottom, enabled, cursor, p1, p2, priority, first, last)) {
        aErr::Log1(0, "aStoryApi::ObjAddAcc -> AddAccesibility FAILED -> ", id);
        return 0;
    }
    return 1;
}

int AccAddLoc(int id, int index, int priority, int first, int last) {
    aObjectHandler* oh = Objects();
    // Looks the object up directly instead of through Find, so a wrong id is logged once, with
    // this operation's own text.
    aObject* o = oh ? oh->GetObjectPtr(id) : nullptr;
    if (!o) {
        aErr::Log1(0, "aStoryApi::AccAddLoc -> Wrong Object ID -> ", id);
        return 0;
    }
    return o->AddAccesiblityLoc(index, priority, first, last);
}

int ObjAccSetKeyFocOn(int id, int index) {
    aObject* o = Find("ObjAccSetKeyFocOn", id);
    // The four key operations and the on/off switches below share this form: a missing object is
    // reported by Find and gives 0, otherwise the object's own result is passed on unchanged.
    return o ? o->AccSetKeyFoc(index, 1) : 0;
}

int ObjAccSetKeyFocOff(int id, int index) {
    aObject* o = Find("ObjAccSetKeyFocOff", id);
    return o ? o->AccSetKeyFoc(index, 0) : 0;
}

int ObjAccSetKey(int id, int index, int key) {
    aObject* o = Find("ObjAccSetKey", id);
    return o ? o->AccSetKey(index, key) : 0;
}

int ObjSetAccOn(int id) {
    aObject* o = Find("ObjSetAccOn", id);
    return o ? o->ObjSetAccOnOrOff(1) : 0;
}

int ObjSetAccOff(int id) {
    aObject* o = Find("ObjSetAccOff", id);
    return o ? o->ObjSetAccOnOrOff(0) : 0;
}

int ObjSetAccOn(int id, int first, int last) {
    aObject* o = Find("ObjSetAccOn", id);
    // The number of arguments picks the overload: the id alone switches through ObjSetAccOnOrOff,
    // while an id with first and last goes to the range call, with 1 for on and 0 for off.
    return o ? o->ObjSetAccOnOrOffRange(1, first, last) : 0;
}

int ObjSetAccOff(int id, int first, int last) {
    aObject* o = Find("ObjSetAccOff", id);
    return o ? o->ObjSetAccOnOrOffRange(0, first, last) : 0;
}

// ---- presentations ---------------------------------------------------------------------------

int ObjAddPre(int id) {
    aObject* o = Find("ObjAddPre", id);
    return o ? o->AddPresentation() : 0;
}

// Showing and hiding each come in three forms told apart only by the argument count: all
// presentations, one by index, or a range from first to last. Since all arguments are plain ints,
// one left out silently selects another form.
int ObjPreSho(int id) {
    aObject* o = Find("ObjPreSho", id);
    return o ? o->ShowAllPresentations() : 0;
}
int ObjPreSho(int id, int pres) {
    aObject* o = Find("ObjPreSho", id);
    return o ? o->ShowPresentation(pres) : 0;
}
int ObjPreSho(int id, int first, int last) {
    aObject* o = Find("ObjPreSho", id);
    return o ? o->ShowPresentations(first, last) : 0;
}
int ObjPreHid(int id) {
    aObject* o = Find("ObjPreHid", id);
    return o ? o->HideAllPresentations() : 0;
}
int ObjPreHid(int id, int pres) {
    aObject* o = Find("ObjPreHid", id);
    return o ? o->HidePresentation(pres) : 0;
}
int ObjPreHid(int id, int first, int last) {
    aObject* o = Find("ObjPreHid", id);
    return o ? o->HidePresentations(first, last) : 0;
}

int ObjPreSetAsyKeyFocOn(int id, int pres) {
    aObject* o = Find("ObjPreSetAsyKeyFocOn", id);
    // A single presentation is handed over as a range whose two ends are equal.
    return o ? o->PreSetAsyKeyFoc(pres, pres, 1) : 0;
}
int ObjPreSetAsyKeyFocOff(int id, int pres) {
    aObject* o = Find("ObjPreSetAsyKeyFocOff", id);
    return o ? o->PreSetAsyKeyFoc(pres, pres, 0) : 0;
}
int ObjPreSetAsyKeyFocOn(int id) {
    aObject* o = Find("ObjPreSetAsyKeyFocOn", id);
    // The last index is the count less one, so three presentations give the range 0 to 2. An
    // object with none passes 0 to -1.
    return o ? o->PreSetAsyKeyFoc(0, o->GetPresentationCount() - 1, 1) : 0;
}
int ObjPreSetAsyKeyFocOff(int id) {
    aObject* o = Find("ObjPreSetAsyKeyFocOff", id);
    return o ? o->PreSetAsyKeyFoc(0, o->GetPresentationCount() - 1, 0) : 0;
}
// Takes no object id and leaves the walk over the objects to the object handler.
int ObjPreSetAsyKeyFocOnAll() {
    aObjectHandler* oh = Objects();
    return oh ? oh->ObjPreSetAsyKeyFoc(1) : 0;
}

int ObjPreAddLoc(int id, int pres, int first, int last, int layer) {
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    if (!lh) return 0;
    // The locations of the range in ascending id, from the handler's list (held in that order):
    // the ranges span thousands of ids and hold a few locations.
    const aDynArray<aLocation>& all = lh->locations;
    // Binary search for the first location whose id is not below first. With ids 10, 20, 30, 40
    // and the range 15 to 30, hi drops from 4 to 2 to 1, then lo rises to 1: the loop below binds
    // 20 and 30 and stops at 40. The list must stay sorted by id, or locations of the range would
    // be missed.
    int lo = 0, hi = all.GetTop();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (all.Get(mid)->id < first) lo = mid + 1;
        else hi = mid;
    }
    for (int at = lo; at < all.GetTop() && all.Get(at)->id <= last; ++at) {
        aLocation* l = all.Get(at);
        // The presentation is looked up only once a location is at hand. A range without locations
        // therefore returns 1 and reports nothing, whatever the object id.
        aPresentation* p = FindPre("ObjPreAddLoc", id, pres);
        if (!p) return 0;
        // A visual that is there already (a range binding of the same visuals came first) stays
        // as it is: the binding holds, and nothing is refused.
        for (int i = 0; i < p->GetVisualCount(); ++i)
            if (!l->IsVisObjObLoc(p->GetVisual(i))) l->AddVisual(p->GetVisual(i), layer);
    }
    return 1;
}

// One location is a range with equal ends. Five ints select the range form and four this one,
// where the last is still the layer.
int ObjPreAddLoc(int id, int pres, int location, int layer) { return ObjPreAddLoc(id, pres, location, location, layer); }

int ObjPreSetPos(int id, int pres, float x, float y, float z) {
    // Type 0 moves every visual of the presentation, whatever its kind, and a presentation without
    // visuals still returns 1.
    return ForVisuals("ObjPreSetPos", id, pres, 0, [&](aVisualObject* v) { v->SetPosition(TVector(x, y, z, 0)); });
}

int ObjPreSetOri(int id, int pres, float angle) {
    return ForVisuals("ObjPreSetOri", id, pres, 0, [&](aVisualObject* v) { v->SetOri(angle); });
}

// ---- images ----------------------------------------------------------------------------------

int ObjPreAddImg(int id, int pres, const char* name, int flags, int x, int y, int layer, int first, int last) {
    aObject* o = Find("ObjPreAddImg (String)", id);
    return o ? o->AddVisualImage(pres, 0, name, flags, x, y, layer, first, last) : 0;
}

int ObjPreSetImg(int id, int pres, int visual, const char* name) {
    aVisualObject* v = FindVisual("ObjPreSetImg", id, pres, visual);
    if (!v) {
        aErr::Log1(0, "aStoryApi::ObjPreSetImg -> Wring image index -> ", visual);
        return 0;
    }
    // The type has to be tested before the cast below, which is unchecked. Both this report and
    // the one above log the visual index, not the object id.
    if (v->type != kVisualImage) {
        aErr::Log1(0, "aStoryApi::ObjPreSetImg -> Visual Object not of type Image -> ", visual);
        return 0;
    }
    if (!static_cast<aVisualObjectImage*>(v)->SetImage(name)) {
        aErr::Log1(0, "aStoryApi::ObjPreSetImg -> SetImage FAILED -> ", name ? name : "");
        return 0;
    }
    return 1;
}

int ObjPreSetLoaFro(int id, int pres, int visual, int rootKind) {
    aVisualObject* v = FindVisual("ObjPreSetLoaFro", id, pres, visual);
    if (!v || v->type != kVisualImage) return 0;
    // Only stores the value in the visual; no image is loaded or exchanged here.
    v->rootKind = rootKind;
    return 1;
}

int ObjPreSetImgPos(int id, int pres, int x, int y) {
    return ForVisuals("ObjPreSetImgPos", id, pres, kVisualImage, [&](aVisualObject* v) {
        // Set together with the position, as it is for new texts and text images. Visuals of other
        // types in the presentation keep their place.
        v->fixedSize = 1;
        v->x = x, v->y = y;
    });
}

namespace {
// Shared by the X and Y queries, with op naming the caller in the reports. Failure is -1, so an
// image that really stands at -1 can't be told from a missing one by the result alone.
int ImagePosition(const char* op, int id, int pres, int visual, bool wantX) {
    aVisualObject* v = FindVisual(op, id, pres, visual);
    if (!v) {
        aErr::Log1(0, (std::string("aStoryApi::") + op + " -> VisObj does not exist -> ").c_str(), visual);
        return -1;
    }
    if (v->type != kVisualImage) {
        aErr::Log1(0, (std::string("aStoryApi::") + op + " -> Vis Obj is not of type Image -> ").c_str(), visual);
        return -1;
    }
    return wantX ? v->x : v->y;
}
}  // namespace

int ObjPreGetImgPosX(int id, int pres, int visual) { return ImagePosition("ObjPreGetImgPosX", id, pres, visual, true); }
int ObjPreGetImgPosY(int id, int pres, int visual) { return ImagePosition("ObjPreGetImgPosY", id, pres, visual, false); }

// ---- frame animations ------------------------------------------------------------------------

int ObjPreAddAni(int id, int pres, int number, const char* name, int imageType, int x, int y, int layer, int flags,
                 int frameCount, float fps, int playMode, int startFrame, int first, int last) {
    // Nothing is allocated until the presentation is found, so this early return has nothing to
    // release. Success also proves that gApplication is set, which the zone lookup below uses
    // untested.
    aPresentation* p = FindPre("ObjPreAddAni", id, pres);
    if (!p) return 0;
    // The zone is the space being set up, not the owner's.
    aZoneHandler* zh = gApplication->GetZoneHandler();
    const int z = aCurrentZoneId();
    auto* v = new aVisualObjectAni;
    // The presentation is entered before the two initialisation steps, so the visual knows its
    // owner while they run.
    v->presentation = p;
    // Without a zone handler both zone values are passed as -1. Until the visual is added to the
    // presentation at the end, this function owns it, which is why each failing step deletes it
    // before returning.
    if (!v->Init(number, name, z, zh ? zh->GetZoneExtra(z) : -1, zh ? zh->IsZoneArt(z) : -1, layer)) {
        aErr::Log1(0, "aStoryApi::ObjPreAddAni -> vp INIT FAILED -> ", id);
        delete v;
        return 0;
    }
    if (!v->InitFrames(x, y, imageType, flags, frameCount, fps, playMode, startFrame)) {
        aErr::Log1(0, "aStoryApi::ObjPreAddAni -> vp INIT SPECIAL FAILED -> ", id);
        delete v;
        return 0;
    }
    // A new animation starts hidden and appears once its presentation is shown.
    v->shown = 0;
    v->Free();
    // Only a fully initialised visual gets this far. It is bound to the locations from first to
    // last and then appended to the presentation; after that no path here deletes it.
    p->AddVisualToLocations(v, first, last, layer);
    p->AddVisual(v);
    return 1;
}

int ObjPrePauAni(int id, int pres) {
    bool ok = true;
    const int found = ForVisuals("ObjPrePauAni", id, pres, kVisualAnimation, [&](aVisualObject* v) {
        aAnimation* a = static_cast<aVisualObjectAni*>(v)->GetControl();
        // An animation without a control is reported and turns the result to 0, but the walk goes
        // on: with three animations and no control on the second, the first and third are paused
        // and the call returns 0.
        if (a)
            a->paused = 1;
        else
            ok = false, aErr::Log1(0, "aStoryApi::ObjPrePauAni -> ap == NZLL -> ", id);
    });
    // A presentation that holds no animation counts as success, because nothing failed.
    return found && ok ? 1 : 0;
}

int ObjPreUnPauAni(int id, int pres) {
    return ForVisuals("ObjPreUnPauAni", id, pres, kVisualAnimation, [&](aVisualObject* v) {
        // Here an animation without a control is passed over silently and does not change the
        // result, unlike in ObjPrePauAni.
        if (aAnimation* a = static_cast<aVisualObjectAni*>(v)->GetControl()) a->UnPause();
    });
}

int ObjPrePauGetActive(int id, int pres) {
    aPresentation* p = FindPre("ObjPrePauGetActive", id, pres);
    if (!p) return -1;
    // The first animation found decides the result and later ones are not looked at. The number
    // returned counts from 1: a current value of 0 gives 1, and 4 gives 5. A missing presentation,
    // animation or control gives -1. Whether the animation is paused plays no part.
    for (int i = 0; i < p->GetVisualCount(); ++i)
        if (aVisualObject* v = p->GetVisual(i); v && v->type == kVisualAnimation) {
            aAnimation* a = static_cast<aVisualObjectAni*>(v)->GetControl();
            return a ? a->current + 1 : -1;
        }
    return -1;
}

// ---- texts -----------------------------------------------------------------------------------

int ObjPreAddTxt(int id, int pres, const char* text, int x, int y, int fontId, int r, int g, int b, int br, int bg,
                 int bb, int layer, int first, int last) {
    aObject* o = Find("ObjPreAddTxt", id);
    if (!o || !o->AddVisual(pres, layer, first, last, kVisualText)) {
        aErr::Log1(0, "aStoryApi::ObjPreAddTxt -> AddVisaul FAILED -> ", id);
        return 0;
    }
    // AddVisual reports only success, so the new visual is fetched as the last one of the
    // presentation. This holds as long as AddVisual appends.
    aVisualObject* v = Last(o, pres);
    v->x = x, v->y = y, v->fixedSize = 1;
    // Font and both colours are set before the text, so they are already in place when SetText
    // runs.
    v->SetFont(fontId);
    v->SetColor(r, g, b);
    v->SetBkColor(br, bg, bb);
    v->SetText(text);
    return 1;
}

int ObjPreAddTxtImg(int id, int pres, const char* text, int x, int y, int fontId, int layer, int first, int last) {
    aObject* o = Find("ObjPreAddTxtImg", id);
    if (!o || !o->AddVisual(pres, layer, first, last, kVisualTextImage)) {
        aErr::Log1(0, "aStoryApi::ObjPreAddTxtImg -> AddVisaul FAILED -> ", id);
        return 0;
    }
    // Same steps as for a plain text, but without colours. ObjPreSetTxtCol does not reach such a
    // visual later either, since it accepts kVisualText alone.
    aVisualObject* v = Last(o, pres);
    v->x = x, v->y = y, v->fixedSize = 1;
    v->SetFont(fontId);
    v->SetText(text);
    return 1;
}

aVisualObject* GetTxtPtr(int id, int pres, int visual) {
    aVisualObject* v = FindVisual("GetTxtPtr", id, pres, visual);
    // A visual of another type gives null, just like a missing one, and neither is reported here.
    return v && v->type == kVisualText ? v : nullptr;
}

aVisualObject* GetTxtOrImgPtr(int id, int pres, int visual) {
    aVisualObject* v = FindVisual("GetTxtOrImgPtr", id, pres, visual);
    return v && (v->type == kVisualText || v->type == kVisualTextImage) ? v : nullptr;
}

int ObjPreSetTxt(int id, int pres, int visual, const char* text) {
    // Both kinds of text can be given new words, so the wider lookup is used; the colour
    // operations use the narrow one.
    aVisualObject* v = GetTxtOrImgPtr(id, pres, visual);
    if (!v) {
        aErr::Log1(0, "aStoryApi::ObjPreSetTxt -> Text does not exist -> ", id);
        return 0;
    }
    return v->SetText(text) ? 1 : 0;
}

int ObjPreSetTxtCol(int id, int pres, int visual, int r, int g, int b) {
    aVisualObject* v = GetTxtPtr(id, pres, visual);
    // A text image or a wrong index ends here with 0 and no report of its own.
    if (!v) return 0;
    v->SetColor(r, g, b);
    return 1;
}

int ObjPreSetTxtCol(int id, int pres, int r, int g, int b) {
    // Without a visual index the colour goes to every plain text of the presentation. The result
    // is 1 even if it holds none, whereas the indexed form returns 0 when its text is missing.
    return ForVisuals("ObjPreSetTxtCol", id, pres, kVisualText, [&](aVisualObject* v) { v->SetColor(r, g, b); });
}

// ---- 3D visuals and the global space's visuals -------------------------------------------------

int ObjPreAdd3D(int id, int pres, int modelId, int layer, int first, int last) {
    aObject* o = Find("ObjPreAdd3D", id);
    // Differs from ObjPreAdd3DAni only in the type passed on: kVisual3D here, kVisualCharacter
    // there. Presentation, model, layer and location range go through unchanged.
    return o ? o->AddVisual3D(pres, modelId, layer, first, last, kVisual3D) : 0;
}

int ObjPreAdd3DAni(int id, int pres, int modelId, int layer, int first, int last) {
    aObject* o = Find("ObjPreAdd3DAni", id);
    return o ? o->AddVisual3D(pres, modelId, layer, first, last, kVisualCharacter) : 0;
}

int LocAddGlo3D(int first, int last, int layer) {
    aObjectHandler* oh = Objects();
    // Names no object: the handler picks the visuals itself, and this call gives it just the
    // location range and the layer. LocAddGloAni does the same through the other handler call.
    return oh ? oh->AddGlobalVisualsToLocations5(first, last, layer) : 0;
}

int LocAddGloAni(int first, int last, int layer) {
    aObjectHandler* oh = Objects();
    return oh ? oh->AddGlobalVisualsToLocations4(first, last, layer) : 0;
}

}  // namespace asa
