/*
 * Builds and keeps the game's objects, with their accessibilities (areas that take events) and
 * presentations (groups of visuals shown and hidden together), and enters both into the locations
 * that use them. Calls by object id go down from handler to object to presentation. Locations hold
 * plain pointers to visuals and accessibilities, so these are taken out of the locations before
 * they are deleted. Objects still in the bag when their space is removed live on as bare copies in
 * a second list, the trash. The same LoadSave methods write and read a save, and a load fills the
 * live objects that already exist instead of creating them.
 */
#include "game/engine/control/aObjectHandler.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/visualObject/aSaveRecord.h"
#include "game/engine/visualObject/aVisualFactory.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/time.h"

namespace {
// A saved count above this is damage, not content.
constexpr int32_t kMaxSavedItems = 100000;

aLocationHandler* Locations() { return gApplication ? gApplication->GetLocationHandler() : nullptr; }
aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }
int CurrentZone() {
    aZoneHandler* zh = Zones();
    return zh ? zh->activeZoneId : 0;
}

bool ValidSavedType(int type) {
    switch (type) {
        case 3: case 4: case 5: case 8: case 9: case 10: case 12:
        case 14: case 15: case 16: case 17: case 18:
            return true;
        default:
            return false;
    }
}

// Takes the visual out of every location's lists before it is destroyed.
void ForgetVisual(aVisualObject* v) {
    aLocationHandler* lh = Locations();
    if (!lh) return;
    // Goes through all locations, active or not, and walks each list backwards so that a removal
    // does not shift entries still to be tested. The 0 leaves the visual alive, since its
    // presentation deletes it afterwards.
    for (int i = 0; i < lh->locations.GetTop(); ++i)
        for (auto& list : lh->locations.Get(i)->lists)
            for (int k = list.GetTop() - 1; k >= 0; --k)
                if (list.Get(k) == v) list.RemoveAt(k, 0);
}
}  // namespace

// ---- presentation ----------------------------------------------------------------------------

int aPresentation::Init(int i, aObject* o) {
    if (!o) {
        aErr::Log(0, "aPresentation::Init -> obj == NULL");
        return 0;
    }
    index = i;
    owner = o;
    shown = 0;
    return 1;
}

void aPresentation::DeInit() {
    index = 0;
    owner = nullptr;
    shown = 0;
    // The locations must let go of the visuals before DeleteAll, or they would keep pointers to
    // deleted ones.
    for (int i = 0; i < visuals.GetTop(); ++i) ForgetVisual(visuals.Get(i));
    visuals.DeleteAll();
}

// Asks for a full redraw when the visual carries the flag and stands in the flagged list of an
// active location. One such location is enough, so the search stops there.
void aPresentation::RedrawWhenFlagged(aVisualObject* v) {
    if (!(v->flags & kVisualFlagFullRedraw)) return;
    aLocationHandler* lh = Locations();
    if (!lh) return;
    for (int i = 0; i < lh->GetActiveCount(); ++i) {
        aDynArray<aVisualObject>& list = lh->GetActiveByIndex(i)->FlaggedList();
        for (int k = 0; k < list.GetTop(); ++k)
            if (list.Get(k) == v) {
                lh->redrawAll = 1;
                return;
            }
    }
}

void aPresentation::Show() {
    shown = 1;
    for (int i = 0; i < visuals.GetTop(); ++i) {
        aVisualObject* v = visuals.Get(i);
        v->shown = 1;
        switch (v->type) {
            case kVisualImage: RedrawWhenFlagged(v); break;
            case kVisualAnimation:
                static_cast<aVisualObjectAni*>(v)->Start(GetTickCount());
                RedrawWhenFlagged(v);
                break;
            case kVisualCharacter: static_cast<aVisualObjectBejba*>(v)->ShowCollision(1); break;
            default: break;
        }
    }
}

