/*
 * Gives sounds a place in the world by turning the listener's matrix and a hearing range into
 * volume and pan. The handler's Update first carries out the items' pending commands (fades, stop,
 * start), then places the items that are not fading. Items work on sounds looked up by id in the
 * sound list and drop the pointer without deleting the sound. PlayAt starts a single sound through
 * a temporary item and sets the range and active flag that later updates use.
 */
#include "game/engine/sound/aSound3DEmu.h"

#include <cmath>

#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler3DEmu.h"

// ---- items ----

bool aSoundItemCore::Init(int soundId, int newVolume, int newPan, uint8_t newPlayOnEntry, int reserved0, int reserved1,
                          int newCount) {
    CNoice* s = NoiceFind(soundId);
    if (s == nullptr || newCount < 2) return false;
    id = soundId;
    sound = s;
    playOnEntry = newPlayOnEntry;
    volume = newVolume;
    pan = newPan;
    reserved[0] = reserved0;
    reserved[1] = reserved1;
    count = newCount - 1;
    level = target = step = 0.0f;
    if (NoiceIsDevice()) {
        sound->SetVolume(newVolume);
        sound->SetPan(newPan);
    }
    loop = 1;
    return true;
}

void aSoundItemCore::SetVolume(int value) {
    // Without a device the stored volume stays unchanged as well, not just the sound's.
    if (!NoiceIsDevice()) return;
    if (sound) sound->SetVolume(value);
    volume = value;
}

void aSoundItemCore::SetPan(int value) {
    if (!NoiceIsDevice()) return;
    if (sound) sound->SetPan(value);
    pan = value;
}

void aSoundItemCore::Play() {
    if (!NoiceIsDevice() || sound == nullptr) return;
    if (sound->IsPlaying()) sound->Stop();
    // Volume and pan are applied before the start, so the sound does not begin with older
    // settings.
    SetVolume(volume);
    SetPan(pan);
    sound->Play(loop);
    sound->endWatch = 1;
}

void aSoundItemCore::Stop() {
    if (NoiceIsDevice() && sound && sound->IsPlaying()) sound->Stop();
}

// Works from level, not from volume, and reports the end only once level is below floor; reaching
// floor exactly is not enough.
bool aSoundItemCore::FadeOutStep() {
    SetLevel(level - step);
    SetVolume(int(level));
    return level < floor;
}

bool aSoundItemCore::FadeInStep() {
    SetLevel(level + step);
    SetVolume(int(level));
    return !(level < target);
}

void aSoundItemCore::Clear() {
    sound = nullptr;
    volume = pan = 0;
    reserved[0] = reserved[1] = 0;
    playOnEntry = 0;
    count = 0;
    level = target = step = 0.0f;
}

bool aSoundItem3D::Init(int soundId, int newVolume, int newPan, float x, float y, float z, uint8_t newPlayOnEntry,
                        int reserved0, int reserved1, int newCount) {
    if (!aSoundItemCore::Init(soundId, newVolume, newPan, newPlayOnEntry, reserved0, reserved1, newCount)) return false;
    position[0] = x, position[1] = y, position[2] = z;
    return true;
}

namespace {

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Column c of the rotation part, scaled to unit length when it has a length.
void Axis(const float* m, int c, float* out) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i + c];
    const float squared = Dot(out, out);
    if (squared > 0.0f) {
        const float length = std::sqrt(squared);
        for (int i = 0; i < 3; ++i) out[i] /= length;
    }
}

}  // namespace

