/*
 * Moves a clock in seconds through one animation source and poses a model from it. A source is
 * picked first, then Play converts the record's frame range to seconds and starts the run, and
 * Update advances it until it wraps or ends. One flag says that the clock runs, another that a
 * pose is to be shown, so a held pose can outlast its run. The save routines rely on reading and
 * writing fields in the same order.
 */
#include "game/engine/3d/character/M3dAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/3d/xStream.h"

namespace {

// A NaN must not reach the clock: comparisons with it are false, so the end would never be
// detected.
float Finite(float v, float otherwise) { return std::isfinite(v) ? v : otherwise; }

}  // namespace

void M3dAnimationPlayer::SetSource(int32_t id) {
    source = id;
    time = 0.0f;
}

// Looks the source up by id on every call and keeps no pointer, so each caller has to handle null.
const M3dAnimationSource* M3dAnimationPlayer::Source() const { return source ? W3dGetAnimationSource(source) : nullptr; }

float M3dAnimationPlayer::End(const M3dAnimationSource& a) const {
    const float whole = a.Duration();
    return lastTime < 0.0f ? whole : std::min(lastTime, whole);
}

bool M3dAnimationPlayer::Play(const M3dAnimationRecord& r) {
    const M3dAnimationSource* a = Source();
    if (!a) {
        playing = posed = 0;
        return false;
    }
    const M3dAnimationOption& range = r.options[M3dAnimationRecord::kRange];
    const M3dAnimationOption& blend = r.options[M3dAnimationRecord::kBlend];
    const M3dAnimationOption& rate = r.options[M3dAnimationRecord::kSpeed];
    // At 30 frames per second a range of 15 to 45 becomes 0.5 to 1.5 seconds. A last frame of zero
    // or less, or one that is not finite, gives a negative time, which End takes as the whole
    // source.
    firstTime = range.IsSet() ? std::max(0.0f, Finite(range.values[0], 0.0f)) / a->framesPerSecond : 0.0f;
    lastTime = range.IsSet() && range.values[1] > 0.0f ? Finite(range.values[1], -1.0f) / a->framesPerSecond : -1.0f;
    if (lastTime >= 0.0f && lastTime < firstTime) lastTime = firstTime;
    blendTime = blend.IsSet() ? std::max(0.0f, Finite(blend.values[0], 0.0f)) : 0.0f;
    blendIn = 0.0f;
    // The sign of the speed is dropped; direction comes from the backwards flag alone.
    speed = rate.IsSet() ? std::fabs(Finite(rate.values[0], 1.0f)) : 1.0f;
    plays = r.item[0];
    backwards = r.backwards;
    hold = r.hold;
    endEvent = r.endEvent;
    // A record without bones leaves a mask set earlier in place.
    if (!r.bones.IsNull()) boneMask = r.bones;
    time = backwards ? End(*a) : firstTime;
    playing = posed = 1;
    return true;
}

bool M3dAnimationPlayer::Update(float seconds) {
    if (!playing) return false;
    const M3dAnimationSource* a = Source();
    if (!a) {
        playing = posed = 0;
        return false;
    }
    seconds = std::max(0.0f, Finite(seconds, 0.0f));
    // The blend advances in real seconds, unaffected by the playing speed.
    blendIn = std::min(blendTime, blendIn + seconds);
    const float end = End(*a), length = end - firstTime;
    time += (backwards ? -seconds : seconds) * speed;
    const bool past = backwards ? time < firstTime : time > end;
    if (!past) return false;
    // The overshoot is carried into the next play so that the motion keeps its pace. With a range
    // of 1 to 3 seconds, 3.25 becomes 1.25 forwards, and 0.75 becomes 2.75 backwards. A count of 3
    // drops to 2, then to 1, and the third pass ends; a negative count is never reduced. The
    // length test also keeps fmod from dividing by zero.
    if (plays != 1 && length > 0.0f) {  // another play: wrap round
        if (plays > 1) --plays;
        time = backwards ? end - std::fmod(firstTime - time, length) : firstTime + std::fmod(time - end, length);
        return false;
    }
    time = backwards ? firstTime : end;
    playing = 0;
    posed = hold;
    // The event is copied and the final state set first, so a handler that restarts or clears this
    // player changes neither the event being raised nor has its work overwritten here.
    const aEvent e = endEvent;
    if (e.cause != 0) W3dTriggerEvent(e);
    return true;
}

// Raises no end event. Keeping the pose preserves the flag as it was, so a player that showed
// nothing still shows nothing.
void M3dAnimationPlayer::Stop(int keepPose) {
    playing = 0;
    posed = keepPose ? posed : 0;
}