void aPresentation::Hide() {
    shown = 0;
    for (int i = 0; i < visuals.GetTop(); ++i) {
        aVisualObject* v = visuals.Get(i);
        v->shown = 0;
        // A picture hidden stays decoded for its next show (the loading page is shown and
        // hidden again for every space a chapter loads); it is then the same picture, whose
        // conversions into the port are still good.
        if (auto* image = dynamic_cast<aVisualObjectImage*>(v))
            image->FreeKeepingPicture();
        else
            v->Free();
        switch (v->type) {
            case kVisualImage: RedrawWhenFlagged(v); break;
            case kVisualAnimation:
                static_cast<aVisualObjectAni*>(v)->Stop();
                RedrawWhenFlagged(v);
                break;
            case kVisualCharacter: static_cast<aVisualObjectBejba*>(v)->ShowCollision(0); break;
            default: break;
        }
    }
}

void aPresentation::SetAsyKeyFoc(int on) {
    for (int i = 0; i < visuals.GetTop(); ++i) {
        if (on == 1)
            visuals.Get(i)->SetKeyFocus();
        else
            visuals.Get(i)->ClearKeyFocus();
    }
}

// Enters the visual in the locations with ids from a to b. A repeated range is served from
// gLocCache: if locations 100 to 103 sit at indices 5 to 8, the first visual scans the whole list
// and stores 5 and 8, and the next one visits those four directly. Ids without a location are
// passed over, and the result is 1 in any case.
int aPresentation::AddVisualToLocations(aVisualObject* v, int a, int b, int p) {
    aLocationHandler* lh = Locations();
    if (!lh) return 1;
    if (a == b) {
        if (aLocation* l = lh->GetLocationPtr(a)) l->AddVisual(v, p);
        return 1;
    }
    const int n = lh->GetLocationCount();
    if (gLocCache.Matches(a, b)) {
        const int f = gLocCache.firstIndex, l = gLocCache.lastIndex;
        // Stored indices are used only if they lie within the current list and in order; otherwise
        // the range is looked up id by id. The direct walk relies on the range's locations
        // standing next to one another.
        if (f >= 0 && f < n && l >= 0 && l < n && l >= f) {
            for (int i = f; i <= l; ++i) lh->GetLocationByIndex(i)->AddVisual(v, p);
        } else {
            for (int id = a; id <= b; ++id)
                if (aLocation* loc = lh->GetLocationPtr(id)) loc->AddVisual(v, p);
        }
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        aLocation* loc = lh->GetLocationByIndex(i);
        if (loc->id >= a && loc->id <= b) loc->AddVisual(v, p);
    }
    gLocCache.Set(a, b, lh->GetLocationIndex(a), lh->GetLocationIndex(b));
    return 1;
}

// Last step for a new visual: hidden and freed first, then entered in the locations and finally in
// this presentation, which owns it from then on.
int aPresentation::Adopt(aVisualObject* v, int first, int last, int layer) {
    v->shown = 0;
    v->Free();
    AddVisualToLocations(v, first, last, layer);
    return AddVisual(v);
}

int aPresentation::AddVisualImage(int number, const char* name, int flags, int x, int y, int layer, int first,
                                  int last) {
    const int z = owner ? owner->zone : -1;
    aZoneHandler* zh = Zones();
    auto* v = new aVisualObjectImage;
    v->presentation = this;
    if (!v->Init(number, name, z, zh ? zh->GetZoneExtra(z) : -1, zh ? zh->IsZoneArt(z) : -1, flags, layer)) {
        // Init failed before any location or list got the pointer, so the visual can simply be
        // deleted.
        delete v;
        return 0;
    }
    v->fixedSize = 1;
    v->x = x, v->y = y;
    return Adopt(v, first, last, layer);
}

int aPresentation::AddVisaul(int layer, int first, int last, int type) {
    const int z = owner ? owner->zone : -1;
    aZoneHandler* zh = Zones();
    aVisualObject* v = aNewVisual(type);
    if (!v) {
        aErr::Log1(0, "aPresentation::AddVisaul -> Wrong Type -> ", type);
        return 0;
    }
    v->presentation = this;
    int from = zh ? zh->IsZoneArt(z) : -1;
    if (type == kVisualGenericMenu) {
        const aConfig* config = aConfig::Active();
        // The generic menu takes this value from the configuration instead of its space: 102 when
        // artBag is nonzero, 101 when it is 0 or no configuration is active.
        from = config && config->artBag != 0 ? 102 : 101;
    }
    if (!v->Init(z, zh ? zh->GetZoneExtra(z) : -1, from, layer)) {
        delete v;
        return 0;
    }
    return Adopt(v, first, last, layer);
}

