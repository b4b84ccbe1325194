/*
 * Keeps locations, each a screen rectangle with a background, visuals, accessibilities, sounds and
 * a camera scene, in one list sorted by id, and the active ones in a second list sorted by
 * priority. The id list owns the locations; the active list borrows its pointers, so entries must
 * leave it before a location is deleted. A location's hot spot supplies the rectangle from which
 * background and visuals are placed, so Init has to come first. Loading fills locations that
 * already exist and remembers the saved active ids, which ActivateLoadedLocations turns into
 * active locations in a later step.
 */
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/control/aLocationHandler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/visualObject/aSaveRecord.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

// RemoveZoneLocations replaces this with a default-constructed value after it has deleted
// locations.
aLocCache gLocCache;

namespace {
// A saved list longer than this is damage, not content.
constexpr int32_t kMaxSavedItems = 100000;


// The fourth component is ignored, so callers can pass four-float vectors whatever that component
// holds.
float Length3(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
}  // namespace

// ---- scene -----------------------------------------------------------------------------------

aScene::aScene() {
    SetIdentity(view);
    SetIdentity(projection);
}

void aScene::SetIdentity(float* m) {
    // Every fifth index (0, 5, 10, 15) is on the diagonal of a 4x4 matrix.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Builds a look-at view from three perpendicular unit axes: f forward, u up and s = u x f
// sideways. From eye (0,0,0) to target (0,0,1) with up (0,1,0), f is (0,0,1), u stays (0,1,0), s
// becomes (1,0,0) and the view is the identity. When it returns false the scene is unchanged, as
// nothing is written before the last check.
bool aScene::SetCamera(const float eye[4], const float target[4], const float up[4]) {
    float d[4] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2], target[3] - eye[3]};
    const float dl = Length3(d);
    if (dl < 0.000001f) return false;
    const float f[3] = {d[0] / dl, d[1] / dl, d[2] / dl};
    // The wanted up comes first, then Y, then Z as substitutes for an up that runs along the view
    // direction. Looking straight down, f = (0,-1,0): both an up of (0,1,0) and the Y axis leave a
    // zero vector once their part along f is taken off, so Z is used.
    const float axes[3][4] = {{up[0], up[1], up[2], up[3]}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    float u[4] = {0, 0, 0, 0};
    bool found = false;
    for (const auto& a : axes) {
        const float dot = f[0] * a[0] + f[1] * a[1] + f[2] * a[2];
        for (int i = 0; i < 3; ++i) u[i] = a[i] - f[i] * dot;
        u[3] = a[3];
        if (Length3(u) >= 0.000001f) {
            found = true;
            break;
        }
    }
    // Y and Z cannot both be parallel to f, so finite input finds an axis. A NaN in eye or target
    // gets this far, because comparing it with the minimum length is false, and is stopped here.
    if (!found) return false;
    const float ul = Length3(u);
    for (int i = 0; i < 3; ++i) u[i] /= ul;
    const float s[3] = {u[1] * f[2] - u[2] * f[1], u[2] * f[0] - u[0] * f[2], u[0] * f[1] - u[1] * f[0]};
    // The axes stand in the columns and the translation in elements 12 to 14, for row vectors
    // multiplied from the left. The negated dot products move the eye to the origin.
    const float m[16] = {s[0], u[0], f[0], 0, s[1], u[1], f[1], 0, s[2], u[2], f[2], 0,
                         -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]),
                         -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                         -(f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2]), 1};
    std::memcpy(view, m, sizeof m);
    aspect = 1.33f;
    // The angle kept here and the one passed to Projection are exact bit patterns that differ in
    // their last digits, so one cannot replace the other without changing the result bit for bit.
    heightAngle = std::bit_cast<float>(0x42ACB7CFu);
    nearClip = 5.0f;
    farClip = 1000.0f;
    aCameraHandler::Projection(projection, std::bit_cast<float>(0x42ACB7DAu), 1.33f, 5.0f, 1000.0f);
    return true;
}

