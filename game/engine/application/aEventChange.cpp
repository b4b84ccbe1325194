// Location, space and chapter changes: leaving and entering locations with the sound hand-over
// and the zone's exit and enter callbacks, switching spaces, and tearing down and loading the
// spaces of a chapter behind the disc check.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine3d/system/timer.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/aart.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/path.h"

namespace {

constexpr int kSystemZoneId = 22;
constexpr int kPlayerObject = 5001;

aZoneHandler* Zones() { return gApplication ? gApplication->GetZoneHandler() : nullptr; }
aLocationHandler* Locations() { return gApplication ? gApplication->GetLocationHandler() : nullptr; }


// Removes from list every event that matches; returns how many went.
template <class Match>
int RemoveEvents(aDynArray<aEvent>* list, Match match) {
    int removed = 0;
    for (int i = 0; list && i < list->GetTop();) {
        if (match(*list->Get(i))) {
            list->RemoveAt(i, 1);
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

// The sound items of the location entered take over from those of the location left: its own
// items play on entry or stay stopped; a sound of both that plays on entry goes on without a
// restart; a sound only the old location had is stopped and removed.
void HandOverSounds(aLocation* entered, int targetId) {
    aSoundHandler* sh = gApplication ? gApplication->GetSoundHandler() : nullptr;
    if (!sh) return;
    aDynArray<aSoundItem>* fresh = &entered->sounds;
    for (int i = 0; i < fresh->GetTop(); ++i) {
        aSoundItem* item = fresh->Get(i);
        if (item->command != kSoundStopRemove) item->SetCommand(item->playOnEntry ? kSoundPlay : kSoundStop);
    }
    aDynArray<aSoundItem>* old = sh->items;
    for (int i = 0; old && old != fresh && i < old->GetTop(); ++i) {
        aSoundItem* before = old->Get(i);
        aSoundItem* same = nullptr;
        for (int j = 0; j < fresh->GetTop() && !same; ++j)
            if (fresh->Get(j)->id == before->id) same = fresh->Get(j);
        if (!same) {
            before->SetCommand(kSoundStopRemove);
            fresh->Add(before);
        } else if (same->command != kSoundStopRemove && same->playOnEntry) {
            same->SetCommand(before->sound && before->sound->IsPlaying() ? kSoundReapply : kSoundPlay);
        }
    }
    sh->items = fresh;
    sh->locationId = targetId;
}

}  // namespace

// ---- locations ----

int aEventHandler::LocSetAct(int locationId, int parameter) { return LocSetAct(aEvent(), locationId, parameter); }

int aEventHandler::LocSetAct(aEvent e, int locationId, int parameter) {
    aLocationHandler* lh = Locations();
    if (!lh) return 0;
    int target = locationId;
    int changeParameter = parameter;
    if (locationId != 0) {
        e.p1 = locationId;
        e.p2 = parameter;
    } else {
        if (!lh->GetLocationActPtr(e.p1)) {
            aErr::Log1(0, "aEventHandler::LocSetAct -> lp == NULL -> ", e.p1);
            return 0;
        }
        aCollisionHandler* ch = gApplication->GetCollisionHandler();
        target = ch ? ch->GetColliderSpace()->GetColliderUserData(e.p7, e.p2, e.p3) : 0;
        changeParameter = e.p2;
    }
    aLocation* record = lh->GetLocationPtr(target);
    if (record && record->type == 1) {
        std::vector<aLocation*> mains;
        for (int i = 0; i < lh->GetActiveCount(); ++i)
            if (lh->GetActiveByIndex(i)->type == 1) mains.push_back(lh->GetActiveByIndex(i));
        for (aLocation* left : mains) {
            locationLeft = left->id;
            if (locationId != 0) e.p1 = left->id;
            e.p3 = target;
            EndContactsOfLeftLocation(left->id, target);
            if (exitSwitch) ZoneCallback(&aZone::GameLocationeExit, e);
        }
        if (!lh->SetInActiveByType(1, changeParameter)) {
            aErr::Log1(0, "aEventHandler::LocSetAct -> SetInActive(t) FAILED -> ", target);
            return 0;
        }
    }
    return LocSetActEnter(target, changeParameter, record, e, 1);
}

int aEventHandler::LocSetActEnter(int target, int parameter, aLocation* record, aEvent& e, int enter) {
    aLocationHandler* lh = Locations();
    if (!lh || !lh->SetActive(target, parameter)) {
        aErr::Log1(0, "aEventHandler::LocSetAct -> SetActive FAILED -> ", target);
        return 0;
    }
    if (!record) {
        aErr::Log1(0, "aEventHandler::LocSetAct -> lPtr == NULL -> ", target);
        return 0;
    }
    record->entered = 1;
    if (record->type == 1) {
        gCurrentMainLocation = record;
        record->scene.GetCameraPosition(M3dMoverLib::cameraPosition);
        HandOverSounds(record, target);
        if (aGame* game = aCurrentGame()) game->CurSetSho(record->puzzle ? 1 : 0);
        // The next frame's time step leaves out the time spent changing location.
        pTimer->Update();
        pTimer->Update();
        W3dLocationEntered = 1;
    }
    if (autoCamera* cam = gApplication->GetCameraHandler()) cam->currentChoice = 0;
    EngineRestartTiming();
    if (enter && enterSwitch) {
        e.p1 = target;
        e.p3 = locationLeft;
        ZoneCallback(&aZone::GameLocationeEnter, e);
    }
    return 1;
}

// A contact with a collider that belongs only to the location being left ends now: its pending
// contacts are dropped and its pending heartbeat runs at once, which reports the exit.
void aEventHandler::EndContactsOfLeftLocation(int leftId, int targetId) {
    for (int i = 0; cldExi && i < cldExi->GetTop();) {
        aActiveCollider* r = cldExi->Get(i);
        const M3dCollider* c = r->collider;
        if (!c || !c->InLocation(leftId) || c->InLocation(targetId)) {  // no list: every location
            ++i;
            continue;
        }
        const int space = r->collisionSpace, id = r->colliderId;
        auto pending = [&](int cause) {
            return [=](const aEvent& q) { return q.cause == cause && q.p7 == space && q.p2 == id && q.p1 == leftId; };
        };
        RemoveEvents(queueAct, pending(kCauseCollision));
        RemoveEvents(queuePas, pending(kCauseCollision));
        r->active = 0;
        aDynArray<aEvent>* found = nullptr;
        int at = -1;
        for (aDynArray<aEvent>* q : {queueAct, queuePas}) {
            for (int k = 0; q && k < q->GetTop() && !found; ++k)
                if (pending(kCauseColliderHeartbeat)(*q->Get(k))) found = q, at = k;
            if (found) break;
        }
        if (!found) {
            ++i;  // stays with active 0 until its heartbeat comes
            continue;
        }
        aEvent heartbeat = *found->Get(at);
        found->RemoveAt(at, 1);
        const int before = cldExi->GetTop();
        Translate(heartbeat);
        RemoveEvents(found == queueAct ? queuePas : queueAct, pending(kCauseColliderHeartbeat));
        if (cldExi->GetTop() == before) ++i;
    }
}

// ---- spaces ----

int aEventHandler::GameSetSpace(const aEvent& e) {
    aZoneHandler* zh = Zones();
    if (!zh || !zh->SetZone(e.p1)) {
        aErr::Log1(0, "aEventHandler::GameSetSpace -> SetSpaceSoft FAIED -> ", e.p1);
        return 0;
    }
    const int value = e.p3;
    Reset();
    if (zh->GetActiveZone()->GameSetSpace(value) != kEventHandled)
        if (aZone* global = zh->GetZonePtr(kGlobalZoneId)) global->GameSetSpace(value);
    return 1;
}

// ---- chapters ----

int aEventHandler::GameSetEpizode(const aEvent& e) {
    aZoneHandler* zh = Zones();
    aGame* game = aCurrentGame();
    if (!zh || !game) return 0;
    aEpizode* old = zh->GetActiveEpizode();
    aEpizode* next = e.p1 != 0 ? zh->GetEpizodePtr(e.p1) : nullptr;
    const bool reload = old && e.p3 != 0;
    M3dMoverLib::ResetTuning();
    if (old && (old != next || reload)) {
        aLocationHandler* lh = Locations();
        aArtHandler* art = gApplication->GetArtHandler();
        for (int i = 0; i < old->GetZoneCount(); ++i) {
            aZone* zone = old->GetZoneAt(i);
            // A space the next chapter also has stays loaded (the load skips it) unless the
            // chapter is reloaded.
            if (!zone || zone->id == kSystemZoneId || (!reload && next && next->HasZone(zone->id))) continue;
            if (lh) lh->SetAllInActive();
            game->LoaProSta();
            zone->gameDeInit();
            game->LoaProEnd();
            if (zone->GetLoadFrom() == kLoadFromArchive && (!art || !art->Close(zone->id, zone->extra))) {
                aErr::Log1(0, "aEventHandler::GameSetEpizode -> ART Open FAILED -> ", zone->id);
                return 0;
            }
        }
        if (aObjectHandler* oh = gApplication->GetObjectHandler()) {
            oh->ResetZoneVisuals(kSystemZoneId);
            oh->ResetZoneVisuals(kGlobalZoneId);
        }
        gCurrentMainLocation = nullptr;
        ReleaseSceneResources();
        Reset();
    }
    if (e.p1 != 0) {
        if (GameSetEpizodeDisc(e)) GameSetEpizodeLoad(e);
        return 1;
    }
    zh->activeZoneId = 0;
    zh->activeEpizodeId = 0;
    zh->activeZone = nullptr;
    zh->activeEpizode = nullptr;
    return 1;
}

namespace {

// Tells (through the program's critical fault) that the chapter cannot start because the
// location it starts in cannot be shown: which file, which member, what is wrong, and where
// the files were looked for. Host paths are shown with '/'.
void ReportChapterStartFault(int chapter, const std::string& file, const std::string& member,
                             const std::string& what, const std::string& folder) {
    std::string text = "Chapter " + std::to_string(chapter) + " cannot start: the location it starts in cannot be shown.";
    text += "\nFile: " + file;
    if (!member.empty()) text += "\nMember: " + member.substr(member.find_first_not_of("\\/"));
    text += "\nFault: " + (what.empty() ? std::string("it cannot be read") : what);
    text += "\nFolder searched: " + folder.substr(0, folder.find_last_not_of("\\/") + 1);
    aErr::Critical(aShownPath(text).c_str());
}

// The folder a space's files are looked for in: the disc folder or the game folder.
std::string SearchedFolder(int loadKind) {
    const aConfig& config = gApplication->GetConfig();
    const std::string folder = (loadKind == 1 ? config.discPath : config.rootPath).Text();
    return folder.empty() ? platform::GameFolder() : folder;  // relative paths: the game folder
}

// The spaces of the chapter being loaded whose archive could not be opened, with why: the
// chapter goes on without them, and ends only when the location it starts in is one of theirs.
struct UnopenedArchive {
    int space;
    std::string file, member, what, folder;
};
std::vector<UnopenedArchive> gUnopenedArchives;

}  // namespace

int aEventHandler::GameSetEpizodeDisc(const aEvent& e) {
    aGame* game = aCurrentGame();
    if (!game || game->CheckEpizodeCD(e.p1)) return 1;
    game->ShowChangeCDMessage(e);
    return EngineRunLoop();
}

int aEventHandler::GameSetEpizodeLoad(const aEvent& e) {
    aZoneHandler* zh = Zones();
    aGame* game = aCurrentGame();
    if (!zh || !game) return 0;
    aEpizode* old = zh->GetActiveEpizode();
    const bool reload = old && e.p3 != 0;
    const int previousZone = zh->activeZoneId;
    if (!game->SetEpizodeId(e.p1)) return 0;
    aEpizode* chapter = zh->GetActiveEpizode();
    aArtHandler* art = gApplication->GetArtHandler();
    aCameraHandler* cameras = gApplication->GetCameraItemHandler();
    const char* root = gApplication->GetConfig().rootPath.Text();
    gUnopenedArchives.clear();
    int archived = 0;  // the spaces built from an archive
    for (int i = 0; i < chapter->GetZoneCount(); ++i) {
        aZone* zone = chapter->GetZoneAt(i);
        if (!zone || (!reload && old && old->HasZone(zone->id))) continue;
        archived += zone->GetLoadFrom() == kLoadFromArchive;
        if (zone->GetLoadFrom() == kLoadFromArchive && (!art || !art->Open(zone->id, zone->extra))) {
            aErr::Log1(0, "aEventHandler::GameSetEpizode -> ART Open FAILED -> ", zone->id);
            const aArtFault& fault = aArtLastFault();
            gUnopenedArchives.push_back(
                {zone->id, fault.file.empty() ? "the archive of space " + std::to_string(zone->id) : fault.file,
                 fault.member, fault.what, SearchedFolder(zone->extra)});
            continue;
        }
        game->SetZone(zone->id);
        const char* dir = zone->dirName ? zone->dirName->Text() : "";
        const std::string cameraFile = std::string(root) + "DATA\\" + dir + "\\" + dir + "_camera";
        if (cameras) cameras->LoadCameras(cameraFile.c_str());
        game->LoaProSta();
        {
            // The space's files are looked up in folders listed once while it is built (a name
            // not there, as most of the sound formats tried are, costs no look at the folder).
            platform::TrustedListings trusted;
            zone->GameInit();
            game->AddObjectsFromFile("aObj.ini");
        }
        game->LoaProEnd();
        if (cameras) cameras->Clear();
    }
    if (archived > 0 && int(gUnopenedArchives.size()) == archived) {
        // Not one of the chapter's archives could be opened: it is not set up at all.
        const UnopenedArchive& a = gUnopenedArchives.front();
        ReportChapterStartFault(e.p1, a.file, a.member, a.what, a.folder);
        if (previousZone != 0) game->SetZone(previousZone);
        return 0;
    }
    if (previousZone != 0) game->SetZone(previousZone);
    game->ObjPreSetAsyKeyFocOn(kPlayerObject, 0);
    gApplication->SetEpizodeDone();
    gApplication->SequenceOn();
    game->BagClose();
    game->GameSetAutoActor();
    chapter->GameSetEpizode(e);
    CheckChapterStartLocation(e.p1);
    gApplication->GetConfig().preferences.Apply();
    return 1;
}

// The location the chapter has just made active must show its picture; one that cannot be
// loaded ends the game with the critical fault instead of a black screen.
void aEventHandler::CheckChapterStartLocation(int chapter) {
    aLocationHandler* lh = Locations();
    aLocation* start = lh ? lh->GetActiveMainLocation() : nullptr;
    aVisualObjectImage* picture = start ? start->GetBgr() : nullptr;
    // A start location in a space left out (or none, with spaces left out), or a start in a space
    // left out (its locations were never made, so the one asked for is missing), cannot be shown:
    // the archive that could not be opened is the fault.
    aZoneHandler* zones = Zones();
    const int space = zones && zones->GetActiveZone() ? zones->activeZoneId : 0;
    for (const UnopenedArchive& a : gUnopenedArchives)
        if (!start || a.space == space || (picture && picture->loadFrom == kLoadFromArchive && a.space == picture->zone))
            return ReportChapterStartFault(chapter, a.file, a.member, a.what, a.folder);
    if (!picture) return;
    const unsigned before = aErr::ReportCount();
    if (start->LoadBackgroundImage()) return;
    aGame* game = aCurrentGame();
    const std::string name = picture->GetNameText() ? picture->GetNameText() : "";
    std::string file = name, member;
    if (picture->loadFrom == kLoadFromArchive) {
        aZoneHandler* zh = Zones();
        const char* dir = zh ? zh->GetZoneDirName(picture->zone) : nullptr;
        file = SearchedFolder(2) + "DATA\\" + (dir ? dir : "?") + ".at3";
        member = game ? game->GetName(picture->resourceNumber, picture->GetNameText(), picture->zone,
                                      picture->rootKind, picture->loadFrom, kVisualImage, 1, picture->imageType, 0)
                      : name;
    } else if (game) {
        file = game->GetName(picture->resourceNumber, picture->GetNameText(), picture->zone, picture->rootKind,
                             picture->loadFrom, kVisualImage, 1, picture->imageType, 0);
    }
    ReportChapterStartFault(chapter, file, member, aErr::FirstReportSince(before), SearchedFolder(2));
}