int aPresentation::AddVisual3D(int modelId, int layer, int first, int last, int type) {
    const int z = owner ? owner->zone : -1;
    aZoneHandler* zh = Zones();
    // Refuses types other than these two before anything is made. There is no Init call here:
    // aNewVisual3D answers null on failure.
    if (type != kVisual3D && type != kVisualCharacter) return 0;
    aVisualObject* v = aNewVisual3D(type, modelId, z, zh ? zh->GetZoneExtra(z) : -1, zh ? zh->IsZoneArt(z) : -1, layer);
    if (!v) return 0;
    v->presentation = this;
    v->fixedSize = 1;
    v->x = v->y = 0;
    return Adopt(v, first, last, layer);
}

int aPresentation::AddVisual(aVisualObject* v) {
    if (!v) return 0;
    v->presentation = this;
    return visuals.Add(v) ? 1 : 0;
}

// Mode 1 reads. Reading changes visuals that are already there and makes none, so the presentation
// must be built with the same visuals in the same order before a load; a file with 4 visuals for a
// presentation of 3 is refused.
bool aPresentation::LoadSave(aFileIo* file, int mode, int tick) {
    int32_t count = visuals.GetTop();
    if (!aLoadSaveWords(file, mode, &count, 1)) {
        aErr::Log(0, "aPresentation::LoadSave -> count FAILED");
        return false;
    }
    if (count != visuals.GetTop()) {
        aErr::Log(0, "aObject::Load -> invalid number of visObj");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        aVisualObject* v = visuals.Get(i);
        if (!ValidSavedType(v->type)) {
            aErr::Log1(0, "aPresentation::LoadSave -> Wrong Type -> ", v->type);
            return false;
        }
        if (!v->LoadSave(file, mode, tick)) return false;
    }
    int32_t flag = shown;
    if (!aLoadSaveWords(file, mode, &flag, 1)) return false;
    // Just the stored state is set; Show and Hide are not called. The word is cut to its low byte.
    if (mode == 1) shown = uint8_t(flag & 0xff);
    return true;
}

// ---- object ----------------------------------------------------------------------------------

int aObject::Init(int i, int t, const char* n, const char* icon, int iconType) {
    if (!n || !icon) {
        aErr::Log1(0, "aObject::Init -> name == NULL -> ", i);
        return 0;
    }
    name.SetString(n);
    iconName.SetString(icon);
    id = i, type = t, iconImageType = iconType;
    // An object belongs to the space that is active when it is made; RemoveZoneObjects later finds
    // it by this.
    zone = CurrentZone();
    iconKind = 3;
    return 1;
}

void aObject::DeInit() {
    name.SetString("");
    iconName.SetString("");
    // Take every accessibility out of the locations it lies in, so that no location keeps it.
    while (accesibilities.GetTop()) {
        // The front entry is taken until none is left. The inner loop counts through a->locations
        // as it runs, so RemoveAccesibility must not shorten that list.
        aAccesibility* a = accesibilities.Get(0);
        for (int i = 0; i < a->locations.GetTop(); ++i) a->locations.Get(i)->RemoveAccesibility(a);
        accesibilities.RemoveAt(0, 1);
    }
    id = type = 0;
    zone = -1;
    presentations.DeleteAll();
}

int aObject::AddAccesibility(int mask, int left, int top, int right, int bottom, int enabled, int cursor, int p1,
                             int p2, int priority, int first, int last) {
    auto* a = new aAccesibility;
    // The count before the add becomes the index, so index and position in the list agree;
    // AddAccesiblityLoc and the drag code look accessibilities up by it.
    if (!a->Init(accesibilities.GetTop(), this) ||
        !a->SetHotSpot(left, top, right, bottom, mask, enabled, cursor, p1, p2)) {
        delete a;
        return 0;
    }
    a->priority = priority;
    accesibilities.Add(a);
    return AddAccesiblityLoc(a->index, priority, first, last);
}

