/*
 * Plays game sounds through DirectSound, either from a buffer that can be kept between plays or
 * from a stream opened anew for each play. Play finds the file through NoicePathSource, loads or
 * opens it, starts it and only then applies volume and pan. Settings live in the object's fields,
 * so they can be changed while no buffer exists.
 */
#include "game/engine/sound/CNoice.h"

#include <algorithm>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aString.h"
#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"

IDirectSound* NoiceDevice = nullptr;
float NoiceGlobalVolume = 1.0f;
NoicePathFunction NoicePathSource = &NoiceGamePath;

// Linear in hundredths of a decibel: volume 50, factor 100 and global 1 give p = -5000 and so
// -5000; a zero in any input gives -10000, silence.
LONG NoiceAttenuation(int volume, int factor, float global) {
    const float a = float(factor) * 0.01f, b = float(volume) * 0.01f;
    const float p = a * b * global * -10000.0f;
    return LONG(-10000 - int32_t(p));
}

// Works out to pan * 100: 50 gives -10000 + 15000 = 5000.
LONG NoicePanValue(int pan) { return LONG(-10000 - int32_t((float(pan) + 100.0f) * -100.0f)); }

std::string NoiceGamePath(const CNoice& sound) {
    aGame* game = aCurrentGame();
    if (game == nullptr) return "";
    const char* name = sound.fileName ? sound.fileName->Text() : "";
    return game->GetName(sound.id, name, sound.zone, sound.location, aGame::kFromFiles,
                         sound.kind == kNoiceDialogue ? aGame::kVoice : aGame::kSound, 1, 0, 0);
}

CNoice::~CNoice() {
    ++destroyed;
    delete fileName;
    fileName = nullptr;
}

void CNoice::Init(int newId, int newKind, const char* name, int8_t newLocation) {
    // A null name leaves the sound as it was, while an empty one clears fileName.
    if (name == nullptr) {
        aErr::Log1(10000, "CNoice::Init -> fname == NULL -> ", newId);
        return;
    }
    delete fileName;
    fileName = *name ? new aString(name) : nullptr;
    id = newId;
    kind = newKind;
    location = newLocation;
    endWatch = 0;
}

void CNoice::SetVolume(int v) {
    volume = std::clamp(v, 0, 100);
    ApplyVolumeAndPan();
}

void CNoice::SetPan(int p) {
    pan = std::clamp(p, -100, 100);
    ApplyVolumeAndPan();
}

// Without a buffer this changes nothing audible. A new NoiceGlobalVolume reaches a playing sound
// only when this runs again.
void CNoice::ApplyVolumeAndPan() {
    SetBufferVolume(NoiceAttenuation(volume, factor, NoiceGlobalVolume));
    SetBufferPan(NoicePanValue(pan));
}

std::string CNoice::ExistingPath(const char* who) const {
    std::string path = Path();
    // Mode 0 tests only that the file exists, not that it can be read.
    if (path.empty() || access_win(path.c_str(), 0) != 0) {
        aErr::Log1(10000, (std::string(who) + " -> File does not exist -> ").c_str(), path.c_str());
        return "";
    }
    return path;
}

// ---- static sounds ----

// ---- the buffer operations of both kinds ----

void CNoice::BufferVolume(IDirectSoundBuffer* buffer, LONG v) {
    if (buffer) buffer->SetVolume(v);
}

void CNoice::BufferPan(IDirectSoundBuffer* buffer, LONG p) {
    if (buffer) buffer->SetPan(p);
}

int CNoice::BufferPlaying(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    return buffer && buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

void CNoiceD::Play(int loopFlag) {
    loop = loopFlag;
    // A buffer kept by Preload or an earlier Play is reused without looking for the file again.
    if (direct.buffer) {
        direct.RestoreIfLost();
    } else {
        const std::string path = ExistingPath("CNoiceD::Play");
        if (path.empty()) return;
        direct.Load(NoiceDevice, path.c_str());
    }
    direct.Play(loop);
    ApplyVolumeAndPan();
    // Only a sound played once is marked, since a looping one has no end of its own.
    endWatch = loop ? 0 : 1;
}

void CNoiceD::Stop() {
    direct.Stop();
    // Without preloading the buffer goes here, and the next Play loads the file again.
    if (!preloaded) direct.Release();
    endWatch = 0;
}

void CNoiceD::Preload() {
    // Set even when the file is missing; a later Play then tries the load itself, and Stop keeps
    // that buffer.
    preloaded = 1;
    const std::string path = ExistingPath("CNoiceD::Preload");
    if (!path.empty()) direct.Load(NoiceDevice, path.c_str());
}

void CNoiceD::Unload() {
    if (preloaded) direct.Release();
    preloaded = 0;
}

// ---- streamed sounds ----

CNoiceS::CNoiceS() { stream.exitEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr); }

CNoiceS::~CNoiceS() {
    // The stream is closed while its exit event is still a valid handle.
    stream.Close();
    if (stream.exitEvent) CloseHandle(stream.exitEvent);
    stream.exitEvent = nullptr;
}

void CNoiceS::Release() {
    stream.StopBuffer();
    stream.Close();
}

void CNoiceS::Play(int loopFlag) {
    loop = loopFlag;
    const std::string path = ExistingPath("CNoiceS::Play");
    if (path.empty()) return;
    // The loop flag is handed over at opening, so changing it takes another Play.
    stream.Open(NoiceDevice, path.c_str(), chunk, loop, formatCode);
    stream.Start();
    ApplyVolumeAndPan();
    endWatch = loop ? 0 : 1;
}

void CNoiceS::Stop() {
    stream.StopBuffer();
    stream.Close();
    endWatch = 0;
}
