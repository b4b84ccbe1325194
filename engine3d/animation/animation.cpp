/*
 * Plays keyframe animations on skeletons. The data manager owns the animations, whose keys store
 * each joint's rotation in packed form. A skeleton has one channel with several layers: Play puts
 * an animation on a layer and matches its joints to the skeleton's by name. Update then moves each
 * layer's frame and weight on, gathers root motion and ends in Pose, which blends the layers over
 * the rest pose into the joints. Channels register themselves with the channel manager, so that
 * deleting an animation can clear the layers that play it.
 */
#include "engine3d/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/animation/skeleton.h"

// Reads x, y and z as signed 16-bit numbers, low byte first, and works out w from the unit length.
// Example: 0, 23170, 0 gives y = 0.7071, rest = 0.5 and w = 0.7071, a quarter turn about y.
TQuaternion DecodeKey(const TAnimationKey& key) {
  const auto word = [&](int i) {
    return static_cast<int16_t>(static_cast<uint16_t>(key.bytes[2 * i] | key.bytes[2 * i + 1] << 8));
  };
  const float x = float(word(0)) / 32767.0f, y = float(word(1)) / 32767.0f, z = float(word(2)) / 32767.0f;
  const float rest = 1.0f - (x * x + y * y + z * z);
  // Rounding can push the sum of squares slightly over 1; w is then 0 and not the root of a
  // negative number.
  TQuaternion q(rest > 0.0f ? std::sqrt(rest) : 0.0f, x, y, z);
  return q.Normalize();
}

TAnimationKey EncodeKey(const TQuaternion& rotation) {
  TQuaternion q = rotation;
  q.Normalize();
  // The key does not store w, and DecodeKey takes the positive root, so the sign has to be settled
  // before x, y and z are packed.
  if (q.w < 0.0f) q = -q;  // the same rotation with a non-negative w
  TAnimationKey key{};
  const float parts[3] = {q.x, q.y, q.z};
  for (int i = 0; i < 3; ++i) {
    // The clamp keeps a part that rounding left just above 1 from overflowing 16 bits; the range
    // used is -32767 to 32767.
    const long v = std::lround(std::clamp(parts[i], -1.0f, 1.0f) * 32767.0f);
    const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    key.bytes[2 * i] = static_cast<uint8_t>(u), key.bytes[2 * i + 1] = static_cast<uint8_t>(u >> 8);
  }
  return key;
}

// ---- data -------------------------------------------------------------------------------------

void TAnimationData::Resize(int n, int j) {
  n = std::max(n, 0), j = std::max(j, 0);
  frames.Clear();
  frames.SetCapacity(n);
  for (int f = 0; f < n; ++f) {
    TAnimationKeyFrame frame;
    // Keys lie frame by frame: with 20 joints, frames 0, 1 and 2 start at keys 0, 20 and 40.
    frame.firstKey = f * j;
    frames.Add(frame);
  }
  joints.Clear();
  joints.SetCapacity(j);
  for (int i = 0; i < j; ++i) joints.Add(TAnimationDataJointInfo{});
  keys.Clear();
  keys.SetCapacity(n * j);
  // The count is set directly, without Add, so the keys must be cleared by hand. An all-zero key
  // decodes to x = y = z = 0 and w = 1, which is no rotation.
  keys.count = n * j;
  if (keys.count) std::memset(keys.data, 0, sizeof(TAnimationKey) * static_cast<size_t>(keys.count));
}

TAnimationDataMng::~TAnimationDataMng() {
  for (int i = 0; i < animations.count; ++i) delete animations[i];
  animations.Free();
}

// The manager keeps ownership: the caller gives the animation back through Delete and must not
// delete it.
TAnimationData* TAnimationDataMng::CreateAnimation() {
  auto* a = new TAnimationData;
  animations.Add(a);
  return a;
}