// Ties the accessibility to the locations with ids from first to last, both included. The link is
// kept on both sides, and DeInit needs the accessibility's side to undo it. After a call for 10 to
// 20, a call for 15 to 25 adds just the locations above 20.
int aObject::AddAccesiblityLoc(int i, int priority, int first, int last) {
    aAccesibility* a = accesibilities.Get(i);
    if (!a) {
        aErr::Log1(0, "aObject::AddAccesiblityLoc -> Wrong acc ID -> ", i);
        return 0;
    }
    aLocationHandler* lh = Locations();
    if (!lh) return 1;
    // The locations are in ascending id order: those of the range follow one another, each
    // once, so that an accessibility without locations yet takes each of them as new.
    const bool fresh = a->locations.GetTop() == 0;
    for (int k = lh->FirstIndexFrom(first); k < lh->GetLocationCount(); ++k) {
        aLocation* l = lh->GetLocationByIndex(k);
        if (l->id > last) break;
        bool known = false;
        // Skipped for a fresh accessibility, which spares a search through a growing list for each
        // location.
        for (int j = 0; !fresh && j < a->locations.GetTop(); ++j) known = known || a->locations.Get(j) == l;
        if (known) continue;
        if (fresh)
            a->locations.Add(l);
        else
            a->AddLocation(l);
        l->AddAccesibility(a, priority);
    }
    return 1;
}

int aObject::AccSetKeyFoc(int i, int on) {
    aAccesibility* a = accesibilities.Get(i);
    return a ? a->SetKeyFoc(on) : 0;
}

int aObject::AccSetKey(int i, int key) {
    aAccesibility* a = accesibilities.Get(i);
    return a ? a->SetKey(key) : 0;
}

int aObject::ObjSetAccOnOrOff(int on) {
    // An object without accessibilities counts as done; its range 0 to -1 would be refused.
    if (accesibilities.GetTop()) ObjSetAccOnOrOffRange(on, 0, accesibilities.GetTop() - 1);
    return 1;
}

int aObject::ObjSetAccOnOrOffRange(int on, int first, int last) {
    const int n = accesibilities.GetTop();
    if (first > last || first < 0 || last >= n) return 0;
    for (int i = first; i <= last; ++i) {
        if (on == 1)
            accesibilities.Get(i)->SetOn();
        else
            accesibilities.Get(i)->SetOff();
    }
    return 1;
}

int aObject::AddPresentation() {
    auto* p = new aPresentation;
    if (!p->Init(presentations.GetTop(), this)) {
        delete p;
        return 0;
    }
    return presentations.Add(p) ? 1 : 0;
}

// This and the next two pass the call to the presentation with index pres; if there is none, the
// answer is 0.
int aObject::AddVisualImage(int pres, int number, const char* n, int flags, int x, int y, int layer, int first,
                            int last) {
    aPresentation* p = presentations.Get(pres);
    return p ? p->AddVisualImage(number, n, flags, x, y, layer, first, last) : 0;
}

int aObject::AddVisual3D(int pres, int modelId, int layer, int first, int last, int t) {
    aPresentation* p = presentations.Get(pres);
    return p ? p->AddVisual3D(modelId, layer, first, last, t) : 0;
}

int aObject::AddVisual(int pres, int layer, int first, int last, int t) {
    aPresentation* p = presentations.Get(pres);
    return p ? p->AddVisaul(layer, first, last, t) : 0;
}

// Checks both ends but not their order. With 3 presentations, 0 to 2 passes, 1 to 3 is logged and
// refused, and 2 to 1 passes, after which the callers' loops do nothing and they answer 1.
bool aObject::PresentationRange(int first, int last, const char* operation) const {
    const int n = presentations.GetTop();
    if (first < 0 || first >= n || last < 0 || last >= n) {
        aErr::Log2(0, operation, first, last);
        return false;
    }
    return true;
}