void M3dAnimationPlayer::Clear() {
    *this = M3dAnimationPlayer{};
}

// With a blend time of 0.5 seconds, 0.2 seconds in gives 0.4; without a blend time the weight is
// full at once.
float M3dAnimationPlayer::BlendWeight() const { return blendTime > 0.0f ? blendIn / blendTime : 1.0f; }

void M3dAnimationPlayer::Apply(M3dModel& model, float weight) const {
    if (!posed) return;
    const M3dAnimationSource* a = Source();
    if (!a) return;
    model.ApplyAnimation(*a, time, weight * BlendWeight(), boneMask.IsNull() ? nullptr : &boneMask);
}

TVector M3dAnimationPlayer::Root() const {
    const M3dAnimationSource* a = Source();
    return a ? a->RootPosition(time) : TVector(0, 0, 0);
}

int M3dAnimationPlayer::Frame() const {
    const M3dAnimationSource* a = Source();
    // Rounds to the nearest frame, because a time made by dividing a frame number may fall just
    // short of it.
    return a ? int(std::floor(time * a->framesPerSecond + 0.5f)) : 0;
}

void M3dAnimationPlayer::GetState(int32_t out[5]) const {
    const M3dAnimationSource* a = Source();
    out[0] = source;
    out[1] = Frame();
    out[2] = a ? int(std::floor(End(*a) * a->framesPerSecond + 0.5f)) : 0;
    out[3] = playing;
    out[4] = plays;
}

bool WriteEventWords(xStream& s, const aEvent& e) {
    const int32_t words[9] = {e.cause, e.p1, e.p2, e.p3, e.p4, e.p5, e.p6, e.p7, e.p8};
    for (int32_t w : words)
        if (!s.WriteI32(w)) return false;
    return true;
}

bool ReadEventWords(xStream& s, aEvent& e) {
    int32_t w[9];
    for (int32_t& v : w)
        if (!s.ReadI32(v)) return false;
    e = aEvent(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]);
    return true;
}

bool WriteBoneList(xStream& s, const aSharedArray<int32_t>& bones) {
    const int n = bones.IsNull() ? -1 : bones.Count();
    bool ok = s.WriteI32(n);
    for (int i = 0; i < n && ok; ++i) ok = s.WriteI32(bones.Data()[i]);
    return ok;
}

bool ReadBoneList(xStream& s, aSharedArray<int32_t>& bones) {
    int32_t n = 0;
    // The count is checked before it sizes an allocation.
    if (!s.ReadI32(n) || n < -1 || n > 4096) return false;
    aSharedArray<int32_t> list;
    if (n >= 0) {
        // Keeps an empty list distinct from a null one: a count of 0 comes back empty, -1 stays
        // null.
        list.CreateEmpty();
        if (n > 0) list.Create(n);
        for (int i = 0; i < n; ++i)
            if (!s.ReadI32(list.Data()[i])) return false;
    }
    bones = list;
    return true;
}

bool M3dAnimationPlayer::Write(xStream& s) const {
    return s.WriteI32(kSaveVersion) && s.WriteI32(source) && s.WriteF32(time) && s.WriteF32(speed) &&
           s.WriteF32(blendIn) && s.WriteF32(blendTime) && s.WriteF32(firstTime) && s.WriteF32(lastTime) &&
           s.WriteI32(plays) && s.WriteU8(playing) && s.WriteU8(backwards) && s.WriteU8(hold) && s.WriteU8(posed) &&
           WriteEventWords(s, endEvent) && WriteBoneList(s, boneMask);
}

bool M3dAnimationPlayer::Read(xStream& s) {
    // Fields go into a temporary that replaces this player only after the last check, so a failed
    // read leaves it untouched.
    M3dAnimationPlayer p;
    int32_t version = 0;
    if (!s.ReadI32(version) || version != kSaveVersion || !s.ReadI32(p.source) || !s.ReadF32(p.time) ||
        !s.ReadF32(p.speed) || !s.ReadF32(p.blendIn) || !s.ReadF32(p.blendTime) || !s.ReadF32(p.firstTime) ||
        !s.ReadF32(p.lastTime) || !s.ReadI32(p.plays) || !s.ReadU8(p.playing) || !s.ReadU8(p.backwards) ||
        !s.ReadU8(p.hold) || !s.ReadU8(p.posed) || !ReadEventWords(s, p.endEvent) || !ReadBoneList(s, p.boneMask))
        return false;
    for (float v : {p.time, p.speed, p.blendIn, p.blendTime, p.firstTime, p.lastTime})
        if (!std::isfinite(v)) return false;
    *this = p;
    return true;
}
