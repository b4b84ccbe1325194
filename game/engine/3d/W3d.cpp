/*
 * Turns ids into 3D objects through two tables of rows: the position of an id's row is its slot,
 * and the slot holds the source or instance made from that row on first use. Obtain makes and
 * activates instances, W3dGetSource makes and loads sources, and both live in the one Layer that
 * L() returns. W3dUpdate runs the frame over the active instances and the registered extras in a
 * fixed order. Saving writes the existing instances as length-prefixed records, and loading feeds
 * the records back through Obtain. Instances use data taken from sources, so they are unloaded
 * before the sources go.
 */
#include "game/engine/3d/W3d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "engine3d/model/model.h"
#include "engine3d/system/log.h"
#include "game/engine/3d/character/CollisionWrap.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/control/aCollisionHandler.h"

float W3dFrameTime = 0.05f;
float W3dFrameSeconds = 0.0f;
int W3dLocationEntered = 0;
namespace {
// The collision part of the frame: the world's collision model in the engine, the counters and
// touch flags of the last frame cleared, and the movable colliders of the current space hashed
// where their frames are now. The spaces make their collision space current without loading its
// model (only one space's rules load it exclusively), so while the engine holds no collision
// model at all the current space's model is loaded here: without it the characters would stand
// on no floor and walk through every wall.
bool CollisionModelLoaded() {
    // Looks at the direct children of the root frame and no deeper; without a root the answer is
    // false.
    for (const TFrame* f = pFrameMng->root ? pFrameMng->root->firstChild : nullptr; f; f = f->next)
        if (std::strcmp(f->name, "GlobalCollision") == 0) return true;
    return false;
}

// The step length is ignored, since this step clears and re-hashes state instead of moving
// anything. Without an application, a handler or an active space the loading part is skipped and
// the engine's managers are still updated.
void CollisionStep(float) {
    aCollisionHandler* handler = gApplication ? gApplication->GetCollisionHandler() : nullptr;
    if (aCollisionSpace* space = handler ? handler->GetActiveCollisionSpace() : nullptr;
        space && !space->loaded && !CollisionModelLoaded())
        space->LoadGeometry();
    pCollisionMng->Update();
    pColliderMng->Update();
    if (TCollisionSpace* space = pCollisionDirector->GetCurrentSpace()) space->UpdateMovable();
}
}  // namespace

// W3dUpdate tests both step pointers before calling them, so setting one to null switches that
// step off.
W3dStepFunction W3dCollisionStep = CollisionStep;
W3dStepFunction W3dMoverStep = TCollisionMover::EndFrame;
W3dEventSinkFunction W3dEventSink = nullptr;
std::vector<W3dRenderEntry> W3dRenderList;