// With duplicate names the one created first wins.
TAnimationData* TAnimationDataMng::Find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < animations.count; ++i)
    if (std::strcmp(animations[i]->name, name) == 0) return animations[i];
  return nullptr;
}

// A pointer that is not in the list is ignored and not deleted. The layers are cleared before the
// animation is freed, because they hold plain pointers to it.
void TAnimationDataMng::Delete(TAnimationData* animation) {
  for (int i = 0; i < animations.count; ++i)
    if (animations[i] == animation) {
      for (int k = i + 1; k < animations.count; ++k) animations[k - 1] = animations[k];
      animations.count--;
      // No channel may go on playing what is gone.
      for (int c = 0; c < pAnimationChannelMng->channels.count; ++c)
        for (TAnimationLayer& l : pAnimationChannelMng->channels[c]->layers)
          if (l.data == animation) l = TAnimationLayer{};
      delete animation;
      return;
    }
}

// ---- channels ---------------------------------------------------------------------------------

namespace {

// The rotation of a matrix's upper 3 x 3, in the convention of TQuaternion::ToMatrix.
TQuaternion RotationOf(const TMatrix& m) {
  TQuaternion q;
  q.FromMatrix(m);
  // For a unit quaternion, negating x, y and z gives the inverse rotation; this turns what
  // FromMatrix returns into the form ToMatrix expects.
  q.x = -q.x, q.y = -q.y, q.z = -q.z;
  return q.Normalize();
}

// The layer's rotation and root position at its current (fractional) frame.
bool Sample(const TAnimationLayer& l, int animJoint, TQuaternion& q) {
  const TAnimationData* d = l.data;
  const int n = d->FrameCount();
  // Bind marks a skeleton joint without a counterpart as -1; false then leaves that joint to the
  // other layers and the rest pose.
  if (n == 0 || animJoint < 0 || animJoint >= d->JointCount()) return false;
  // A looping layer may run past its last frame and blend back into the first: with 10 frames,
  // frame 9.25 mixes frames 9 and 0 at t = 0.25. Without a loop it stops at 9.
  const float f = std::clamp(l.frame, 0.0f, float(n - 1) + (l.loop ? 0.999999f : 0.0f));
  const int a = std::min(static_cast<int>(f), n - 1);
  const int b = a + 1 < n ? a + 1 : (l.loop ? 0 : a);
  const float t = f - float(a);
  q = TQuaternion::Slerp(t, DecodeKey(d->Key(a, animJoint)), DecodeKey(d->Key(b, animJoint)));
  q.Normalize();
  return true;
}

// Does not wrap as Sample does: at frame 9.25 of 10 the root stays at frame 9 and does not slide
// back to the start. Needs at least one frame, which Pose ensures by calling Sample first.
TVector SampleRoot(const TAnimationLayer& l) {
  const TAnimationData* d = l.data;
  const int n = d->FrameCount();
  const float f = std::clamp(l.frame, 0.0f, float(n - 1));
  const int a = std::min(static_cast<int>(f), n - 1), b = std::min(a + 1, n - 1);
  const float t = f - float(a);
  const TVector& p = d->frames[a].rootPosition;
  const TVector& q = d->frames[b].rootPosition;
  return TVector(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t, 1.0f);
}

}  // namespace

TAnimationChannel::TAnimationChannel(TSkeleton* owner) : skeleton(owner) { pAnimationChannelMng->channels.Add(this); }

TAnimationChannel::~TAnimationChannel() {
  TArray<TAnimationChannel*>& list = pAnimationChannelMng->channels;
  for (int i = 0; i < list.count; ++i)
    if (list[i] == this) {
      for (int k = i + 1; k < list.count; ++k) list[k - 1] = list[k];
      list.count--;
      break;
    }
  for (TAnimationLayer& l : layers) l.map.Free(), l.mask.Free();
  // Clears the skeleton's pointer only if it still names this channel.
  if (skeleton && skeleton->channel == this) skeleton->channel = nullptr;
}

