// Skeletal animation data and the channels that play it: an animation (TAnimationData, filled by
// the loader from "ANI0" files) holds one 6-byte rotation key per joint and frame and a root
// position and root motion per frame; an animation channel plays up to four animations on one
// skeleton in layers, each layer blended over the ones below it with its weight and joint mask,
// and writes the blended pose into the skeleton's joints.
//
// A joint key is a unit quaternion packed in three signed 16-bit words, x, y and z scaled by
// 32767; w is the non-negative rest, sqrt(1 - x^2 - y^2 - z^2).
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"

class TSkeleton;

struct TAnimationKey {
  uint8_t bytes[6];
};
static_assert(sizeof(TAnimationKey) == 6, "animation keys are 6 bytes");

TQuaternion DecodeKey(const TAnimationKey& key);
TAnimationKey EncodeKey(const TQuaternion& rotation);

// One frame: the root joint's position and the root's motion during the frame; its keys are the
// animation's keys firstKey .. firstKey + joint count - 1.
struct TAnimationKeyFrame {
  TVector rootPosition = TVector(0, 0, 0, 1);
  TVector rootMotion = TVector(0, 0, 0, 0);
  int32_t firstKey = 0;
};

struct TAnimationDataJointInfo {
  char name[17] = {};
  int32_t next = -1;  // the next joint of its chain, negative at the end
};

class TAnimationData {
 public:
  TAnimationData() = default;
  TAnimationData(const TAnimationData&) = delete;
  TAnimationData& operator=(const TAnimationData&) = delete;

  int FrameCount() const { return frames.count; }
  int JointCount() const { return joints.count; }
  // The key of a joint in a frame (both in range).
  const TAnimationKey& Key(int frame, int joint) const { return keys[frames[frame].firstKey + joint]; }
  // Sizes the arrays for n frames of j joints; keys and joints zeroed.
  void Resize(int n, int j);
  // Seconds the animation lasts at its own rate.
  float Duration() const { return framesPerSecond > 0.0f && frames.count > 0 ? float(frames.count) / framesPerSecond : 0.0f; }

  int32_t word = 0;  // first word of the file, kept as read
  char name[17] = {};
  int32_t words[2] = {0, 0};
  int32_t rootJoint = -1;  // negative: none
  float framesPerSecond = 60.0f;
  TArray<TAnimationKeyFrame> frames;
  TArray<TAnimationDataJointInfo> joints;
  TArray<TAnimationKey> keys;  // frame after frame, one per joint
};

class TAnimationDataMng {
 public:
  TAnimationDataMng() = default;
  TAnimationDataMng(const TAnimationDataMng&) = delete;
  TAnimationDataMng& operator=(const TAnimationDataMng&) = delete;
  ~TAnimationDataMng();  // deletes every animation

  // A new animation (60 frames per second, empty arrays) appended to the list.
  TAnimationData* CreateAnimation();
  // The first animation of that name (as read from its file), or null.
  TAnimationData* Find(const char* name);
  void Delete(TAnimationData* animation);
  int GetCount() const { return animations.count; }

  TArray<TAnimationData*> animations;
};

// One layer of a channel: an animation, where it is and how much it counts.
struct TAnimationLayer {
  TAnimationData* data = nullptr;
  float frame = 0.0f;      // current position in frames (fractions interpolate)
  float speed = 1.0f;      // times the animation's own rate; negative plays backwards
  int32_t loop = 0;
  int32_t playing = 0;
  int32_t finished = 0;    // set when a layer that does not loop reached its end
  float weight = 0.0f;     // blend over the layers below, 0 .. 1
  float targetWeight = 0.0f;
  float fadeRate = 0.0f;   // weight change per second towards the target
  int32_t applyRoot = 1;   // the root joint takes the frame's root position
  TArray<int32_t> map;     // per skeleton joint: the animation's joint, or -1
  TArray<uint8_t> mask;    // per skeleton joint: 0 leaves it to the layers below; empty: all
};

inline constexpr int kChannelLayers = 4;

class TAnimationChannel {
 public:
  explicit TAnimationChannel(TSkeleton* owner);  // listed by pAnimationChannelMng
  TAnimationChannel(const TAnimationChannel&) = delete;
  TAnimationChannel& operator=(const TAnimationChannel&) = delete;
  ~TAnimationChannel();

  // Starts data on the layer from its first frame (its last when speed is negative), fading
  // its weight in from 0 to 1 over blend seconds (at once for 0). 0 for a bad layer or no data.
  int Play(int layer, TAnimationData* data, int loop, float speed, float blend);
  // Fades the layer out over blend seconds; it stops when its weight reaches 0.
  void Stop(int layer, float blend);
  void SetWeight(int layer, float weight);
  // Per skeleton joint 1 (taken from this layer) or 0; null clears the mask.
  void SetMask(int layer, const uint8_t* perJoint);
  // Advances the layers and writes the blended pose into the skeleton's joints; adds the root
  // motion of the frames passed to motion.
  void Update(float delta);
  // Writes the pose of the layers as they are now into the skeleton, without advancing.
  void Pose();
  TAnimationLayer& Layer(int i) { return layers[i]; }

  TSkeleton* skeleton;
  TAnimationLayer layers[kChannelLayers];
  TVector motion = TVector(0, 0, 0, 0);  // accumulated root motion, for the caller to take

 private:
  void Bind(TAnimationLayer& layer);
};

class TAnimationChannelMng {
 public:
  TAnimationChannelMng() = default;
  TAnimationChannelMng(const TAnimationChannelMng&) = delete;
  TAnimationChannelMng& operator=(const TAnimationChannelMng&) = delete;
  ~TAnimationChannelMng() { channels.Free(); }  // channels are their skeletons'

  // The skeleton's channel, made and attached when it has none.
  TAnimationChannel* CreateChannel(TSkeleton* skeleton);
  int GetCount() const { return channels.count; }

  TArray<TAnimationChannel*> channels;
};

extern TAnimationDataMng aAnimationDataMng;
extern TAnimationDataMng* const pAnimationDataMng;
extern TAnimationChannelMng aAnimationChannelMng;
extern TAnimationChannelMng* const pAnimationChannelMng;
