/*
 * Picks, from a list of fixed cameras, the nearest one that sees a chosen character and asks for a
 * change to its location. SetAutoCameras reads the list from a text file and then ties each camera
 * to the location whose background has the same name, which gives it the visibility data it needs
 * to be chosen. Update does the periodic search and only queues an event; whoever handles that
 * event can ask QueuedChoiceStands whether the choice still holds. A save stores the path of the
 * list and not the cameras, so loading reads the file again.
 */
#include "game/engine/control/autoCamera.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine3d/model/frame.h"
#include "game/engine/3d/character/CollisionWrap.h"
#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"

namespace {

constexpr int kLocationChange = 4;
// Upper limit for the path length read from a save, checked before memory is reserved for it.
constexpr uint32_t kMaxNameLength = 1024;

// out = a x b, row vectors.
void Product(float* out, const float* a, const float* b) {
    // The result is built in a local array, so out may be the same matrix as a or b.
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
            r[4 * i + j] = s;
        }
    std::memcpy(out, r, sizeof r);
}

// p x m for the point (x, y, z, 1).
void Transform(const float* p, const float* m, float out[4]) {
    // The translation sits in elements 12 to 14. out must not overlap p, because p is still read
    // after the first results are written.
    for (int j = 0; j < 4; ++j) out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
}

// The camera's place: the translation of the inverse of its (rigid) view matrix.
void CameraPosition(const float* v, float out[3]) {
    // Works only for rotation plus translation, where the transposed rotation is the inverse. With
    // no rotation and a translation of (0, 0, 5) the camera stands at (0, 0, -5).
    for (int j = 0; j < 3; ++j) out[j] = -(v[12] * v[4 * j] + v[13] * v[4 * j + 1] + v[14] * v[4 * j + 2]);
}

// A list of cameras set up in another space (the chapter's call into a space keeps the list of
// the space before until the new one's rules set their own) chooses none of its views here.
bool OfTheActiveSpace(int locationId) {
    aZoneHandler* zones = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aLocationHandler* locations = gApplication ? gApplication->GetLocationHandler() : nullptr;
    const aLocation* l = locations ? locations->GetLocationPtr(locationId) : nullptr;
    return l && zones && l->zone == zones->activeZoneId;
}

}  // namespace

autoCamera::autoCamera() = default;
autoCamera::~autoCamera() { Release(); }

aVisualObjectBejba* autoCamera::Actor() const {
    if (actorId == 0) return nullptr;
    // The object is looked up by id on each call instead of keeping a pointer, and the type test
    // is what makes the static_cast valid.
    aVisualObject* v = VisObjGet(actorId);
    return v && v->GetType() == kVisualCharacter ? static_cast<aVisualObjectBejba*>(v) : nullptr;
}

void autoCamera::ParseCameras(const char* data, size_t size) {
    aCameraHandler parsed;
    parsed.ParseText(data, size);
    for (int i = 0; i < parsed.GetCount(); ++i) {
        const aCameraRecord* r = parsed.Get(i);
        autoCameraEntry e;
        std::memcpy(e.view, r->view, sizeof e.view);
        std::memcpy(e.projection, r->projection, sizeof e.projection);
        std::memcpy(e.viewProjection, r->viewProjection, sizeof e.viewProjection);
        // A second projection with nine tenths of the height angle, so 60 degrees become 54.
        // Update tests the character against this one, so a camera drops out before the character
        // reaches the edge of its picture.
        aCameraHandler::Projection(e.narrow, 0.9f * r->heightAngle, r->aspect, r->nearClip, r->farClip);
        Product(e.viewNarrow, e.view, e.narrow);
        e.loaded = 1;
        // A first value only; AttachVisibility replaces it with the id of the matching location.
        e.locationId = r->sequence;
        e.name = r->name;
        entries.push_back(std::move(e));
    }
}

void autoCamera::SetAutoCameras(const char* path) {
    // Marks a change still in the event queue as outdated, since it was chosen from the list being
    // replaced.
    queuedOvertaken = 1;
    ReleaseVisibility();
    entries.clear();
    // The path is kept even when the file cannot be opened; the list then stays empty and Update
    // ends in Miss.
    fileName = path ? path : "";
    if (path && *path) {
        if (FILE* f = fopen_win(path, "rb")) {
            std::string text;
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
            ParseCameras(text.data(), text.size());
        }
    }
    aZoneHandler* zones = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aLocationHandler* locations = gApplication ? gApplication->GetLocationHandler() : nullptr;
    if (!zones || !locations || zones->activeZoneId == 0) return;
    // Must follow the parsing, because AttachVisibility searches the entries. Cameras that find no
    // location here keep no visibility data, and Update skips them.
    for (int i = 0; i < locations->GetLocationCount(); ++i) {
        aLocation* l = locations->GetLocationByIndex(i);
        if (l && l->zone == zones->activeZoneId && l->GetBgr()) AttachVisibility(l->GetBgr()->GetNameText(), l->id);
    }
}