// Using the transpose as the inverse holds only while the three axes are perpendicular and of unit
// length, as SetCamera makes them. With the eye at (0,0,-10) looking along +Z, view[14] is 10 and
// the result is (0,0,-10) again.
void aScene::GetCameraPosition(float out[3]) const {
    // view = [R 0; t 1] with t = -eye R, so eye = -t R^T.
    for (int i = 0; i < 3; ++i)
        out[i] = -(view[12] * view[i * 4 + 0] + view[13] * view[i * 4 + 1] + view[14] * view[i * 4 + 2]);
}

// ---- location --------------------------------------------------------------------------------

int aLocation::Init(int i, int t, int x, int y, int w, int h, int p) {
    // Fields are filled before the collision lookup, so a return of 0 leaves a half-set location
    // behind; AddLocation deletes it in that case.
    id = i;
    type = t;
    active = 0;
    visible = prepare = input = 1;
    entered = -1;
    puzzle = p;
    takesInput = 1;
    width = w, height = h;
    typeCopy = t == kLocationOverlay ? 2 : 1;
    // The zone is the one current at this moment, not an argument. RemoveZoneLocations later
    // selects by it, so a location must be created while its own zone is current.
    zone = aCurrentZoneId();
    keyFocusObject = keyFocusAccess = -1;
    keysNeedPointer = keyedAccesibilities = 0;
    blitFlag = 0;
    hotSpot = std::make_unique<aHotSpot2D>(x, y, x + w, y + h, 1, -1, 1, 0, 0, 0);
    screenLeft = x, screenTop = y, screenRight = x + w, screenBottom = y + h;
    // A puzzle location needs no collision space and succeeds without one. For others a missing
    // application or collision handler ends in the same failure as a missing space.
    if (!puzzle) {
        aCollisionHandler* ch = gApplication ? gApplication->GetCollisionHandler() : nullptr;
        collisionSpace = ch ? ch->GetCollisionSpace(zone) : nullptr;
        // A space without a collision space of its own puts its views into the one it made
        // current (the story spaces share the global space's space 2).
        if (!collisionSpace && ch) collisionSpace = ch->GetActiveCollisionSpace();
        if (!collisionSpace) {
            aErr::Log1(0, "aLocation::Init -> colSpa == NULL -> ", id);
            return 0;
        }
        colliderSpace = collisionSpace->GetColliderSpace();
        if (!colliderSpace) {
            aErr::Log1(0, "aLocation::Init -> cldSpa == NULL -> ", id);
            return 0;
        }
    }
    return 1;
}

void aLocation::DeInit() {
    // From here on PlaceVisual does nothing and LoadSave fails, until Init makes a new hot spot.
    hotSpot.reset();
    background.reset();
    // The accessibilities outlive the location: they forget it, so that none keeps it.
    for (int i = 0; i < accesibilities.GetTop(); ++i) accesibilities.Get(i)->RemoveLocation(this);
    while (accesibilities.GetTop()) accesibilities.RemoveAt(0, 0);
    for (auto& list : lists)
        while (list.GetTop()) list.RemoveAt(0, 0);
    while (sounds.GetTop()) sounds.RemoveAt(0, 0);
    // The sounds list holds bare pointers to these items, so it is emptied before they are
    // destroyed.
    ownedSounds.clear();
    id = type = active = visible = prepare = input = priority = zone = keysNeedPointer = 0;
    collisionSpace = nullptr;
    colliderSpace = nullptr;
    entered = -1;
}

// The old background goes first, so a failed load leaves the location with none rather than with
// the previous one.
int aLocation::SetBgr(int number, const char* name, int flags) {
    background.reset();
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    auto image = std::make_unique<aVisualObjectImage>();
    const int root = zh ? zh->GetZoneExtra(zone) : -1;
    const int from = zh ? zh->IsZoneArt(zone) : -1;
    if (!image->Init(number, name, zone, root, from, flags, 0)) {
        aErr::Log1(0, "aLocation::SetBgr -> Init FAILED -> ", name ? name : "");
        return 0;
    }
    // The image is pinned to the corner of the hot spot with offset 0,0 and given its full size,
    // so it covers the whole location. Without a hot spot it falls back to corner 0,0 and the
    // stored size.
    image->originX = hotSpot ? hotSpot->left : 0;
    image->originY = hotSpot ? hotSpot->top : 0;
    image->fixedSize = 1;
    image->x = image->y = 0;
    image->width = hotSpot ? hotSpot->Width() : width;
    image->height = hotSpot ? hotSpot->Height() : height;
    background = std::move(image);
    return 1;
}