namespace {

// Upper bound for a record length read from a save: a damaged length is refused before the buffer
// is resized to it.
constexpr int kMaxInstanceRecord = 1 << 20;

// A slot number, counted from the table's base id, and the file that replaces the slot's default
// path.
struct Named {
    int n;
    const char* path;
};

// Gives each slot an animation row named after its number and then lets the two lists override it.
// Slot 0x4B stays "data/anim/A04B.a3a", slot 0x4A becomes PointingDown.a3a, and slot 1 becomes a
// model row for player.a3m.
std::vector<W3dSourceRow> MakeDefaultSources() {
    // The models of the instance table, then the animations the game names. A model's slot is
    // one the spaces never hand to an animation operation (0x12 is the climb up a ladder).
    static const Named models[] = {
        {1, "data/Models/player.a3m"},     {2, "data/Models/bottle.a3m"},   {3, "data/Models/mynah.a3m"},
        {4, "data/Models/companion.a3m"},  {5, "data/Models/ladder.a3m"},   {0x0d, "data/Models/tombstone.a3m"},
        {0x0e, "data/Models/dummyMan.a3m"}, {0x0f, "data/Models/reflector.a3m"}, {0x10, "data/Models/lift.a3m"},
        {0x11, "data/Models/shovel.a3m"},  {0x17, "data/Models/knife.a3m"},  {0x13, "data/Models/scissors.a3m"},
        {0x14, "data/Models/screen_a09.a3m"}, {0x15, "data/Models/ring.a3m"}, {0x16, "data/Models/object.a3m"},
    };
    static const Named animations[] = {
        {0x4A, "data/anim/PointingDown.a3a"}, {0x57, "data/anim/KN01A00M.A3A"}, {0x58, "data/anim/KN02A00M.A3A"},
        {0x7D, "data/anim/ST78A01M.A3A"},     {0x81, "data/anim/ST85A00M.A3A"}, {0x8A, "data/anim/ST91A00M.A3A"},
        {0x8E, "data/anim/ST96A00M.A3A"},     {0x90, "data/anim/ST106A00M.A3A"}, {0x99, "data/anim/ST111A00M.A3A"},
    };
    std::vector<W3dSourceRow> rows;
    for (int n = 0; n < kW3dSourceSlots; ++n) {
        W3dSourceRow row{kW3dSourceBase + n, kW3dKindAnimation, "", 0, 0};
        char path[64];
        std::snprintf(path, sizeof path, "data/anim/A%03X.a3a", n);
        row.path = path;
        // A match here changes the kind as well as the path, while a match in the animation list
        // changes the path alone. The two lists share no slot number, so their order does not
        // matter.
        for (const Named& m : models)
            if (m.n == n) row.kind = kW3dKindModel, row.path = m.path;
        for (const Named& a : animations)
            if (a.n == n) row.path = a.path;
        rows.push_back(row);
    }
    return rows;
}

// Builds the rows from general to special: the "object" model first, then the two ranges, then the
// named list, where the last assignment wins. Many slots share the name "object" or "ring", so a
// row is identified by its id and not by its name.
std::vector<W3dInstanceRow> MakeDefaultInstances() {
    struct Row {
        int n, kind, model;
        const char* name;
    };
    static const Row named[] = {
        {0x01, 4, 1, "player"},    {0x05, 1, 2, "bottle"},      {0x07, 4, 4, "companion1"}, {0x08, 4, 4, "companion2"},
        {0x09, 4, 4, "companion3"}, {0x0a, 1, 3, "mynah"},      {0x0b, 4, 4, "diver"},      {0x0d, 4, 4, "companion4"},
        {0x12, 1, 5, "ladder"},     {0x13, 1, 0x0d, "tombstone"}, {0x20, 1, 0x0e, "dummyMan"}, {0x24, 1, 0x14, "screen_a09"}, {0x2a, 1, 0x10, "lift"},
        {0x2b, 1, 0x11, "shovel"},  {0x2c, 1, 0x17, "knife"},    {0x2f, 1, 0x13, "scissors"},
    };
    std::vector<W3dInstanceRow> rows;
    for (int n = 0; n < kW3dInstanceSlots; ++n) {
        W3dInstanceRow row{kW3dInstanceBase + n, kW3dKindModel, kW3dSourceBase + 0x16, "object"};
        if (n >= 0x14 && n <= 0x1f) row.source = kW3dSourceBase + 0x15, row.name = "ring";
        // Numbers the reflectors from 1: slot 0x25 is "reflector1" and slot 0x29 is "reflector5".
        if (n >= 0x25 && n <= 0x29) row.source = kW3dSourceBase + 0x0f, row.name = "reflector" + std::to_string(n - 0x24);
        for (const Row& r : named)
            if (r.n == n) row.kind = r.kind, row.source = kW3dSourceBase + r.model, row.name = r.name;
        rows.push_back(row);
    }
    return rows;
}

// The state of the whole layer. sources[i] belongs to sourceRows[i] and instances[i] to
// instanceRows[i], so a row may not change place while its slot is filled. The tables can be
// shorter than the slot arrays, never longer.
struct Layer {
    std::vector<W3dSourceRow> sourceRows = MakeDefaultSources();
    std::vector<W3dInstanceRow> instanceRows = MakeDefaultInstances();
    std::unique_ptr<M3dSource> sources[kW3dSourceSlots];
    std::unique_ptr<M3dInstance> instances[kW3dInstanceSlots];
    // Borrowed pointers: the layer does not delete extras, and an owner has to remove its extra
    // before destroying it.
    std::vector<W3dExtra*> extras;
    std::string lastError;
};

// Built on the first call, so code that runs during static initialisation elsewhere can already
// use the layer.
Layer& L() {
    static Layer layer;
    return layer;
}

// A linear search by id, so a replaced table may list its ids in any order or with gaps. With
// duplicate ids the first row wins. The result is -1 or a valid index into both the rows and the
// slots.
int InstanceSlot(int32_t id) {
    const auto& rows = L().instanceRows;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i);
    return -1;
}

int SourceSlot(int32_t id) {
    const auto& rows = L().sourceRows;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i);
    return -1;
}

std::string Hex(int32_t id) {
    char t[16];
    std::snprintf(t, sizeof t, "0x%08x", uint32_t(id));
    return t;
}

