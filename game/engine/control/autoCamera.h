// The automatic camera: while the player walks through a 3D space it switches by itself to the
// fixed camera (each camera is a location) that sees the followed character best. It holds one
// entry per camera of an ".A3D" camera file, each with the visibility cache of its location,
// and once the choice interval has passed tests which cameras see the character and queues the
// change to the nearest of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/3d/Visibility.h"

class aFileIo;
class aVisualObjectBejba;

struct autoCameraEntry {
    std::unique_ptr<Visibility> visibility;
    float narrow[16] = {};       // the projection with 0.9 x the height angle
    float viewNarrow[16] = {};   // view x narrow projection
    int32_t loaded = 1;
    int32_t locationId = 0;      // the block's number in the file until a cache is attached
    float viewProjection[16] = {};
    float view[16] = {};
    float projection[16] = {};
    std::string name;
};

class autoCamera {
public:
    static constexpr float kInterval = 2000.0f;

    autoCamera();
    ~autoCamera();
    autoCamera(const autoCamera&) = delete;
    autoCamera& operator=(const autoCamera&) = delete;

    // Forgets every entry, reads the camera file (when a path is given and opens) and attaches
    // the visibility caches of the active space's locations.
    void SetAutoCameras(const char* path);
    // The entries' parser over the bytes of an ".A3D" text (appends).
    void ParseCameras(const char* data, size_t size);
    // The first entry named like the background (up to its first '.') gets that background's
    // visibility cache and the location id. 1, or 0 when no entry has the name.
    int AttachVisibility(const char* backgroundName, int locationId);
    void ReleaseVisibility();
    void Enable(int forcedFlag) { enabled = 1, forced = forcedFlag ? 1 : 0; }
    void Disable() { enabled = 0, queuedOvertaken = 1; }
    // Follows the actor object's first visual (resolved by id on every choice); clears the hold.
    void SetActor(int objectId) { actorId = objectId, hold = 0; }
    // The per-frame choice: 1 when a choice was made (with or without a change), else 0.
    int Update();
    // Asked by the dispatch as it carries out a location change to `locationId`, after the
    // frame's events have run: false when it is this handler's queued choice and the story has
    // since switched the choice off (also when it switched it on again, as a space's entry does,
    // which sets the new space's list), set another list of cameras, or shown a view itself (the
    // change would put back a view the story replaced, or show a view of the space just left; on
    // a slow machine a frame, and so the time between the choice and its change, is long).
    // Forgets the queued choice.
    bool QueuedChoiceStands(int locationId);
    // The same question as things stand now, leaving the queued choice as it is.
    bool QueuedChoiceStandsYet(int locationId) const;
    // Back to the construction state.
    bool Clear();
    void Release();
    bool LoadSave(aFileIo* file, int mode, int tick);

    std::vector<autoCameraEntry> entries;
    std::string fileName;
    int32_t enabled = 1;
    int32_t actorId = 0;
    uint8_t forced = 0;
    uint8_t hold = 0;
    int32_t misses = 0;
    int32_t currentChoice = 0;  // the nearest seeing entry of the last choice; a location entry clears it
    int32_t seeing = 0;
    float accumulated = 0;
    float interval = kInterval;
    int32_t intervalOn = 1;
    uint32_t lastTick = 0;
    uint8_t clockStarted = 0;
    int32_t queuedLocation = 0;  // the change queued by the last choice until the dispatch takes it
    int32_t queuedFrom = 0;      // the main location it was chosen from
    uint8_t queuedOvertaken = 0;  // the choice switched off or the list replaced since

private:
    aVisualObjectBejba* Actor() const;
    int Miss() { return ++misses, 0; }
};
