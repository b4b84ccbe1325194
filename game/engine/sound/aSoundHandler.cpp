/*
 * Carries out the pending command of each sound item in a bound list, once per Update. The list
 * belongs to a location and is only pointed to here, so the items and their stored values outlast
 * the binding. A fade keeps its command over many updates, while the other commands are done in
 * one. Unbind silences the list before letting it go. A save holds just the location id, from
 * which a load finds the list again.
 */
#include "game/engine/sound/aSoundHandler.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/sound/Noice.h"

// The lookup comes first, so an unknown id leaves the item with its old id and sound.
bool aSoundItem::Rebind(int soundId) {
    CNoice* s = NoiceFind(soundId);
    if (s == nullptr) return false;
    id = soundId;
    sound = s;
    SetVolume(volume);
    SetPan(pan);
    return true;
}

bool aSoundItem::LoadSave(aFileIo* file, int mode, int) {
    if (file == nullptr) {
        aErr::Log(10000, "aSoundItem::LoadSave -> fp == NULL");
        return false;
    }
    // The flag is widened with its sign and cut back to a byte on reading: 255 is written as -1
    // and read back as 255.
    int32_t words[3] = {volume, pan, int32_t(int8_t(playOnEntry))};
    if (mode == 1) {
        // Reading goes into the local array, so a failed read leaves the item's values as they
        // were.
        if (!aReadInts(file, words, 3)) {
            aErr::Log(10000, "aSoundItem::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        volume = words[0];
        pan = words[1];
        playOnEntry = uint8_t(words[2]);
        return true;
    }
    if (!aWriteInts(file, words, 3)) {
        aErr::Log(10000, "aSoundItem::LoadSave -> Writing error");
        return false;
    }
    return true;
}

void aSoundHandler::Update(int) {
    if (items == nullptr) return;
    // The index advances in the body because a removal must look at the same place again.
    for (int i = 0; i < items->GetTop();) {
        aSoundItem* it = items->Get(i);
        if (it == nullptr) {
            ++i;
            continue;
        }
        const bool playing = it->sound && it->sound->IsPlaying();
        switch (it->command) {
            // FadeOutStep returns true only at the end of the fade. Until then the command stays
            // and the next update takes another step.
            case kSoundFadeOut:
                if (it->FadeOutStep()) {
                    it->Stop();
                    it->command = 0;
                }
                break;
            case kSoundEnableFadeIn:
                it->Enable();
                [[fallthrough]];
            case kSoundFadeIn:
                if (it->FadeInStep()) it->command = 0;
                break;
            case kSoundStopPlaying:
                if (playing) it->Stop();
                it->command = 0;
                break;
            case kSoundPlay:
                it->Play();
                it->command = 0;
                break;
            case kSoundReapply:
                it->SetVolume(it->volume);
                it->SetPan(it->pan);
                it->command = 0;
                break;
            case kSoundStopRemove:
                if (playing) it->Stop();
                it->command = 0;
                items->RemoveAt(i, 0);
                continue;  // the item behind moved into this place
            case kSoundFadeOutDisable:
                if (it->FadeOutStep()) {
                    it->Stop();
                    it->command = 0;
                    it->Disable();
                }
                break;
            case kSoundStop:
                if (playing) it->Stop();
                it->Disable();
                it->command = 0;
                break;
            case kSoundEnablePlay:
                it->Enable();
                it->Play();
                it->command = 0;
                break;
            default: break;
        }
        ++i;
    }
}

// Only the stop-and-remove command is honoured here. Other pending commands stay on their items.
bool aSoundHandler::Unbind() {
    for (int i = 0; items && i < items->GetTop();) {
        aSoundItem* it = items->Get(i);
        if (it && it->sound && it->sound->IsPlaying()) it->Stop();
        if (it && it->command == kSoundStopRemove) {
            items->RemoveAt(i, 0);
        } else {
            ++i;
        }
    }
    items = nullptr;
    locationId = 0;
    return true;
}

bool aSoundHandler::Reset() {
    Unbind();
    items = nullptr;
    locationId = 0;
    return true;
}

bool aSoundHandler::AddItem(aSoundItem* item) {
    if (items == nullptr || item == nullptr || FindItem(item->id)) return false;
    return items->Add(item);
}

aSoundItem* aSoundHandler::FindItem(int soundId) const {
    for (int i = 0; items && i < items->GetTop(); ++i)
        if (aSoundItem* it = items->Get(i); it && it->id == soundId) return it;
    return nullptr;
}

bool aSoundHandler::LoadSave(aFileIo* file, int mode, int) {
    if (mode != 1) return file && aWriteInts(file, &locationId, 1);
    // The old list is unbound before the read, so a failed load leaves the handler with no list
    // and location id 0.
    Unbind();
    int32_t id = 0;
    if (file == nullptr || !aReadInts(file, &id, 1)) return false;
    locationId = id;
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    // A location that is not found still counts as a successful load: the id is kept, but items
    // stays null.
    if (aLocation* l = lh ? lh->GetLocationPtr(id) : nullptr) items = &l->sounds;
    return true;
}
