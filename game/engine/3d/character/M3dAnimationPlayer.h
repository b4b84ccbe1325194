// An animation player: plays one animation source on a character's bones, forwards or
// backwards, over a range of frames, at a speed, once, a number of times or for ever, and raises
// its end event when it ends. The character's mover has four of them, one per channel.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aSharedArray.h"

class xStream;
class M3dModel;
class M3dAnimationSource;

// One option of an animation record: bit 0 of the flag word marks it as set.
struct M3dAnimationOption {
    int32_t flags = 0;
    float values[4] = {0, 0, 0, 0};
    bool IsSet() const { return (flags & 1) != 0; }
};

struct M3dAnimationRecord {
    static constexpr int kRange = 0;  // values: first frame, last frame
    static constexpr int kBlend = 1;  // values: blend-in seconds
    static constexpr int kSpeed = 2;  // values: speed (1.0 normal)
    M3dAnimationOption options[3];
    int32_t item[6] = {0, 0, 0, 0, 0, 0};  // item[0]: plays, 0 once, n times, < 0 for ever
    uint8_t backwards = 0;
    aEvent endEvent;  // cause 0: none
    aSharedArray<int32_t> bones;  // the bones it moves; null: all
    uint8_t hold = 0;             // keeps the last pose when it ends
};

// The nine words of an event (its text is not kept) and a bone list (count, -1 for none, then
// the bone numbers), as the saved animation states write them. A read fails on a short or
// damaged field and then leaves its output alone.
bool WriteEventWords(xStream& stream, const aEvent& e);
bool ReadEventWords(xStream& stream, aEvent& e);
bool WriteBoneList(xStream& stream, const aSharedArray<int32_t>& bones);
bool ReadBoneList(xStream& stream, aSharedArray<int32_t>& bones);

class M3dAnimationPlayer {
public:
    static constexpr int32_t kSaveVersion = 1;

    void SetSource(int32_t animationSource);
    // Starts the attached source with the record's options; false without a loadable source.
    bool Play(const M3dAnimationRecord& record);
    // Advances by seconds; raises the end event and returns true on the step it ends.
    bool Update(float seconds);
    // Stops; with keepPose the last pose stays applied.
    void Stop(int keepPose);
    // Stops and forgets the source and the end event.
    void Clear();
    void SetBoneMask(const aSharedArray<int32_t>& mask) { boneMask = mask; }
    // Poses the model's bones (those of the mask) from the current time, blended by weight.
    void Apply(M3dModel& model, float weight) const;

    int Frame() const;
    // Where the source's root stands at the current time (its first frame's place at 0); zero
    // without a loadable source.
    TVector Root() const;
    float BlendWeight() const;
    // The five-value state: source, frame, last frame, playing, plays left.
    void GetState(int32_t out[5]) const;

    bool Write(xStream& stream) const;
    // Reads what Write wrote; false (state unchanged) on a damaged record.
    bool Read(xStream& stream);

    int32_t source = 0;
    float time = 0.0f;  // seconds from the start of the source
    float speed = 1.0f;
    float blendIn = 0.0f, blendTime = 0.0f;
    float firstTime = 0.0f, lastTime = -1.0f;  // the range played; last < 0: the whole source
    int32_t plays = 0;
    uint8_t playing = 0;
    uint8_t backwards = 0;
    uint8_t hold = 0;
    uint8_t posed = 0;  // a pose is to be applied (playing, or held after the end)
    aEvent endEvent;
    aSharedArray<int32_t> boneMask;

private:
    const M3dAnimationSource* Source() const;
    float End(const M3dAnimationSource& a) const;
};