const char* aLocation::GetBgrName() const { return background ? background->GetNameText() : ""; }

aImage* aLocation::LoadBackgroundImage() {
    if (!background) return nullptr;
    // FreeVisuals may have released the background since the last use, so Alloc is called on each
    // request before the picture is handed out.
    background->Alloc();
    return background->GetImage();
}

// A visual's x and y are offsets inside the location, and its size is what remains up to the right
// and bottom edges. In a location 640 wide, a visual at x = 40 gets width 600.
void aLocation::PlaceVisual(aVisualObject* v) const {
    if (!hotSpot) return;
    v->originX = hotSpot->left;
    v->originY = hotSpot->top;
    v->width = hotSpot->Width() - v->x;
    v->height = hotSpot->Height() - v->y;
}

int aLocation::AddVisual(aVisualObject* v, int p) {
    if (!v) {
        aErr::Log1(0, "aLocation::AddVisual -> vp == NULL -> ", id);
        return 0;
    }
    // A visual may stand in one of the two lists once; the check covers both, since its redraw
    // flag could have changed after it was added.
    if (IsVisObjObLoc(v)) {
        aErr::Log1(0, "aLocation::AddVisual -> Vis Obj is already on Location -> ", id);
        return 0;
    }
    PlaceVisual(v);
    aDynArray<aVisualObject>& list = (v->flags & kVisualFlagFullRedraw) ? lists[0] : lists[1];
    // The new visual goes behind those of equal layer: with layers 1, 3, 3 a p of 3 gives index 3
    // and a p of 2 gives index 1. The order holds only if p matches the visual's own layer,
    // because later inserts compare against that field and it is not set here.
    int at = 0;
    while (at < list.GetTop() && list.Get(at)->layer <= p) ++at;
    return list.InsertAt(v, at) ? 1 : 0;
}

int aLocation::IsVisObjObLoc(aVisualObject* v) const {
    if (!v) {
        aErr::Log1(0, "aLocation::IsVisObjObLoc -> vp == NULL -> ", id);
        return 0;
    }
    for (const auto& list : lists)
        for (int i = 0; i < list.GetTop(); ++i)
            if (list.Get(i) == v) return 1;
    return 0;
}

int aLocation::AddAccesibility(aAccesibility* a, int p) {
    if (!a) {
        aErr::Log(0, "aLocation::AddAccesibility -> ap == NULL");
        return 0;
    }
    // Ascending priority, with equal ones in the order they were added.
    int at = 0;
    while (at < accesibilities.GetTop() && accesibilities.Get(at)->priority <= p) ++at;
    return accesibilities.InsertAt(a, at) ? 1 : 0;
}

// Walking from the end keeps the indices still to be visited valid after a removal. Each
// occurrence is taken out, and an accessibility that is not listed also gives 1.
int aLocation::RemoveAccesibility(aAccesibility* a) {
    for (int i = accesibilities.GetTop() - 1; i >= 0; --i)
        if (accesibilities.Get(i) == a) accesibilities.RemoveAt(i, 0);
    return 1;
}

// Copies the camera record into the scene, so later changes to the record do not reach this
// location. An unknown name leaves the previous scene as it was.
int aLocation::SetScena(const char* name) {
    aCameraHandler* cameras = gApplication ? gApplication->GetCameraItemHandler() : nullptr;
    const aCameraRecord* r = cameras && name ? cameras->Find(name) : nullptr;
    if (!r) {
        aErr::Log1(0, "aLocation::SetScena -> SetScena FAILED -> ", name ? name : "");
        return 0;
    }
    std::memcpy(scene.view, r->view, sizeof scene.view);
    std::memcpy(scene.projection, r->projection, sizeof scene.projection);
    scene.aspect = r->aspect;
    scene.heightAngle = r->heightAngle;
    scene.nearClip = r->nearClip;
    scene.farClip = r->farClip;
    return 1;
}

// A wrong mode does not keep the earlier setting: the flag falls back to 0 as well as the call
// failing.
int aLocation::SetBlitMode(int mode) {
    if (mode == 0 || mode == 1) {
        blitFlag = uint8_t(mode);
        return 1;
    }
    aErr::Log1(0, "aLocation::SetBlitMode -> Wrong Blit Mode -> ", mode);
    blitFlag = 0;
    return 0;
}