// Fills l.map so that entry j is the animation's joint for skeleton joint j, or -1. The names are
// compared once here and not in each Pose.
void TAnimationChannel::Bind(TAnimationLayer& l) {
  const int n = skeleton ? skeleton->joints.count : 0;
  l.map.Clear();
  l.map.SetCapacity(n);
  for (int j = 0; j < n; ++j) {
    int found = -1;
    for (int k = 0; k < l.data->JointCount() && found < 0; ++k)
      if (std::strcmp(l.data->joints[k].name, skeleton->joints[j].name) == 0) found = k;
    l.map.Add(found);
  }
}

// Returns 0 and leaves the layer as it was when the input is unusable. The layer's mask and
// applyRoot stay as set before.
int TAnimationChannel::Play(int layer, TAnimationData* data, int loop, float speed, float blend) {
  if (layer < 0 || layer >= kChannelLayers || !data || data->FrameCount() == 0 || !std::isfinite(speed)) return 0;
  TAnimationLayer& l = layers[layer];
  l.data = data;
  l.loop = loop ? 1 : 0;
  l.speed = speed;
  // Backward play starts at the last frame.
  l.frame = speed < 0.0f ? float(data->FrameCount() - 1) : 0.0f;
  l.playing = 1, l.finished = 0;
  l.targetWeight = 1.0f;
  if (blend > 0.0f && std::isfinite(blend)) {
    // The rate is weight per second: a blend of 0.25 gives 4, so full weight is reached after a
    // quarter of a second.
    l.weight = 0.0f, l.fadeRate = 1.0f / blend;
  } else {
    l.weight = 1.0f, l.fadeRate = 0.0f;
  }
  Bind(l);
  return 1;
}

// With a blend time the animation plays on while it fades, and Update drops it at weight 0.
// Without one it is dropped at once.
void TAnimationChannel::Stop(int layer, float blend) {
  if (layer < 0 || layer >= kChannelLayers) return;
  TAnimationLayer& l = layers[layer];
  l.targetWeight = 0.0f;
  if (blend > 0.0f && std::isfinite(blend)) {
    l.fadeRate = 1.0f / blend;
  } else {
    l.weight = 0.0f, l.playing = 0, l.data = nullptr;
  }
}

void TAnimationChannel::SetWeight(int layer, float weight) {
  if (layer < 0 || layer >= kChannelLayers || !std::isfinite(weight)) return;
  // The target is set as well, and the fade ended, or Update would move the weight away again. A
  // weight of 0 makes the next Update drop the animation.
  layers[layer].weight = layers[layer].targetWeight = std::clamp(weight, 0.0f, 1.0f);
  layers[layer].fadeRate = 0.0f;
}

void TAnimationChannel::SetMask(int layer, const uint8_t* perJoint) {
  if (layer < 0 || layer >= kChannelLayers) return;
  TAnimationLayer& l = layers[layer];
  l.mask.Clear();
  // An empty mask lets the layer act on all joints. Otherwise `perJoint` must have an entry for
  // each joint of the skeleton.
  if (!perJoint || !skeleton) return;
  for (int j = 0; j < skeleton->joints.count; ++j) l.mask.Add(perJoint[j] ? 1 : 0);
}