int autoCamera::AttachVisibility(const char* backgroundName, int locationId) {
    if (!backgroundName) return 0;
    std::string name = backgroundName;
    // Cut at the first dot, so "room.a.bmp" looks for a camera called "room". The comparison is
    // exact, including upper and lower case.
    if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    for (autoCameraEntry& e : entries) {
        if (e.name != name) continue;
        // Only the first entry with the name is tied. If two locations share a background name,
        // the later call replaces the data and the location id of the earlier one.
        e.visibility = std::make_unique<Visibility>();
        e.visibility->LoadCache(0, name.c_str(), "");
        e.visibility->locationId = locationId;
        e.visibility->name = name;
        e.locationId = locationId;
        return 1;
    }
    return 0;
}

void autoCamera::ReleaseVisibility() {
    for (autoCameraEntry& e : entries) e.visibility.reset();
}

int autoCamera::Update() {
    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32. The first call counts as 0 because there is no earlier tick.
    const uint32_t delta = clockStarted ? now - lastTick : 0;
    lastTick = now;
    clockStarted = 1;
    if (intervalOn) {
        accumulated += float(delta);
        if (accumulated <= interval) return 0;
    }
    aVisualObjectBejba* actor = Actor();
    if (entries.empty() || !actor || !enabled) return Miss();
    if (!forced) {
        // Called before character is read, and a character that is still missing counts as state
        // 0.
        actor->Load3D();
        const int state = actor->character ? actor->character->movementState : 0;
        // States 1 and 5 stop the search and set hold, state 0 keeps a hold that is set, and any
        // other state ends it. For the states 1, 0, 2 the search resumes at 2. forced skips all of
        // this.
        if (state == 1 || state == 5) {
            hold = 1;
            return 0;
        }
        if (state == 0 && hold) return 0;
        hold = 0;
    }
    misses = 0;
    const M3dCharacter* body = dynamic_cast<const M3dCharacter*>(actor->instance);
    // Falls back from the bone to the instance position, and to the origin when there is no
    // instance.
    float p[4] = {0, 0, 0, 1};
    if (body) {
        aUtility::GetBonePosition(p, body, 7);
    } else if (actor->instance) {
        actor->instance->GetPosition(p);
    }
    // The points a camera may see: the frames "Head", "Body", "LegR2" and "LegL2" of the
    // character's engine model together, or the skeleton joints 1 to 4 one by one.
    std::vector<float> frames;
    if (TModelCharacter* model = actor->body ? actor->body->mover.model : nullptr; model && model->root && pFrameMng)
        for (const char* name : {"Head", "Body", "LegR2", "LegL2"})
            if (TFrame* f = pFrameMng->FrameFind(model->root, name, 1, 0)) {
                const TVector at = f->GetPos();
                frames.insert(frames.end(), {at.x, at.y, at.z});
            }
    std::vector<float> joints;
    for (int j = 1; j <= 4; ++j) {
        float q[4] = {p[0], p[1], p[2], 1};
        // Without a skeleton body all four points stay at the character's position p.
        if (body) aUtility::GetBonePosition(q, body, j);
        joints.insert(joints.end(), {q[0], q[1], q[2]});
    }
    // best starts as a distance limit: a camera at 99999 or beyond still counts in seeing but is
    // never chosen.
    float best = 99999.0f, current = 0;
    int bestLocation = 0;
    seeing = 0;
    aLocationHandler* locations = gApplication ? gApplication->GetLocationHandler() : nullptr;
    aLocation* main = locations ? locations->GetActiveMainLocation() : nullptr;
    const int mainId = main ? main->id : 0;
    const int width = gApplication ? gApplication->GetScreenWidth() : 800;
    const int height = gApplication ? gApplication->GetScreenHeight() : 600;
    for (size_t i = 0; i < entries.size(); ++i) {
        autoCameraEntry& e = entries[i];
        if (!e.loaded) continue;
        float c[4];
        // c is not yet divided by c[3]. The test that c[3] is positive has to come first, as it
        // guards the divisions: x = 3 with w = 4 gives 0.75, inside, while x = 5 gives 1.25,
        // outside.
        Transform(p, e.viewNarrow, c);
        // Behind the camera, or (mend) exactly in its plane: outside the narrow frustum.
        if (!(c[3] > 0) || c[0] / c[3] < -1 || c[0] / c[3] > 1 || c[1] / c[3] < -1 || c[1] / c[3] > 1 || c[2] < 1.0f)
            continue;
        if (!e.visibility || !OfTheActiveSpace(e.locationId)) continue;
        // The visibility test gets the full projection, not the narrow one, together with half the
        // present screen size.
        std::memcpy(e.visibility->viewProjection.m, e.viewProjection, sizeof e.viewProjection);
        e.visibility->halfWidth = float(width) / 2, e.visibility->halfHeight = float(height) / 2;
        bool seen = !frames.empty() && e.visibility->TestPoints(int(frames.size() / 3), frames.data()) != 0;
        // The joints are tried one at a time, only until one is seen and only if the frames were
        // not.
        for (int j = 0; j < 4 && !seen; ++j) seen = e.visibility->TestPoints(1, &joints[size_t(3 * j)]) != 0;
        if (!seen) continue;
        float cam[3];
        CameraPosition(e.view, cam);
        const float d = std::sqrt((cam[0] - p[0]) * (cam[0] - p[0]) + (cam[1] - p[1]) * (cam[1] - p[1]) +
                                  (cam[2] - p[2]) * (cam[2] - p[2]));
        // The strict comparison lets the earlier entry win when two cameras are equally far away.
        if (d < best) {
            best = d;
            currentChoice = int(i);
            bestLocation = e.locationId;
            if (bestLocation == mainId) current = d;
        }
        ++seeing;
    }
    if (seeing == 0) {
        aErr::Log(0, " ------------ No visibility camera see's charater nresult==0 ------ ");
        return Miss();
    }
    if (bestLocation != mainId && bestLocation > 0) {
        if (std::fabs(current - best) < 2.0f) return 0;
        if (aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr) {
            events->Trigger(kLocationChange, bestLocation, 0, 0, 0);
            // Remembers the target and the main location it was chosen from, so that
            // QueuedChoiceStandsYet can tell later whether the situation has changed.
            queuedLocation = bestLocation;
            queuedFrom = mainId;
            queuedOvertaken = 0;
        }
        accumulated = 0;
        forced = 0;
    }
    return 1;
}