int aLocation::AddSound(int soundId, int volume, int pan) {
    auto item = std::make_unique<aSoundItem>();
    if (!item->Init(soundId, volume, pan, 1, 0, 0, 2)) {
        aErr::Log1(0, "aLocation::AddSound -> Init FAILED -> ", soundId);
        return 0;
    }
    item->SetCommand(kSoundPlay);
    // The list takes the bare pointer before the move; moving the unique_ptr into ownedSounds does
    // not move the item itself, so the pointer stays good.
    sounds.Add(item.get());
    ownedSounds.push_back(std::move(item));
    return 1;
}

void aLocation::FreeVisuals() {
    // The picture stays decoded for a return to the location (camera areas can leave and enter
    // locations several times a frame).
    if (background) background->FreeKeepingPicture();
    for (auto& list : lists)
        for (int i = 0; i < list.GetTop(); ++i) list.Get(i)->Free();
    // The same value Init gives, so a location that is left and activated again starts from the
    // same state.
    entered = -1;
}

// Mode 1 reads, and any other value writes. The order is 19 words, background, hot spot, sounds,
// scene, and both directions must keep it. A failure part way through reading leaves the parts
// already read in place.
bool aLocation::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aLocation::LoadSave -> fp == NULL");
        return false;
    }
    // The position of each word is the file layout. Reading overwrites this array, and word 16
    // tells whether a background record follows.
    int32_t r[19] = {id,       type,       active,       visible,         prepare,        input,   entered,
                     puzzle,   takesInput, priority,     keysNeedPointer, keyedAccesibilities, width, height,
                     typeCopy, blitFlag,   background ? 1 : 0, keyFocusObject, keyFocusAccess};
    if (mode == 1) {
        // The saved id has to match this location. On a mismatch the call stops before any field
        // is changed.
        if (!aReadWords(file, r, 19) || r[0] != id) {
            aErr::Log(0, "aLocation::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        type = r[1], active = r[2], visible = r[3], prepare = r[4], input = r[5], entered = r[6];
        puzzle = r[7], takesInput = r[8], priority = r[9], keysNeedPointer = r[10], keyedAccesibilities = r[11];
        width = r[12], height = r[13], typeCopy = r[14], blitFlag = uint8_t(r[15]);
        keyFocusObject = r[17], keyFocusAccess = r[18];
        // A background is not created from the file: SetBgr must have made it before loading. When
        // the file has none, a present background is left untouched and no bytes are consumed for
        // it.
        if (r[16] == 1) {
            if (!background) {
                aErr::Log(0, "aLocation::LoadSave -> Read -> bgr == NULL");
                return false;
            }
            if (!background->LoadSave(file, mode, tick)) {
                aErr::Log(0, "aLocation::LoadSave -> Read -> bgr FAILED");
                return false;
            }
        }
    } else {
        if (!aWriteWords(file, r, 19)) {
            aErr::Log(0, "aLocation::LoadSave -> Writing error");
            return false;
        }
        if (background && !background->LoadSave(file, mode, tick)) {
            aErr::Log(0, "aLocation::LoadSave -> Write -> bgr FAILED");
            return false;
        }
    }
    if (!hotSpot) {
        aErr::Log(0, "aLocation::LoadSave -> hsp == NULL");
        return false;
    }
    if (!hotSpot->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aLocation::LoadSave -> hsp FAILED");
        return false;
    }
    // Sound items: those the sound handler is about to remove (command 6) are not saved.
    std::vector<aSoundItem*> kept;
    for (int i = 0; i < sounds.GetTop(); ++i)
        if (sounds.Get(i)->command != kSoundStopRemove) kept.push_back(sounds.Get(i));
    // Counts only the items that will be written: of three sounds, one of them with the
    // stop-and-remove command, the file gets 2. When reading, this start value is replaced by the
    // one from the file.
    int32_t count = int32_t(kept.size());
    if (mode == 1) {
        if (!aReadWords(file, &count, 1) || count < 0 || count > kMaxSavedItems) {
            aErr::Log1(0, "aLocation::LoadSave -> Reading error -> count ASOU -> ", id);
            return false;
        }
        // Records fill the existing items by index. With three saved and two present, the third is
        // read into the spare and dropped, which keeps the file position right for the scene that
        // follows. Loading adds no sounds.
        for (int i = 0; i < count; ++i) {
            aSoundItem spare;
            aSoundItem* target = i < sounds.GetTop() ? sounds.Get(i) : &spare;
            if (!target->LoadSave(file, mode, tick)) {
                aErr::Log(0, "aLocation::LoadSave -> asou FAILED 1 READ");
                return false;
            }
        }
    } else {
        if (!aWriteWords(file, &count, 1)) {
            aErr::Log1(0, "aLocation::LoadSave -> Writing error -> count ASOU -> ", id);
            return false;
        }
        for (aSoundItem* item : kept)
            if (!item->LoadSave(file, mode, tick)) {
                aErr::Log(0, "aLocation::LoadSave -> asou FAILED 1");
                return false;
            }
    }
    if (!scene.LoadSave(file, mode, tick)) {
        aErr::Log(0, "aLocation::LoadSave -> sce FAILED");
        return false;
    }
    return true;
}

// ---- handler ---------------------------------------------------------------------------------

aLocationHandler::~aLocationHandler() {
    while (active.GetTop()) active.RemoveAt(0, 0);
    // The active list borrows these pointers, so it has been emptied before they are deleted.
    locations.DeleteAll();
    // FreeVisuals leaves background pictures decoded for a quick return; with the locations gone
    // there is nothing to return to.
    aVisualObjectImage::ReleaseKeptPictures();
    keyFocusLocation = mouseFocusLocation = -1;
    keysNeedPointer = 0;
    loadActive.clear();
}

int aLocationHandler::Init() {
    inputEnabled = 1;
    return 1;
}

// Ids are unique: a second location with the same id is refused, though the depth rebuild is
// requested even then.
int aLocationHandler::AddLocation(int id, int type, int x, int y, int w, int h, int p, int puzzle) {
    depthRebuild = 1;
    if (GetLocationIndex(id) != -1) {
        aErr::Log1(0, "aLocationHandler::AddLocation -> Location with that ID already exists -> ", id);
        return 0;
    }
    auto* l = new aLocation;
    if (!l->Init(id, type, x, y, w, h, puzzle)) {
        aErr::Log1(0, "aLocationHandler::AddLocation -> Init FAILED -> ", id);
        delete l;
        return 0;
    }
    // Limits the priority to 0..65535, so -3 becomes 0 and 70000 becomes 65535.
    l->priority = std::clamp(p, 0, 65535);
    // Inserting at the first index whose id is not smaller keeps the ascending order that both id
    // searches depend on.
    locations.InsertAt(l, FirstIndexFrom(id));
    return 1;
}

// Finds the first entry whose id is not below the wanted one. With ids 10, 20, 30 it gives 1 for
// 20, 2 for 25 and 3, the list length, for 40.
int aLocationHandler::FirstIndexFrom(int id) const {
    // The list is in ascending id order.
    int low = 0, high = locations.GetTop();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (locations.Get(mid)->id < id)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Binary search by halving steps, which needs ascending ids. Five entries start with step 4 at
// index 3. Looking for the last of 10, 20, 30, 40, 50, it goes from index 3 (40, too small) to 5,
// past the end, then back by 1 to index 4 and finds 50. Step 0 means the id is absent.
aLocation* aLocationHandler::GetLocationPtr(int id) const {
    const int n = locations.GetTop();
    if (n == 0) return nullptr;
    int p = 1;
    while (p <= n) p <<= 1;
    int step = p / 2;
    int i = step - 1;
    while (true) {
        const aLocation* at = i < n ? locations.Get(i) : nullptr;
        if (at && at->id == id) return locations.Get(i);
        step /= 2;
        if (step == 0) return nullptr;
        // An index past the end counts as an id that is too large, so the search turns back into
        // the list.
        if (!at || at->id > id)
            i -= step;
        else
            i += step;
    }
}

int aLocationHandler::GetLocationIndex(int id) const {
    const int i = FirstIndexFrom(id);
    // For an id above all stored ones the index equals the list length, so this relies on Get
    // giving null there.
    const aLocation* l = locations.Get(i);
    return l && l->id == id ? i : -1;
}

// A plain scan, because the active list is ordered by priority and the id search does not work on
// it.
aLocation* aLocationHandler::GetLocationActPtr(int id) const {
    for (int i = 0; i < active.GetTop(); ++i)
        if (active.Get(i)->id == id) return active.Get(i);
    return nullptr;
}

// If several main locations are active, the one with the lowest priority is returned.
aLocation* aLocationHandler::GetActiveMainLocation() const {
    for (int i = 0; i < active.GetTop(); ++i)
        if (active.Get(i)->type == kLocationMain) return active.Get(i);
    return nullptr;
}

int aLocationHandler::SetActive(int id, int) {
    aLocation* l = GetLocationPtr(id);
    if (!l) {
        aErr::Log1(0, "aLocationHandler::SetActive -> Location with that ID does not exist -> ", id);
        return 0;
    }
    // Membership of the list decides, not the active field: LoadSave restores that field before
    // the location is back in the list, and testing it would leave loaded locations out.
    if (GetLocationActPtr(id)) return 1;
    l->active = 1;
    // Among equal priorities the latest activated stands last, which is the end SelectTopLocation
    // picks from.
    int at = 0;
    while (at < active.GetTop() && active.Get(at)->priority <= l->priority) ++at;
    active.InsertAt(l, at);
    return 1;
}

void aLocationHandler::Deactivate(int index) {
    aLocation* l = active.Get(index);
    if (!l) return;
    // Visuals are freed only while the flag is still set, and the flag is cleared right after.
    if (l->active) l->FreeVisuals();
    l->active = 0;
    // This only unlinks the pointer; the location itself stays in the id list and can be activated
    // again.
    active.RemoveAt(index, 0);
}

// Gives 1 even when the id is not active. It can stop at the first match because SetActive does
// not list a location twice.
int aLocationHandler::SetInActive(int id, int) {
    for (int i = 0; i < active.GetTop(); ++i)
        if (active.Get(i)->id == id) {
            Deactivate(i);
            return 1;
        }
    return 1;
}

// Does nothing without a current game. Deactivation by type and of all locations calls it for main
// locations, but SetInActive does not.
void aLocationHandler::StopLocationSounds() {
    if (aGame* game = aCurrentGame()) game->SouStoKin(4, 16);
}

int aLocationHandler::SetInActiveByType(int type, int) {
    // The index moves on only past entries that stay, since Deactivate shifts the next one into
    // the freed place.
    for (int i = 0; i < active.GetTop();) {
        if (active.Get(i)->type != type) {
            ++i;
            continue;
        }
        if (type == kLocationMain) StopLocationSounds();
        Deactivate(i);
    }
    return 1;
}

int aLocationHandler::SetAllInActive() {
    while (active.GetTop()) {
        if (active.Get(0)->type == kLocationMain) StopLocationSounds();
        Deactivate(0);
    }
    return 1;
}

// Active entries go first, because the second loop deletes the locations and the active list would
// otherwise keep dead pointers.
int aLocationHandler::RemoveZoneLocations(int zoneId) {
    for (int i = 0; i < active.GetTop();) {
        if (active.Get(i)->zone == zoneId) {
            active.Get(i)->active = 0;
            active.RemoveAt(i, 0);
        } else {
            ++i;
        }
    }
    for (int i = 0; i < locations.GetTop();) {
        aLocation* l = locations.Get(i);
        if (l->zone == zoneId) {
            // The global pointer would outlive the location, so it is cleared before the delete.
            if (gCurrentMainLocation == l) gCurrentMainLocation = nullptr;
            locations.RemoveAt(i, 1);
        } else {
            ++i;
        }
    }
    gLocCache = aLocCache();
    return 1;
}

int aLocationHandler::SetBgr(int id, int number, const char* name, int flags) {
    aLocation* l = GetLocationPtr(id);
    if (!l) {
        aErr::Log1(0, "aLocationHandler::SetBgr -> Location with that ID does not exist -> ", id);
        return 0;
    }
    return l->SetBgr(number, name, flags);
}

int aLocationHandler::SetWH() {
    for (int i = 0; i < locations.GetTop(); ++i) {
        aLocation* l = locations.Get(i);
        if (!l->hotSpot) continue;
        // The hot spot takes the stored size first, as the background and every visual below are
        // measured from it.
        l->hotSpot->SetSize(l->width, l->height);
        if (aVisualObjectImage* b = l->GetBgr()) {
            b->originX = l->hotSpot->left, b->originY = l->hotSpot->top;
            b->width = l->hotSpot->Width(), b->height = l->hotSpot->Height();
        }
        for (auto& list : l->lists)
            for (int v = 0; v < list.GetTop(); ++v) l->PlaceVisual(list.Get(v));
    }
    return 1;
}

int aLocationHandler::SelectTopLocation() {
    // The last active entry has the highest priority and is taken whatever its type. With none
    // active the current main location stays as it was.
    if (active.GetTop()) gCurrentMainLocation = active.Get(active.GetTop() - 1);
    return 1;
}

// Frees the visuals but leaves the locations in the active list with their flag set.
int aLocationHandler::ResetActive() {
    for (int i = 0; i < active.GetTop(); ++i) active.Get(i)->FreeVisuals();
    return 1;
}

// Layout: four words, the location count, each location in id order, the active count, the active
// ids. The same set of locations must exist before loading, since none is created here.
bool aLocationHandler::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aLocationHandler::LoadSave -> fp == NULL");
        return false;
    }
    const bool reading = mode == 1;
    int32_t words[4] = {keyFocusLocation, mouseFocusLocation, keysNeedPointer, inputEnabled};
    if (!aLoadSaveWords(file, mode, words, 4)) {
        aErr::Log(0, reading ? "aLocationHandler::LoadSave -> Reading error - Unpossible OPERATION"
                             : "aLocationHandler::LoadSave -> Writing error");
        return false;
    }
    if (reading) {
        keyFocusLocation = words[0], mouseFocusLocation = words[1], keysNeedPointer = words[2];
        inputEnabled = words[3];
    }
    int32_t count = locations.GetTop();
    if (!aLoadSaveWords(file, mode, &count, 1) || count != locations.GetTop()) {
        aErr::Log1(0, "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> ", locations.GetTop());
        return false;
    }
    for (int i = 0; i < locations.GetTop(); ++i)
        if (!locations.Get(i)->LoadSave(file, mode, tick)) {
            aErr::Log(0, reading ? "aLocationHandler::LoadSave -> Reading error -> loc FAILED"
                                 : "aLocationHandler::LoadSave -> Writing error -> loc FAILED");
            return false;
        }
    int32_t activeCount = active.GetTop();
    // A location is listed as active at most once, so more active ids than locations means a
    // damaged file.
    if (!aLoadSaveWords(file, mode, &activeCount, 1) || activeCount < 0 || activeCount > locations.GetTop()) {
        aErr::Log(0, reading ? "aLocationHandler::LoadSave -> Reading error -> hawMany"
                             : "aLocationHandler::LoadSave -> Writing -> aLocationIDLS -> hawMany");
        return false;
    }
    std::vector<int32_t> ids(size_t(activeCount), 0);
    if (!reading)
        for (int i = 0; i < activeCount; ++i) ids[size_t(i)] = active.Get(i)->id;
    if (!aLoadSaveWords(file, mode, ids.data(), activeCount)) {
        aErr::Log(0, reading ? "aLocationHandler::LoadSave -> Reading error -> aLocationIDLS"
                             : "aLocationHandler::LoadSave -> Writing error -> aLocationIDLS");
        return false;
    }
    if (reading) {
        // The ids are only remembered here. The active list keeps its present contents until
        // ActivateLoadedLocations runs.
        loadActive = ids;
        backgroundRedraw = depthRebuild = redrawAll = 1;
    }
    return true;
}

// The ids come in the saved active order, so locations of equal priority keep their relative order
// when activated into an empty list. An id that no longer exists is logged and skipped, and
// clearing the list makes a second call activate nothing.
void aLocationHandler::ActivateLoadedLocations() {
    for (int32_t id : loadActive) SetActive(id, 0);
    loadActive.clear();
    backgroundRedraw = depthRebuild = redrawAll = 1;
}
