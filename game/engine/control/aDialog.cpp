/*
 * Keeps a list of dialogue items and plays the one at its front, judging time by the ticks passed
 * since that item started. The sound layer and the preferences reach the list through function
 * links that Connect fills in, and each linked function looks the player up anew when called. An
 * item must be read by Init or InitFromData before AddDialog takes it over and starts its clock.
 * After that UpdateAt picks the current subtitle line, drives the mouths and removes the item once
 * no line interval fits.
 */
#include "game/engine/control/aDialog.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aPreFer.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"

namespace {

constexpr int kDialogueKind = 5;
constexpr int kEndedByItself = 4097;
constexpr int kPlayerCharacter = 5001;

aDialog* Player() { return gApplication ? gApplication->GetDialogHandler() : nullptr; }
// Both bounds count: 1000004 and 1000007 are image fonts, while the player's default font 1000001
// is not.
bool IsImageFont(int id) { return id >= 1000004 && id <= 1000007; }

// A null visual is accepted because a level whose object, presentation or character was not found
// keeps a null one.
void SetTalking(aVisualObjectBejba* v, int on) {
    if (!v) return;
    v->Load3D();
    v->SetTalking(on);
}

// The links of the sound layer and of the preferences to the application's dialogue player.
void Connect() {
    NoiceDialogueLink& link = NoiceDialogue();
    link.add = [](int id, const char* name, int zone, int forced) {
        aDialog* d = Player();
        if (!d) return false;
        // The item stays owned here until release() hands it to AddDialog, so a failed Init frees
        // it and the list is unchanged.
        auto item = std::make_unique<aDialogItem>();
        if (!item->Init(id, name, zone, forced)) return false;
        return d->AddDialog(item.release()) != 0;
    };
    // Sets the start tick again, so the time since AddDialog no longer counts. An unknown id does
    // nothing.
    link.start = [](int id) {
        aDialog* d = Player();
        if (aDialogItem* item = d ? d->Find(id) : nullptr) item->Start(GetTickCount());
    };
    link.remove = [](int id) {
        aDialog* d = Player();
        return d && d->RemoveDialog(id) != 0;
    };
    link.isPlaying = [](int id) {
        aDialog* d = Player();
        return d && d->IsPlaying(id) != 0;
    };
    link.isAnyPlaying = [] {
        aDialog* d = Player();
        return d && d->IsAnyPlaying() != 0;
    };
    aPreFerTargets& t = aPreFer::Targets();
    t.setSubtitles = [](int on) {
        if (aDialog* d = Player()) d->subtitlesOn = on ? 1 : 0;
    };
    t.setCharacterOptions = [](int on) {
        aGame* game = aCurrentGame();
        if (aVisualObjectBejba* v = game ? game->GetVisObjBejPtr(kPlayerCharacter) : nullptr)
            v->options[0] = v->options[1] = on ? 1 : 0;
    };
}

}  // namespace

// ---- one dialogue line ----

aDialogItem::~aDialogItem() = default;

int aDialogItem::Init(int i, const char* voiceName, int spaceId, int forcedSubtitles) {
    const std::string voice = voiceName ? voiceName : "";
    // Also keeps the subtraction of 3 below from wrapping around on a short name.
    if (voice.size() < 3) {
        aErr::Log1(0, "aDialog::Init -> Wrong file name -> ", voice.c_str());
        return 0;
    }
    const aConfig* config = aConfig::Active();
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aZone* zone = zh ? zh->GetZonePtr(spaceId) : nullptr;
    const std::string folder = std::string(config ? config->rootPath.Text() : "") + "DATA\\" +
                               (zone && zone->dirName ? zone->dirName->Text() : "") + "\\DIA\\ENG\\";
    // Only the last three characters go and the dot stays: "abc.wav" gives the stem "abc.", then
    // "abc.dia" and "abc.dan".
    const std::string stem = voice.substr(0, voice.size() - 3);
    const std::string diaPath = folder + stem + "dia";
    const std::string danPath = folder + stem + "dan";
    if (access_win(diaPath.c_str(), 0) != 0) {
        aErr::Log1(0, "aDialog::Init -> File does not exist -> ", diaPath.c_str());
        return 0;
    }
    std::string dia, dan;
    if (!platform::ReadWholeFile(diaPath.c_str(), dia)) {
        aErr::Log1(0, "aDialog::ReadLyrics -> Error opening file -> ", diaPath.c_str());
        return 0;
    }
    // A ".dan" that can't be read is no error: the null pointer passed on means a line without
    // mouth animation.
    const bool withMouth = platform::ReadWholeFile(danPath.c_str(), dan);
    return InitFromData(i, dia, withMouth ? &dan : nullptr, forcedSubtitles, diaPath);
}