// Ignores locks; callers that must respect them test the count first. An empty slot is left as it
// is.
void Delete(int slot) {
    std::unique_ptr<M3dInstance>& p = L().instances[slot];
    if (!p) return;
    p->Deactivate();
    p->Unload();
    p.reset();
}

// The instance of an id, made and activated when new; null (logged) for an unknown id.
M3dInstance* Obtain(int32_t id, const char* who) {
    const int slot = InstanceSlot(id);
    if (slot < 0) {
        W3dError(std::string(who) + " -> Invalid instance " + Hex(id));
        return nullptr;
    }
    std::unique_ptr<M3dInstance>& p = L().instances[slot];
    if (!p) {
        const W3dInstanceRow& row = L().instanceRows[size_t(slot)];
        // The row's kind picks the class, and a kind that is neither character nor animation
        // becomes a plain model.
        if (row.kind == kW3dKindCharacter) p = std::make_unique<M3dCharacter>(row.id, row.kind, row.source, row.name);
        else if (row.kind == kW3dKindAnimation) p = std::make_unique<M3dAnimation>(row.id, row.kind, row.source, row.name);
        else p = std::make_unique<M3dModel>(row.id, row.kind, row.source, row.name);
    }
    // Also wakes an existing instance that W3dFreeSources has deactivated. No lock is added here,
    // so an instance that was only asked for goes at the next W3dFreeInstances.
    if (!p->active) p->Activate();
    return p.get();
}

}  // namespace

// A separate copy of the built-in rows, which W3dSetTables does not touch; it can be passed back
// there to restore the defaults.
const std::vector<W3dSourceRow>& W3dDefaultSources() {
    static const std::vector<W3dSourceRow> rows = MakeDefaultSources();
    return rows;
}

const std::vector<W3dInstanceRow>& W3dDefaultInstances() {
    static const std::vector<W3dInstanceRow> rows = MakeDefaultInstances();
    return rows;
}

void W3dSetTables(const std::vector<W3dSourceRow>& sources, const std::vector<W3dInstanceRow>& instances) {
    // Locked instances go too. The slots must be empty before the rows change, or an old object
    // would be found under the id of a new row.
    for (int i = 0; i < kW3dInstanceSlots; ++i) Delete(i);
    W3dFreeSources();
    L().sourceRows.assign(sources.begin(), sources.begin() + std::min<size_t>(sources.size(), kW3dSourceSlots));
    L().instanceRows.assign(instances.begin(), instances.begin() + std::min<size_t>(instances.size(), kW3dInstanceSlots));
}

// The pointer leads into the live table and holds until W3dSetTables replaces the rows.
const W3dSourceRow* W3dFindSourceRow(int32_t id) {
    const int s = SourceSlot(id);
    return s < 0 ? nullptr : &L().sourceRows[size_t(s)];
}

const W3dInstanceRow* W3dFindInstanceRow(int32_t id) {
    const int s = InstanceSlot(id);
    return s < 0 ? nullptr : &L().instanceRows[size_t(s)];
}

const std::string& W3dLastError() { return L().lastError; }

void W3dError(const std::string& text) {
    L().lastError = text;
    // The text goes through "%s" so that a percent sign in it, from a path for instance, is not
    // taken as a format.
    pLog->Add("%s", text.c_str());
}

void W3dTrigger(int cause, int p1, int p2) { W3dTriggerEvent(aEvent(cause, p1, p2)); }

// A sink takes the event instead of the application's handler, not in addition to it. With neither
// present the event is dropped.
void W3dTriggerEvent(const aEvent& event) {
    if (W3dEventSink) return W3dEventSink(event);
    if (aEventHandler* e = gApplication ? gApplication->GetEventHandler() : nullptr) e->Trigger(event);
}

// The result points into W3dRenderList, so adding or removing entries can invalidate it.
W3dRenderEntry* W3dFindRenderEntry(const TFrame* frame) {
    for (W3dRenderEntry& e : W3dRenderList)
        if (e.frame == frame) return &e;
    return nullptr;
}

// Null and an extra already in the list are ignored, so registering twice does not advance an
// extra twice per frame.
void W3dAddExtra(W3dExtra* extra) {
    if (extra && std::find(L().extras.begin(), L().extras.end(), extra) == L().extras.end()) L().extras.push_back(extra);
}

void W3dRemoveExtra(W3dExtra* extra) { L().extras.erase(std::remove(L().extras.begin(), L().extras.end(), extra), L().extras.end()); }