int aObject::ShowHidePresentation(int first, int last, int mode) {
    if (!PresentationRange(first, last, "aObject::ShowHidePresentation -> Wrong index -> ")) return 0;
    for (int i = first; i <= last; ++i) {
        aPresentation* p = presentations.Get(i);
        if (!p) continue;
        if (mode == 1)
            p->Show();
        else
            p->Hide();
    }
    return 1;
}

int aObject::PreSetAsyKeyFoc(int first, int last, int on) {
    if (!PresentationRange(first, last, "aObject::PreSetAsyKeyFoc -> Wrong index -> ")) return 0;
    for (int i = first; i <= last; ++i)
        if (aPresentation* p = presentations.Get(i)) p->SetAsyKeyFoc(on);
    return 1;
}

// Stores the accessibilities first, then the presentations, each group behind its count. A count
// that differs from the object's own ends the load; whatever was read up to then stays changed.
bool aObject::LoadSave(aFileIo* file, int mode, int tick) {
    int32_t count = accesibilities.GetTop();
    if (!aLoadSaveWords(file, mode, &count, 1)) return false;
    if (count != accesibilities.GetTop()) {
        aErr::Log1(0, "aObject::Load -> invalid number of acc", id);
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!accesibilities.Get(i)->LoadSave(file, mode, tick)) return false;
    count = presentations.GetTop();
    if (!aLoadSaveWords(file, mode, &count, 1)) return false;
    if (count != presentations.GetTop()) {
        aErr::Log1(0, "aObject::Load -> invalid number of pre", id);
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!presentations.Get(i)->LoadSave(file, mode, tick)) return false;
    return true;
}

// ---- handler ---------------------------------------------------------------------------------

aObjectHandler::~aObjectHandler() {
    objects.DeleteAll();
    trash.DeleteAll();
}

int aObjectHandler::IndexOf(const aDynArray<aObject>& list, int id) {
    for (int i = 0; i < list.GetTop(); ++i)
        if (list.Get(i)->id == id) return i;
    return -1;
}

// places_ remembers where an id was last found, as a hint that is checked against the object now
// at that index. Removals may leave it stale: with ids 5, 6, 7 at 0, 1, 2, removing 5 leaves 7
// noted at 2, nothing is found there, and the search finds it at 1 and corrects the note.
int aObjectHandler::ObjectIndex(int id) const {
    const auto known = places_.find(id);
    if (known != places_.end()) {
        const aObject* o = objects.Get(known->second);
        if (o && o->id == id) return known->second;
    }
    const int i = IndexOf(objects, id);
    if (i >= 0) places_[id] = i;
    return i;
}

// An unknown id gives index -1 here and in GetObjectPtrTrash, for which Get must answer null.
aObject* aObjectHandler::GetObjectPtr(int id) const { return objects.Get(ObjectIndex(id)); }
aObject* aObjectHandler::GetObjectPtrTrash(int id) const { return trash.Get(IndexOf(trash, id)); }

int aObjectHandler::AddObject(int id, int type, const char* name, const char* iconName, int iconImageType) {
    if (GetObjectPtr(id)) {
        aErr::Log1(0, "aObjectHandler::AddObject -> Object with that ID already exists -> ", id);
        return 0;
    }
    auto* o = new aObject;
    if (!o->Init(id, type, name, iconName, iconImageType)) {
        delete o;
        return 0;
    }
    objects.Add(o);
    const bool saving = gApplication && gApplication->IsSaveFileOpen();
    // A trash copy is taken to mean that the id is in the bag. It is left alone while a save file
    // is open.
    if (!saving && GetObjectPtrTrash(id)) {
        // The new object takes over the bag place of its trash copy, silently.
        if (bag) bag->Remove(id);
        RemoveObjectTrash(id);
        if (bag) bag->AddSilently(id);
    }
    return 1;
}