// Only bad subtitles make this fail. Mouth data that can't be parsed is logged, leaves hasMouth at
// 0 and still gives 1.
int aDialogItem::InitFromData(int i, const std::string& dia, const std::string* dan, int forcedSubtitles,
                              const std::string& name) {
    id = i;
    forced = forcedSubtitles;
    std::string error;
    if (!aDialogFiles::ReadLyrics(dia.data(), dia.size(), lines, &error)) {
        aErr::Log1(0, "aDialog::ReadLyrics -> Error Parsing line -> ", (name + ": " + error).c_str());
        aErr::Log1(0, "aDialog::Init -> Error reading Lyrics -> ", name.c_str());
        return 0;
    }
    hasMouth = 0;
    levels.clear();
    keys.clear();
    aDialogAnimationFile mouth;
    if (dan && aDialogFiles::ReadAnimation(dan->data(), dan->size(), mouth, &error)) {
        aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
        for (const aDialogLevelRecord& r : mouth.levels) {
            Level level;
            level.objectId = r.objectId;
            level.levelId = r.levelId;
            aObject* object = oh ? oh->GetObjectPtr(r.objectId) : nullptr;
            if (!object) {
                aErr::Log1(0, "aDialogAnimationLevel::Init -> Wring data OBJECT -> ", r.objectId);
            } else if (!(level.presentation = object->GetPresentation(r.presentation))) {
                aErr::Log1(0, "aDialogAnimationLevel::Init -> Wring data PRESENTAION -> ", r.presentation);
            } else {
                aVisualObject* v = level.presentation->GetVisual(0);
                // The type check is what makes the static_cast valid; a visual of another type is
                // logged and left null.
                if (v && v->GetType() == kVisualCharacter)
                    level.visual = static_cast<aVisualObjectBejba*>(v);
                else
                    aErr::Log1(0, "aDialogAnimationLevel::Init -> Wring data VISUAL -> ", r.objectId);
            }
            // Stored even when a lookup failed. Its keys then still select the level, which
            // silences the other speakers and moves no mouth.
            levels.push_back(level);
        }
        keys = std::move(mouth.keys);
        hasMouth = 1;
    } else if (dan) {
        aErr::Log1(0, error.c_str(), name.c_str());
    }
    return 1;
}

void aDialogItem::Start(uint32_t now) { startTick = now; }

void aDialogItem::MouthOff() {
    for (Level& l : levels) SetTalking(l.visual, 0);
}

// The first key in file order that holds the elapsed time wins, both ends included. With keys
// 0-500 for level 1 and 500-900 for level 2, tick 500 still gives level 1 and 501 gives level 2.
// Outside all keys the level is 0, nobody talking.
void aDialogItem::Update(uint32_t now) {
    // Unsigned subtraction stays right when the tick counter wraps: start 0xFFFFFFF0 and now 0x10
    // give 32.
    const uint32_t elapsed = now - startTick;
    int level = 0;
    for (const aDialogKey& k : keys) {
        if (k.start <= elapsed && elapsed <= k.end) {
            level = k.levelId;
            break;
        }
    }
    if (level == currentLevel) return;
    // Everyone is switched off before the new speaker is switched on, so a change of level leaves
    // at most one level talking.
    MouthOff();
    if (level != 0) {
        for (Level& l : levels) {
            if (l.levelId != level) continue;
            SetTalking(l.visual, 1);
            break;
        }
    }
    currentLevel = level;
}

// ---- the player ----

aDialog::aDialog() { Connect(); }

// Puts a default link in place of the functions Connect installed in the sound layer.
aDialog::~aDialog() {
    NoiceDialogueLink& link = NoiceDialogue();
    link = NoiceDialogueLink{};
}

int aDialog::SetDisplay(int font, int w0, int w1, int w2, int w3, int w4, int w5, int w6, int w7) {
    const int words[8] = {w0, w1, w2, w3, w4, w5, w6, w7};
    for (int i = 0; i < 8; ++i) display[i] = words[i];
    SetFont(font);
    // A found line index is 0 or more, so -1 never matches it and the next update draws the line
    // again with the new settings.
    currentLine = lastShown = -1;
    return 1;
}