void W3dUpdate(int elapsedMs) {
    // A negative time becomes 0 and a long pause is cut to the limit, so 40 gives a step of 0.04 s
    // and -5 gives none.
    const int ms = std::clamp(elapsedMs, 0, kW3dMaxFrameMs);
    const float seconds = float(ms) / 1000.0f;
    W3dFrameSeconds = seconds;
    Layer& l = L();
    if (W3dCollisionStep) W3dCollisionStep(seconds);
    // The slots are a fixed array, so an Update that creates an instance does not disturb the
    // loop. One made active in a later slot is still reached in the same pass if its kind matches.
    for (auto& p : l.instances)
        if (p && p->active && p->kind == kW3dKindAnimation) p->Update(seconds);
    for (auto& p : l.instances)
        if (p && p->active && p->kind == kW3dKindCharacter) p->Update(seconds);
    pModelMng->UpdateModels(seconds);
    for (auto& p : l.instances)
        if (p && p->active && p->kind != kW3dKindAnimation && p->kind != kW3dKindCharacter) p->Update(seconds);
    if (W3dMoverStep) W3dMoverStep(seconds);
    // Works on a copy, because an Advance may add or remove extras; such a change shows in the
    // next frame's list.
    const std::vector<W3dExtra*> extras = l.extras;
    if (W3dLocationEntered) {
        // Lowered before the extras run, so an entry raised during their Advance is kept for the
        // next frame.
        W3dLocationEntered = 0;
        // One draw shared by the extras, which therefore jump ahead by the same time and then
        // still take the normal step below.
        const float settle = fRandomf(10.0f);
        for (W3dExtra* e : extras) e->Advance(settle);
    }
    for (W3dExtra* e : extras) e->Advance(seconds);
}

// Two instances with records of 10 and 0 bytes give 8 bytes of header, 8 + 10 and 8 + 0, 34 bytes
// together. A failure part way returns 0 and leaves what was already written in the stream.
int W3dSaveInstances(xStream* s) {
    if (!s) return 0;
    const std::vector<int32_t> ids = W3dInstanceIds();
    if (!s->WriteI32(kW3dSaveVersion) || !s->WriteI32(int32_t(ids.size()))) return 0;
    for (int32_t id : ids) {
        // The record is collected in memory first because its length has to stand in front of it.
        xMemoryStream record;
        if (!W3dFindInstance(id)->Save(record)) return 0;
        if (!s->WriteI32(id) || !s->WriteI32(int32_t(record.bytes.size()))) return 0;
        if (!record.bytes.empty() && !s->Write(record.bytes.data(), int(record.bytes.size()))) return 0;
    }
    return 1;
}

int W3dLoadInstances(xStream* s) {
    const auto fail = [](const std::string& why) {
        W3dError("W3dLoadInstances -> " + why);
        return 0;
    };
    int32_t version = 0, count = 0;
    if (!s || !s->ReadI32(version) || !s->ReadI32(count)) return fail("instance section cut short");
    if (version != kW3dSaveVersion) return fail("unknown instance section version " + std::to_string(version));
    // There cannot be more instances than slots, so a larger count is a sign of damage.
    if (count < 0 || count > kW3dInstanceSlots) return fail("instance count " + std::to_string(count) + " out of range");
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0, size = 0;
        if (!s->ReadI32(id) || !s->ReadI32(size)) return fail("instance record " + std::to_string(i) + " cut short");
        if (size < 0 || size > kMaxInstanceRecord) return fail("instance " + Hex(id) + " record length out of range");
        xMemoryStream record;
        // The instance reads from its own copy of the record, so a faulty Load cannot run on into
        // the next one.
        record.bytes.resize(size_t(size));
        if (size > 0 && !s->Read(record.bytes.data(), size)) return fail("instance " + Hex(id) + " record cut short");
        if (InstanceSlot(id) < 0) return fail("Invalid instance " + Hex(id));
        M3dInstance* inst = Obtain(id, "W3dLoadInstances");
        // Bytes left over count as damage just like a failed Load: the record must be used up
        // exactly.
        if (!inst || !inst->Load(record) || record.Left() != 0)
            return fail("instance " + Hex(id) + " record damaged");
    }
    return 1;
}

// Locked instances survive, but W3dFreeSources then unloads and deactivates them too, so they sit
// out W3dUpdate until they are asked for by id again.
void W3dReset() {
    for (int i = 0; i < kW3dInstanceSlots; ++i)
        if (L().instances[i] && L().instances[i]->locks <= 0) Delete(i);
    W3dFreeSources();
}