// Looks without using up the choice. If 12 was chosen while 10 was the main location and the main
// location is 11 by now, the answer is false; it is also false once the cameras are disabled or
// replaced.
bool autoCamera::QueuedChoiceStandsYet(int locationId) const {
    if (queuedLocation == 0 || locationId != queuedLocation) return true;  // not a choice of ours
    aLocationHandler* locations = gApplication ? gApplication->GetLocationHandler() : nullptr;
    const aLocation* main = locations ? locations->GetActiveMainLocation() : nullptr;
    return enabled && !queuedOvertaken && (main ? main->id : 0) == queuedFrom;
}

bool autoCamera::QueuedChoiceStands(int locationId) {
    // Must be evaluated before queuedLocation is cleared, since a cleared one makes any location
    // pass as foreign.
    const bool stands = QueuedChoiceStandsYet(locationId);
    if (locationId == queuedLocation) queuedLocation = 0;
    return stands;
}

bool autoCamera::Clear() {
    ReleaseVisibility();
    entries.clear();
    enabled = 1;
    interval = kInterval;
    intervalOn = 1;
    forced = hold = 0;
    actorId = 0;
    misses = currentChoice = seeing = 0;
    // With 0 here no location counts as a queued choice any more.
    queuedLocation = queuedFrom = 0;
    queuedOvertaken = 0;
    accumulated = 0;
    return true;
}

void autoCamera::Release() {
    ReleaseVisibility();
    entries.clear();
    fileName.clear();
}

bool autoCamera::LoadSave(aFileIo* file, int mode, int) {
    if (!file) return false;
    aFileIoStream s(file, mode);
    if (mode == 1) {
        // The old list and actor go first, so a failed read does not leave them active.
        SetAutoCameras(nullptr);
        actorId = 0;
        int32_t n = 0;
        if (!s.ReadI32(n) || n < 0 || uint32_t(n) > kMaxNameLength) return false;
        std::string name(size_t(n), '\0');
        if (n > 0 && !s.Read(name.data(), n)) return false;
        if (const size_t zero = name.find('\0'); zero != std::string::npos) name.resize(zero);
        int32_t actor = 0;
        // The order and widths must mirror the write below. The actor goes into a local and is
        // taken over only when all fields were read, so a short save leaves no actor and Update
        // finds nothing to follow.
        if (!s.ReadF32(interval) || !s.ReadI32(intervalOn) || !s.ReadI32(enabled) || !s.ReadI32(actor) ||
            !s.ReadI32(misses) || !s.ReadU8(hold))
            return false;
        actorId = actor;
        // Comes last, because it reads the camera file and ties the cameras to the locations of
        // the zone active at this moment.
        SetAutoCameras(name.c_str());
        return true;
    }
    // The length leaves out a closing zero. An empty path gives 25 bytes: six 4-byte fields and
    // one byte for hold; a path of 10 characters gives 35.
    const int32_t n = int32_t(fileName.size());
    return s.WriteI32(n) && (n == 0 || s.Write(fileName.data(), n)) && s.WriteF32(interval) && s.WriteI32(intervalOn) &&
           s.WriteI32(enabled) && s.WriteI32(actorId) && s.WriteI32(misses) && s.WriteU8(hold);
}
