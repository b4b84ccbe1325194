// The 3D layer's tables and frame step. Sources (ids 0x31000000 + n, 214 slots) are the model
// and animation files of the game; instances (ids 0x32000000 + n, 48 slots) are the models,
// characters and animation instances made from them. An instance exists while it is locked
// or asked for, takes part in every frame step while active, and is saved with the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/3d/xStream.h"
#include "platform/win/input_channel.h"

class M3dInstance;
class M3dModel;
class M3dCharacter;
class M3dAnimation;
class M3dSource;
class M3dModelSource;
class M3dAnimationSource;
class TFrame;

inline constexpr int32_t kW3dSourceBase = 0x31000000;
inline constexpr int32_t kW3dInstanceBase = 0x32000000;
inline constexpr int kW3dSourceSlots = 214;
inline constexpr int kW3dInstanceSlots = 48;
inline constexpr int32_t kW3dSaveVersion = 1;
// The longest step the world takes in one frame, which the input channel's sleep counts too.
inline constexpr int kW3dMaxFrameMs = int(platform::kLongestWorldStepMs);

// One row of the source table: kind 1 a model (".a3m"), 3 an animation (".a3a"); the path is
// relative to the installation.
struct W3dSourceRow {
    int32_t id;
    int32_t kind;
    std::string path;
    int32_t flags = 0;
    int32_t zero = 0;
};

// One row of the instance table: kind 1 a plain model, 3 an animation, 4 a character.
struct W3dInstanceRow {
    int32_t id;
    int32_t kind;
    int32_t source;
    std::string name;
};

// The game's own tables.
const std::vector<W3dSourceRow>& W3dDefaultSources();
const std::vector<W3dInstanceRow>& W3dDefaultInstances();
// Replaces the tables (after freeing every instance and source). More rows than the slots
// are dropped.
void W3dSetTables(const std::vector<W3dSourceRow>& sources, const std::vector<W3dInstanceRow>& instances);
const W3dSourceRow* W3dFindSourceRow(int32_t id);
const W3dInstanceRow* W3dFindInstanceRow(int32_t id);

// Frame time in seconds the main loop sets; the 3D frame seconds the last update used.
extern float W3dFrameTime;
extern float W3dFrameSeconds;

// Raised by a location entry; the next update of the location extras clears it and first
// advances the extras once by a random time step.
extern int W3dLocationEntered;

// Location extras (leaves, reflections, effects) advanced by every frame step.
class W3dExtra {
public:
    virtual ~W3dExtra() = default;
    virtual void Advance(float seconds) = 0;
};
void W3dAddExtra(W3dExtra* extra);
void W3dRemoveExtra(W3dExtra* extra);

// The collision step (the engine's collision counters and touch flags cleared, the current
// space's movable colliders re-hashed) before the animations, and the movers' end of frame
// (pushes cleared) last; either may be replaced.
using W3dStepFunction = void (*)(float seconds);
extern W3dStepFunction W3dCollisionStep;
extern W3dStepFunction W3dMoverStep;

// The frame step: clamps to 100 ms, sets the 3D frame seconds, runs collision, the animation
// instances, the characters, the engine's models, the other instances, the movers, then the
// location extras.
void W3dUpdate(int elapsedMs);

// Saved state: a version word, the instance count and per instance its id, the byte length
// of its record and the record. Non-zero on success; a damaged section fails with a logged
// error (W3dLastError) and leaves the instances read so far.
int W3dSaveInstances(xStream* stream);
int W3dLoadInstances(xStream* stream);

// Deletes every unlocked instance and every source (before a saved game is read).
void W3dReset();
// Deactivates, unloads and deletes every instance without a lock.
void W3dFreeInstances();
// Unloads and deletes every created source; the instances left let go of their sources and
// frames until they are used again.
void W3dFreeSources();

// The model instance of an id with one lock more (made and activated when new); null with a
// logged "Invalid instance" for an id the table does not hold or an instance that is no model.
M3dModel* W3dLockInstance(int32_t id);
// One lock less; at zero the instance is deactivated, unloaded and deleted.
void W3dUnlockInstance(int32_t id);
// The character or animation instance of an id, made and activated on demand; null for an
// instance of another kind or an id the table does not hold (logged).
M3dCharacter* W3dGetCharacter(int32_t id);
M3dAnimation* W3dGetAnimation(int32_t id);
// The existing instance of an id, or null; nothing is made.
M3dInstance* W3dFindInstance(int32_t id);
int W3dInstanceCount();
// Ids of the existing instances, in table order.
std::vector<int32_t> W3dInstanceIds();

// The source of an id, loaded on demand; null when the table does not hold it or its file
// fails (logged).
M3dSource* W3dGetSource(int32_t id);
M3dModelSource* W3dGetModelSource(int32_t id);
M3dAnimationSource* W3dGetAnimationSource(int32_t id);
int W3dSourceCount();

// The last error the layer logged.
const std::string& W3dLastError();
void W3dError(const std::string& text);

// Raises an event of the 3D and character layers through the application's event handler (or
// the sink when one is set).
class aEvent;
using W3dEventSinkFunction = void (*)(const aEvent& event);
extern W3dEventSinkFunction W3dEventSink;
void W3dTrigger(int cause, int p1, int p2);
void W3dTriggerEvent(const aEvent& event);

// The 3D scene's render entries, each naming an engine frame with a flags word; bit value 1
// marks a frame that was moved.
struct W3dRenderEntry {
    TFrame* frame;
    int32_t flags;
};
extern std::vector<W3dRenderEntry> W3dRenderList;
W3dRenderEntry* W3dFindRenderEntry(const TFrame* frame);