// Unlike W3dReset this keeps the sources loaded, so making the same instances again does not read
// their files again.
void W3dFreeInstances() {
    for (int i = 0; i < kW3dInstanceSlots; ++i)
        if (L().instances[i] && L().instances[i]->locks <= 0) Delete(i);
}

void W3dFreeSources() {
    // Instances drop what they took from the sources and their frames (the scene is cleared
    // after this), and take both again when next used.
    for (auto& p : L().instances)
        if (p) p->Unload(), p->Deactivate();
    for (auto& s : L().sources)
        if (s) s->Unload(), s.reset();
}

M3dModel* W3dLockInstance(int32_t id) {
    M3dInstance* inst = Obtain(id, "W3dLockInstance");
    if (!inst) return nullptr;
    ++inst->locks;
    return dynamic_cast<M3dModel*>(inst);
}

void W3dUnlockInstance(int32_t id) {
    const int slot = InstanceSlot(id);
    if (slot < 0) return W3dError("W3dUnlockInstance -> Invalid instance " + Hex(id));
    M3dInstance* inst = L().instances[slot].get();
    if (!inst) return;
    // The count does not go below zero. After two locks the first unlock leaves 1 and the second
    // deletes. An instance that was never locked is deleted by a single unlock, and pointers to it
    // end there.
    if (inst->locks > 0) --inst->locks;
    if (inst->locks == 0) Delete(slot);
}

M3dCharacter* W3dGetCharacter(int32_t id) { return dynamic_cast<M3dCharacter*>(Obtain(id, "W3dGetCharacter")); }

M3dAnimation* W3dGetAnimation(int32_t id) {
    const W3dInstanceRow* row = W3dFindInstanceRow(id);
    // Tests the row first, so a wrong kind makes no instance. An unknown id has no row and goes on
    // to Obtain, which logs it.
    if (row && row->kind != kW3dKindAnimation) return nullptr;
    return dynamic_cast<M3dAnimation*>(Obtain(id, "W3dGetAnimation"));
}

M3dInstance* W3dFindInstance(int32_t id) {
    const int slot = InstanceSlot(id);
    return slot < 0 ? nullptr : L().instances[slot].get();
}

int W3dInstanceCount() {
    int n = 0;
    for (auto& p : L().instances) n += p ? 1 : 0;
    return n;
}

std::vector<int32_t> W3dInstanceIds() {
    std::vector<int32_t> ids;
    // Runs over the rows and not the slots, because a replaced table may have fewer rows than
    // there are slots.
    for (size_t i = 0; i < L().instanceRows.size(); ++i)
        if (L().instances[i]) ids.push_back(L().instanceRows[i].id);
    return ids;
}

M3dSource* W3dGetSource(int32_t id) {
    const int slot = SourceSlot(id);
    if (slot < 0) {
        W3dError("W3dGetSource -> Invalid source " + Hex(id));
        return nullptr;
    }
    std::unique_ptr<M3dSource>& p = L().sources[slot];
    if (!p) {
        const W3dSourceRow& row = L().sourceRows[size_t(slot)];
        if (row.kind == kW3dKindModel) p = std::make_unique<M3dModelSource>(row.id, row.kind, row.path, row.flags);
        else p = std::make_unique<M3dAnimationSource>(row.id, row.kind, row.path, row.flags);
    }
    std::string error;
    // A source that fails to load stays in its slot unloaded, so the next request tries the file
    // again. A loaded one is returned without another read.
    if (!p->loaded && !p->Load(&error)) {
        // The load has told the log what is wrong with which file: here it is only kept.
        L().lastError = "W3dGetSource -> " + error;
        return nullptr;
    }
    return p.get();
}

M3dModelSource* W3dGetModelSource(int32_t id) {
    const W3dSourceRow* row = W3dFindSourceRow(id);
    // The cast holds because W3dGetSource picks the class from this same kind. An unknown id or
    // another kind gives null without a log entry.
    return row && row->kind == kW3dKindModel ? static_cast<M3dModelSource*>(W3dGetSource(id)) : nullptr;
}

M3dAnimationSource* W3dGetAnimationSource(int32_t id) {
    const W3dSourceRow* row = W3dFindSourceRow(id);
    return row && row->kind == kW3dKindAnimation ? static_cast<M3dAnimationSource*>(W3dGetSource(id)) : nullptr;
}

// Counts sources that were made, including those whose load failed.
int W3dSourceCount() {
    int n = 0;
    for (auto& p : L().sources) n += p ? 1 : 0;
    return n;
}