int aObjectHandler::AddAccesibility(int id, int mask, int left, int top, int right, int bottom, int enabled,
                                    int cursor, int p1, int p2, int priority, int first, int last) {
    aObject* o = GetObjectPtr(id);
    if (!o) {
        aErr::Log1(0, "aObjectHandler::AddAccesibility -> Object with that ID does not exist -> ", id);
        return 0;
    }
    return o->AddAccesibility(mask, left, top, right, bottom, enabled, cursor, p1, p2, priority, first, last);
}

int aObjectHandler::ObjPreSetAsyKeyFoc(int on) {
    for (int i = 0; i < objects.GetTop(); ++i) {
        aObject* o = objects.Get(i);
        for (int p = 0; p < o->GetPresentationCount(); ++p) o->GetPresentation(p)->SetAsyKeyFoc(on);
    }
    return 1;
}

// Enters the visuals of one type that belong to the global space's objects in the locations with
// ids from first to last. Objects of other spaces are passed over.
int aObjectHandler::AddGlobalVisualsToLocations(int visualType, int first, int last, int priority) {
    aLocationHandler* lh = Locations();
    if (!lh) return 1;
    for (int i = 0; i < objects.GetTop(); ++i) {
        aObject* o = objects.Get(i);
        if (o->zone != kGlobalZoneId) continue;
        for (int p = 0; p < o->GetPresentationCount(); ++p) {
            aPresentation* pres = o->GetPresentation(p);
            for (int v = 0; v < pres->GetVisualCount(); ++v) {
                aVisualObject* vis = pres->GetVisual(v);
                if (vis->type != visualType) continue;
                for (int k = 0; k < lh->GetLocationCount(); ++k) {
                    aLocation* l = lh->GetLocationByIndex(k);
                    if (l->id >= first && l->id <= last) l->AddVisual(vis, priority);
                }
            }
        }
    }
    return 1;
}

// The trash has its own check for duplicates: the same id may stand in objects and in the trash at
// once, as it does for a moment in AddObject and RemoveZoneObjects.
int aObjectHandler::AddObjectTrash(int id, int type, const char* name, const char* iconName, int iconImageType) {
    if (GetObjectPtrTrash(id)) {
        aErr::Log1(0, "aObjectHandler::AddObjectTrash -> Object with that ID already exists -> ", id);
        return 0;
    }
    auto* o = new aObject;
    if (!o->Init(id, type, name, iconName, iconImageType)) {
        delete o;
        return 0;
    }
    trash.Add(o);
    return 1;
}

int aObjectHandler::AddObjectTrashFrom(int id) {
    aObject* o = GetObjectPtr(id);
    if (!o) {
        aErr::Log1(0, "aObjectHandler::AddObjectTrashFrom -> Object with that ID does not exist -> ", id);
        return 0;
    }
    // Copies the name, icon and types alone; accessibilities and presentations stay behind.
    if (!AddObjectTrash(id, o->type, o->name.Text(), o->iconName.Text(), o->iconImageType)) return 0;
    // Init has set the active space, so the original's space is put back.
    GetObjectPtrTrash(id)->zone = o->zone;
    return 1;
}

int aObjectHandler::RemoveObjectTrash(int id) {
    const int i = IndexOf(trash, id);
    if (i < 0) return 0;
    trash.RemoveAt(i, 1);
    return 1;
}

int aObjectHandler::RemoveZoneObjects(int zoneId) {
    const bool saving = gApplication && gApplication->IsSaveFileOpen();
    // i stays put after a removal, because the next object moves into its place.
    for (int i = 0; i < objects.GetTop();) {
        aObject* o = objects.Get(i);
        if (o->zone != zoneId) {
            ++i;
            continue;
        }
        const int id = o->id;
        // An object in the bag leaves a trash copy, which has to be made while the original still
        // exists. The bag entry is taken out before the exchange and put back after it, so the bag
        // does not hold the id while its object changes. AddObject reverses this when the id comes
        // back.
        if (!saving && bag && bag->IsIn(id)) {
            bag->Remove(id);
            AddObjectTrashFrom(id);
            objects.RemoveAt(i, 1);
            bag->AddSilently(id);
        } else {
            objects.RemoveAt(i, 1);
        }
    }
    return 1;
}

