// Locations and the location handler.
//
// A location is one screen of the game: a rectangle of the 800 x 600 design screen with a
// background image, the visual objects drawn in it, the accessibility areas through which the
// player reaches objects, its location sounds and a scene (camera) for its 3D visuals. Main
// locations (type 1) are the places the player stands in; overlay locations (type 2) are drawn
// and hit-tested above them; full-screen 2D pages carry the puzzle flag.
//
// The handler owns every location in a list sorted by id, keeps the active locations sorted by
// priority (the last one is the top-most), activates and deactivates them, saves and loads
// them, draws the active ones once per frame and hands input events to them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/application/aEvent.h"
#include "game/engine/base/aDynArray.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/visualObject/aVisualObject.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

class aAccesibility;
class aColliderSpace;
class aCollisionSpace;
class aImage;
class CeKGLDevice;

inline constexpr int kLocationMain = 1;
inline constexpr int kLocationOverlay = 2;
// The answer of a location that nothing in it took the event.
inline constexpr int kLocationNotTaken = -9999;

// The camera of a location: view and projection matrices (4 x 4 floats, row vectors) and the
// four projection values.
class aScene {
public:
    aScene();
    static void SetIdentity(float* matrix);
    // A left-handed look-at view from eye to target, and the scripts' standard lens. False,
    // changing nothing, when eye and target coincide or no up direction can be found.
    bool SetCamera(const float eye[4], const float target[4], const float up[4]);
    // The eye point of the view matrix (the inverse of its translation).
    void GetCameraPosition(float out[3]) const;
    // The scene is set again by the story set-up; nothing is stored.
    bool LoadSave(aFileIo*, int, int) { return true; }

    float view[16];
    float projection[16];
    float aspect = 0;
    float heightAngle = 0;
    float nearClip = 0;
    float farClip = 0;
};

// The last location-id range that a presentation walked in full, with its index range in the
// id-sorted location list.
class aLocCache {
public:
    void Set(int first, int last, int firstIdx, int lastIdx) {
        if (firstIdx == -1 || lastIdx == -1) return;
        firstId = first, lastId = last, firstIndex = firstIdx, lastIndex = lastIdx;
    }
    bool Matches(int first, int last) const { return first == firstId && last == lastId; }
    int firstId = -1, lastId = -1, firstIndex = -1, lastIndex = -1;
};
extern aLocCache gLocCache;

class aLocation {
public:
    aLocation() = default;
    aLocation(const aLocation&) = delete;
    aLocation& operator=(const aLocation&) = delete;
    ~aLocation() { DeInit(); }

    int Init(int id, int type, int x, int y, int w, int h, int puzzle);
    void DeInit();

    int SetBgr(int number, const char* name, int flags);
    aVisualObjectImage* GetBgr() const { return background.get(); }
    const char* GetBgrName() const;
    // Loads the background and returns its picture (null without one or when the load fails).
    aImage* LoadBackgroundImage();

    int AddVisual(aVisualObject* visual, int priority);
    int IsVisObjObLoc(aVisualObject* visual) const;
    int AddAccesibility(aAccesibility* access, int priority);
    int RemoveAccesibility(aAccesibility* access);
    void SetKeyFocus(int objectId, int accessIndex) { keyFocusObject = objectId, keyFocusAccess = accessIndex; }
    int SetScena(const char* cameraName);
    int SetBlitMode(int mode);
    int AddSound(int soundId, int volume, int pan);
    void FreeVisuals();
    // Origin and room of a visual of this location: the hot spot's top-left and what is left
    // of the hot spot's size right of and below the visual.
    void PlaceVisual(aVisualObject* visual) const;

    int Translate(aEvent* e);
    int Render(CeKGLDevice* context, int update);
    bool LoadSave(aFileIo* file, int mode, int tick);
    // Frees the reflection containers' scratch buffers; the next draw rebuilds the reflections.
    static void ReleaseEffectBuffers();
    // Refreshes the visibility mask of the current location's background when its full-redraw
    // images or animation frames changed, or always with force (the location-cache rebuild).
    static void UpdateVisibilityCache(int force);

    aDynArray<aVisualObject>& FlaggedList() { return lists[0]; }
    aDynArray<aVisualObject>& PlainList() { return lists[1]; }