void TAnimationChannel::Update(float delta) {
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  for (TAnimationLayer& l : layers) {
    if (!l.data || !l.playing) continue;
    const int n = l.data->FrameCount();
    const float before = l.frame;
    // The step is in frames: 0.1 s at 30 frames per second and speed 1 is 3 frames.
    const float step = delta * l.data->framesPerSecond * l.speed;
    l.frame += step;
    const float last = float(n - 1);
    if (l.loop) {
      const float span = float(n);
      l.frame = std::fmod(l.frame, span);
      // fmod keeps the sign, so backward play needs this: with 10 frames, -0.5 becomes 9.5.
      if (l.frame < 0.0f) l.frame += span;
    } else if (l.frame > last || l.frame < 0.0f) {
      l.frame = std::clamp(l.frame, 0.0f, last);
      // The layer is not stopped here; it keeps holding its end frame at its weight.
      l.finished = 1;
    }
    // Root motion: the motion of the frame the layer was in, for the frames passed.
    const int at = std::clamp(static_cast<int>(before), 0, n - 1);
    const float passed = std::fabs(step) > float(n) ? float(n) : std::fabs(step);
    const TVector& m = l.data->frames[at].rootMotion;
    motion.x += m.x * passed * l.weight, motion.y += m.y * passed * l.weight, motion.z += m.z * passed * l.weight;
    // Fading.
    if (l.fadeRate > 0.0f) {
      const float change = l.fadeRate * delta;
      if (l.weight < l.targetWeight)
        l.weight = std::min(l.targetWeight, l.weight + change);
      else
        l.weight = std::max(l.targetWeight, l.weight - change);
      // The equality is exact because min and max above return the target itself once it is
      // reached.
      if (l.weight == l.targetWeight) l.fadeRate = 0.0f;
    }
    // Done after the fade step, so a layer that has just reached 0 no longer takes part in the
    // Pose below.
    if (l.weight <= 0.0f && l.targetWeight <= 0.0f) l.playing = 0, l.data = nullptr;
  }
  Pose();
}

// Starts each joint from its rest pose in `first` and lays the layers over it in index order. A
// layer at weight 1 replaces what lies below it; one at 0.5 goes halfway from there to its own
// rotation.
void TAnimationChannel::Pose() {
  if (!skeleton) return;
  TArray<TSkeletonJoint>& joints = skeleton->joints;
  for (int j = 0; j < joints.count; ++j) {
    TSkeletonJoint& joint = joints[j];
    TQuaternion pose = RotationOf(joint.first);
    const TVector rest = joint.first.GetRow(3);
    TVector place(rest.x, rest.y, rest.z, 1.0f);
    bool rotated = false, placed = false;
    for (const TAnimationLayer& l : layers) {
      if (!l.data || l.weight <= 0.0f || j >= l.map.count) continue;
      if (l.mask.count > j && !l.mask[j]) continue;
      const int a = l.map[j];
      TQuaternion q;
      if (!Sample(l, a, q)) continue;
      pose = l.weight >= 1.0f ? q : TQuaternion::Slerp(l.weight, pose, q);
      rotated = true;
      // Only the animation's root joint takes a position from the frames; the others keep their
      // rest position.
      if (l.applyRoot && a == l.data->rootJoint) {
        const TVector r = SampleRoot(l);
        place = l.weight >= 1.0f ? r : place + (r - place) * l.weight;
        placed = true;
      }
    }
    joint.rotation = pose.Normalize();
    joint.position = place;
    // Records which parts came from an animation, so a joint at plain rest has 0.
    joint.posed = (rotated ? kJointRotated : 0) | (placed ? kJointPlaced : 0);
  }
}

// A second call for the same skeleton returns its existing channel.
TAnimationChannel* TAnimationChannelMng::CreateChannel(TSkeleton* skeleton) {
  if (!skeleton) return nullptr;
  if (!skeleton->channel) skeleton->channel = new TAnimationChannel(skeleton);
  return skeleton->channel;
}

// Lower numbers are constructed first and destroyed last, so the channel manager exists for the
// whole life of the data manager.
__attribute__((init_priority(2036))) TAnimationChannelMng aAnimationChannelMng;
__attribute__((init_priority(2037))) TAnimationDataMng aAnimationDataMng;
// The address of a global is a constant, so these pointers are set before any constructor runs.
TAnimationChannelMng* const pAnimationChannelMng = &aAnimationChannelMng;
TAnimationDataMng* const pAnimationDataMng = &aAnimationDataMng;