int aDialog::SetFont(int font) {
    fontId = font;
    imageFont = IsImageFont(font) ? 1 : 0;
    return 1;
}

// Ownership passes to the list. Ids aren't checked for duplicates; Find and RemoveDialog act on
// the first item that has the id.
int aDialog::AddDialog(aDialogItem* item) {
    if (!item) {
        aErr::Log(0, "aDialog::AddDialog -> dia or dp == NULL ");
        return 0;
    }
    items.emplace_back(item);
    currentLine = lastShown = -1;
    if (subtitlesOn || item->forced)
        if (aGame* game = aCurrentGame()) game->LocSetAct(kSubtitlePage);
    item->Start(GetTickCount());
    return 1;
}

// The pointer stays owned by the list and is valid until that item is removed.
aDialogItem* aDialog::Find(int id) const {
    for (const auto& item : items)
        if (item->id == id) return item.get();
    return nullptr;
}

int aDialog::RemoveDialog(int id) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->id != id) continue;
        // Must come before the erase, since the item holds the list of speakers; otherwise a mouth
        // in mid-key would stay on.
        if (items[i]->hasMouth) items[i]->MouthOff();
        items.erase(items.begin() + long(i));
        // The front item may have changed, so the next update has to draw even if its line index
        // equals the old one.
        lastShown = -1;
        // The page stays while another line waits to show its subtitles.
        if (items.empty()) {
            if (aGame* game = aCurrentGame()) {
                game->LocSetDeAct(kSubtitlePage);
                game->ObjPreHid(kSubtitleObject);
            }
        }
        return 1;
    }
    return 0;
}

// Counts items waiting behind the front one as playing too.
int aDialog::IsPlaying(int id) const { return Find(id) ? 1 : 0; }

void aDialog::Update(CeKGLDevice*) { UpdateAt(GetTickCount()); }

void aDialog::UpdateAt(uint32_t now) {
    if (items.empty()) return;
    aDialogItem* item = items.front().get();
    const uint32_t elapsed = now - item->startTick;
    int found = -1;
    for (size_t i = 0; i + 1 < item->lines.size(); ++i) {
        if (item->lines[i].time <= elapsed && elapsed <= item->lines[i + 1].time) {
            found = int(i);
            break;
        }
    }
    // No interval fits before the first line's time, after the last one's, or when there are fewer
    // than two lines; each case ends the item.
    if (found < 0) {
        // Copied because RemoveDialog destroys the item. An item with id 0 ends without a sound
        // stop or an event.
        const int id = item->id;
        RemoveDialog(id);
        if (id != 0) {
            NoiceIdStopNow(id);
            if (gEventHandler) gEventHandler->Trigger(kNoiceEndCause, id, kDialogueKind, kEndedByItself, 0);
        }
        return;
    }
    // Runs ahead of the subtitle check, so mouths move even with subtitles off.
    if (item->hasMouth) item->Update(now);
    if (!item->forced && !subtitlesOn) return;
    // Texts are set only when the line changes, not on each frame.
    if (found == lastShown) return;
    lastShown = found;
    currentLine = found;
    ShowLine(item->lines[size_t(found)]);
}

// A single text goes to presentation 1 alone. With two texts, presentation 0 takes the first and
// presentation 1 the second; hiding the object first clears what the previous line showed.
void aDialog::ShowLine(const aDialogLyric& line) {
    aGame* game = aCurrentGame();
    if (!game) return;
    game->ObjPreHid(kSubtitleObject);
    if (!line.second.empty()) {
        game->ObjPreSho(kSubtitleObject, 1);
        game->ObjPreSetTxt(kSubtitleObject, 1, 0, line.second.c_str());
        game->ObjPreSetTxt(kSubtitleObject, 0, 0, line.first.c_str());
        game->ObjPreSho(kSubtitleObject, 0);
        game->ObjPreSetTxt(kSubtitleObject, 1, 0, line.second.c_str());
        game->ObjPreSho(kSubtitleObject, 1);
    } else {
        game->ObjPreSetTxt(kSubtitleObject, 1, 0, line.first.c_str());
        game->ObjPreSho(kSubtitleObject, 1);
    }
}