    int id = 0;
    int type = 0;
    int active = 0;
    int visible = 1;
    int prepare = 1;
    int input = 1;
    int entered = -1;
    int puzzle = 0;
    int takesInput = 1;
    int priority = 0;
    std::unique_ptr<aHotSpot2D> hotSpot;
    int zone = 0;
    aScene scene;
    int keyFocusObject = -1;
    int keyFocusAccess = -1;
    int keysNeedPointer = 0;
    int keyedAccesibilities = 0;
    int width = 0, height = 0;
    int typeCopy = 1;
    int screenLeft = 0, screenTop = 0, screenRight = 0, screenBottom = 0;
    uint8_t blitFlag = 0;
    aCollisionSpace* collisionSpace = nullptr;  // not owned
    aColliderSpace* colliderSpace = nullptr;    // not owned
    aDynArray<aAccesibility> accesibilities;    // not owned, ascending priority
    // lists[0]: the visuals with the full-redraw flag (drawn into the background layer);
    // lists[1]: all others. Not owned, ascending layer.
    aDynArray<aVisualObject> lists[2];
    // The location's sound items. The sound handler may park items of the location left here
    // while it stops them, so the list does not own its items: ownedSounds does.
    aDynArray<aSoundItem> sounds;
    std::vector<std::unique_ptr<aSoundItem>> ownedSounds;
    std::unique_ptr<aVisualObjectImage> background;

private:
    int TranslateKey(aEvent* e, int lx, int ly);
    int AskVisuals(aEvent* e);
    int CallZone(int cause, aAccesibility* access, aEvent* e, int phase = 0);
    aAccesibility* SearchAreas(int cause, int lx, int ly);
};

class aLocationHandler {
public:
    aLocationHandler() = default;
    aLocationHandler(const aLocationHandler&) = delete;
    aLocationHandler& operator=(const aLocationHandler&) = delete;
    ~aLocationHandler();

    int Init();
    int AddLocation(int id, int type, int x, int y, int w, int h, int priority, int puzzle);
    aLocation* GetLocationPtr(int id) const;
    aLocation* GetLocationByIndex(int index) const { return locations.Get(index); }
    int GetLocationIndex(int id) const;
    // The index of the first location whose id is id or above (the count when none is).
    int FirstIndexFrom(int id) const;
    int GetLocationCount() const { return locations.GetTop(); }
    aLocation* GetLocationActPtr(int id) const;
    int GetActiveCount() const { return active.GetTop(); }
    aLocation* GetActiveByIndex(int index) const { return active.Get(index); }
    aLocation* GetActiveMainLocation() const;
    int SetActive(int id, int unused);
    int SetInActive(int id, int unused);
    int SetInActiveByType(int type, int unused);
    int SetAllInActive();
    int RemoveZoneLocations(int zoneId);
    int SetBgr(int id, int number, const char* name, int flags);
    int SetWH();
    int SelectTopLocation();
    int ResetActive();
    int Render(CeKGLDevice* context, int update);
    int Translate(aEvent* e);
    bool LoadSave(aFileIo* file, int mode, int tick);
    void ActivateLoadedLocations();

    aDynArray<aLocation> locations;  // owned, ascending id
    aDynArray<aLocation> active;     // not owned, ascending priority, the last on top
    int keyFocusLocation = -1;
    int mouseFocusLocation = -1;
    int keysNeedPointer = 0;
    int inputEnabled = 0;
    int backgroundRedraw = 1;
    int depthRebuild = 1;
    int redrawAll = 0;  // the flagged visuals are drawn again into the background layer
    std::vector<int32_t> loadActive;  // the active ids a load read
    int deviceReady = 0;              // the render device's objects exist

private:
    void Deactivate(int index);
    void StopLocationSounds();
};

// The location the drawing and the effects work on (null when none).
inline aLocation* gCurrentMainLocation = nullptr;
// Set when the reflections must be built again (a location was entered, the device was reset).
inline int gReflectionRebuild = 1;
class Visibility;
// The visibility mask of the current location's background (kept by the drawing).
Visibility& LocationVisibility();
// The location that took the cursor in the last drawing (-1 when none allowed it).
inline int gCursorLocationId = -1;
// The pass of the main draw (0 to 5) that the visuals read while they draw.
inline int gRenderPass = 0;