void aSoundItem3D::Place(const float* m, int hearing) {
    if (!playOnEntry || sound == nullptr) return;
    float d[3];
    for (int i = 0; i < 3; ++i) {
        // Recovers the listener's position from a view matrix, whose last row holds the moved
        // origin; this needs a rotation part without scaling. Unrotated, m[12] = -5 gives an eye
        // at x = 5.
        const float eye = -(m[12] * m[4 * i] + m[13] * m[4 * i + 1] + m[14] * m[4 * i + 2]);
        d[i] = position[i] - eye;
    }
    const float distance = std::sqrt(Dot(d, d));
    const float r = float(hearing);
    // The test for 0 also keeps the division by r below from dividing by zero when the distance is
    // 0.
    if (r < distance || hearing == 0) {
        if (sound->IsPlaying()) {
            sound->Stop();
            outOfRange = 1;
        }
    } else {
        const bool restart = outOfRange != 0 || !sound->IsPlaying();
        if (restart && NoiceIsDevice()) {
            if (sound->IsPlaying()) sound->Stop();
            aSoundItemCore::SetVolume(volume);
            aSoundItemCore::SetPan(pan);
            sound->Play(loop);
            sound->endWatch = 1;
        }
        outOfRange = 0;
        // Falls evenly from floor + 30 at the listener to floor at the edge of the range: with
        // floor 70, distance 25 and range 100 it is 0.75 * 30 + 70 = 92.5, cut to 92.
        volume = int32_t((1.0f - distance / r) * 30.0f + floor);
        sound->SetVolume(volume);
    }
    float right[3], forward[3];
    Axis(m, 0, right);
    Axis(m, 2, forward);
    // The cosine of the angle from the right axis is 1 to the right, -1 to the left and 0 straight
    // ahead or behind; height has no part in it. Three units right and four ahead give about 0.6,
    // so about 60 before the division by panDivisor.
    const float c = std::cos(std::atan2(Dot(forward, d), Dot(right, d)));
    const int32_t p = int32_t(c * 100.0f / panDivisor);
    if (NoiceIsDevice()) {
        sound->SetPan(p);
        pan = p;
    }
}

// ---- handler ----

aSoundHandler3DEmu::aSoundHandler3DEmu() : items(new aDynArray<aSoundItem3D>) {}

aSoundHandler3DEmu::~aSoundHandler3DEmu() { FreeItems(); }

void aSoundHandler3DEmu::FreeItems() {
    if (items == nullptr) return;
    items->DeleteAll();
    delete items;
    items = nullptr;
}

void aSoundHandler3DEmu::Update(int) {
    if (items == nullptr || !active) return;
    for (int i = 0; i < items->GetTop(); ++i) {
        aSoundItem3D* it = items->Get(i);
        if (it == nullptr || !it->playOnEntry) continue;
        switch (it->command) {
            case 1:
                if (it->FadeOutStep()) {
                    it->Stop();
                    it->Disable();
                    it->command = 0;
                }
                break;
            case 2:
                if (it->FadeInStep()) it->command = 0;
                break;
            case 3:
                it->Disable();
                if (it->sound && it->sound->IsPlaying()) it->Stop();
                it->command = 0;
                break;
            case 4:
                it->Enable();
                it->Play();
                it->command = 0;
                break;
            default: break;
        }
    }
    for (int i = 0; i < items->GetTop(); ++i) {
        aSoundItem3D* it = items->Get(i);
        // Fading items are left out because Place would overwrite the volume the fade has just
        // set.
        if (it && it->command != 1 && it->command != 2) it->Place(listener, range);
    }
}

bool aSoundHandler3DEmu::Reset() {
    FreeItems();
    active = 0;
    // Every fifth element is on the diagonal, which makes this the identity matrix.
    for (int i = 0; i < 16; ++i) listener[i] = i % 5 == 0 ? 1.0f : 0.0f;
    range = 0;
    items = new aDynArray<aSoundItem3D>;
    return true;
}

bool aSoundHandler3DEmu::PlayAt(int id, float x, float y, float z, float hearing, int mode) {
    if (items == nullptr) return false;
    aSoundItem3D item;
    range = int32_t(hearing);
    active = 1;
    item.Init(id, 0, 0, x, y, z, 1, 0, 0, 2);
    // Has to follow Init, which sets loop to 1. Likewise floor must be set before Place computes a
    // volume from it, and Place must come before Play, which uses the volume and pan left in the
    // item.
    item.loop = mode == 2 ? 1 : 0;
    item.floor = 70.0f;
    item.Place(listener, range);
    item.Play();
    item.Clear();
    return true;
}