// Frees what the visuals of a space hold without removing the objects; the 3D types need Free3D on
// top.
int aObjectHandler::ResetZoneVisuals(int zoneId) {
    for (int i = 0; i < objects.GetTop(); ++i) {
        aObject* o = objects.Get(i);
        if (o->zone != zoneId) continue;
        for (int p = 0; p < o->GetPresentationCount(); ++p) {
            aPresentation* pres = o->GetPresentation(p);
            for (int v = 0; v < pres->GetVisualCount(); ++v) {
                aVisualObject* vis = pres->GetVisual(v);
                vis->Free();
                if (vis->type == kVisual3D || vis->type == kVisualCharacter) vis->Free3D();
            }
        }
    }
    return 1;
}

// Save order: the count of objects without the bag object, those objects in list order, the trash
// count, the trash, and the bag object at the end. No id is stored with a live object at this
// level, so a load depends on the same objects in the same order.
bool aObjectHandler::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aObjectHandler::LoadSave -> fp == NULL");
        return false;
    }
    const bool reading = mode == 1;
    int32_t count = 0;
    // The comparison adds 1 or 0: 12 objects including the bag object give 11.
    for (int i = 0; i < objects.GetTop(); ++i) count += objects.Get(i)->id != kBagObject;
    const int32_t present = count;
    if (!aLoadSaveWords(file, mode, &count, 1)) {
        aErr::Log(0, "aObjectHandler::LoadSave -> count FAILED");
        return false;
    }
    if (count != present) {
        aErr::Log(0, "aObjectHandler::Load -> invalid number of objects");
        return false;
    }
    for (int i = 0; i < objects.GetTop(); ++i) {
        aObject* o = objects.Get(i);
        if (o->id == kBagObject) continue;
        if (!o->LoadSave(file, mode, tick)) {
            aErr::Log1(0, "aObjectHandler::LoadSave -> object FAILED -> ", o->id);
            return false;
        }
    }
    int32_t trashCount = trash.GetTop();
    // Tested before the trash is emptied, so a damaged count leaves the present trash alone.
    if (!aLoadSaveWords(file, mode, &trashCount, 1) || trashCount < 0 || trashCount > kMaxSavedItems) {
        aErr::Log(0, reading ? "aObjectHandler::LoadSave -> Reading error -> Trash 1"
                             : "aObjectHandler::LoadSave -> Writing error -> Trash 1");
        return false;
    }
    if (reading) {
        trash.DeleteAll();
        for (int i = 0; i < trashCount; ++i) {
            int32_t w[3];
            aString n, icon;
            if (!aReadWords(file, w, 3)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Reading error -> Trash 1");
                return false;
            }
            if (!n.LoadSave(file, 1, tick)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Reading error -> Trash 3");
                return false;
            }
            if (!icon.LoadSave(file, 1, tick)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Reading error -> Trash 5");
                return false;
            }
            // The result is not tested: a repeated id is logged and passed over. The space is not
            // in the file, so the copy gets the active one.
            AddObjectTrash(w[0], w[1], n.Text(), icon.Text(), w[2]);
        }
    } else {
        for (int i = 0; i < trash.GetTop(); ++i) {
            aObject* o = trash.Get(i);
            const int32_t w[3] = {o->id, o->type, o->iconImageType};
            if (!aWriteWords(file, w, 3)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Writing error -> Trash 1");
                return false;
            }
            if (!o->name.LoadSave(file, 2, tick)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Writing error -> Trash 3");
                return false;
            }
            if (!o->iconName.LoadSave(file, 2, tick)) {
                aErr::Log(0, "aObjectHandler::LoadSave -> Writing error -> Trash 5");
                return false;
            }
        }
    }
    // The bag object is required in both directions and comes last, after the objects and the
    // trash have been dealt with.
    aObject* bagObject = GetObjectPtr(kBagObject);
    if (!bagObject) {
        aErr::Log(0, "aObjectHandler::LoadSave -> poB == NULL -> BAG");
        return false;
    }
    if (!bagObject->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aObjectHandler::LoadSave -> poB LoadSave -> BAG");
        return false;
    }
    return true;
}
