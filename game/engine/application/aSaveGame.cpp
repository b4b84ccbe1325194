// Whole-game save and load, and the partial snapshot of the option menu.
//
// A save is written to a temporary file of its own in the save folder and renamed over the slot
// only when every section was written and is on the disc, so a failed save never destroys the
// previous one. A load refuses a file that is cut
// short or damaged with a report naming the file.
#include "game/engine/application/aSaveGame.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aVar.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/sound/aSoundHandler.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "platform/kernel/file.h"
#include "platform/kernel/time.h"

aFileIo* gSaveFile = nullptr;
int gSaveMode = 0;
uint32_t gSaveTick = 0;

namespace {

constexpr int kModeLoad = 1;
constexpr int kModeSave = 2;
constexpr int kSystemZoneId = 22;
constexpr int kLoadingPage = 9602;
constexpr int kChoiceSequenceObject = 5014;
constexpr int kSwitchEvenWhenActive = 99999998;
constexpr int kDialogStopCode = 8;

const char* Root() { return gApplication ? gApplication->GetConfig().rootPath.Text() : ""; }

// The temporary file the open save is written to; renamed over the slot when it is complete.
std::string gSaveTemp;

// Creates the save folder and the folders above it inside the game folder when missing.
void EnsureFolder(const std::string& folder) {
    for (size_t at = folder.find_first_of("\\/"); ; at = folder.find_first_of("\\/", at + 1)) {
        const std::string part = at == std::string::npos ? folder : folder.substr(0, at);
        if (!part.empty() && GetFileAttributesA(part.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(part.c_str(), nullptr);
        if (at == std::string::npos) break;
    }
}

void ReportRefusal(const std::string& path) {
    aErr::Log1(0, "aApplication::LoadSave -> Save file refused -> ", path.c_str());
}

// Closes and deletes the open save file, if any.
void DropSaveFile() {
    if (!gSaveFile) return;
    gSaveFile->Close();
    delete gSaveFile;
    gSaveFile = nullptr;
}

// Keeps the mode (1 loads, any other value saves) and the tick count for the records.
int KeepModeAndTick(int mode) {
    gSaveMode = mode == kModeLoad ? kModeLoad : kModeSave;
    gSaveTick = GetTickCount();
    return gSaveMode;
}

// A save refused before anything was written: reported, and the slot stays as it was.
bool RefuseSave(const std::string& path, const char* report, const char* reason) {
    aErr::Log1(0, report, path.c_str());
    std::fprintf(stderr, "The game could not be saved to %s: %s.\n", aShownPath(path).c_str(), reason);
    delete gSaveFile;
    gSaveFile = nullptr;
    return false;
}

// Opens the save file of the slot: an existing file for reading, or its temporary file for
// writing. Reports and returns false when it cannot. A file left open before is not reused.
bool OpenSaveFile(const std::string& path, int mode) {
    DropSaveFile();
    gSaveFile = new aFileIo;
    std::string opened = path;
    if (mode != kModeLoad) {
        // The new file would replace a write-protected slot with a writable one.
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return RefuseSave(path, "aApplication::LoadSave -> The save file is write-protected -> ",
                              "the file is write-protected");
        // A temporary file of its own beside the slot, created exclusively, so that neither a
        // crash nor a second writer can leave the slot half written.
        EnsureFolder(aFolderOf(path));
        const std::string temp = aTempFileBeside(path, "vsv");
        if (temp.empty())
            return RefuseSave(path, "aApplication::LoadSave -> Can not create a temporary file beside -> ",
                              "no temporary file could be made there");
        gSaveTemp = opened = temp;
    }
    if (gSaveFile->Open(opened.c_str(), mode == kModeLoad ? GENERIC_READ : GENERIC_WRITE)) return true;
    if (mode != kModeLoad) {
        DeleteFileA(gSaveTemp.c_str());
        gSaveTemp.clear();
    }
    aErr::Log1(0, "aApplication::LoadSave -> Can not open file -> ", path.c_str());
    delete gSaveFile;
    gSaveFile = nullptr;
    return false;
}

// Closes and deletes the save file; a save that succeeded replaces the slot, a failed one is
// dropped and leaves the slot as it was.
bool FinishSaveFile(const std::string& path, int mode, bool ok) {
    if (!gSaveFile) return false;
    if (mode == kModeLoad) {
        DropSaveFile();
        return ok;
    }
    const bool written = ok;
    ok = ok && gSaveFile->Sync();
    DropSaveFile();
    const std::string temp = gSaveTemp;
    gSaveTemp.clear();
    // The rename flushes the file first and the folder after, and refuses when the flush fails.
    if (ok && MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const std::string reason = ok ? platform::FileFaultReason(errno) : std::string("it could not be written whole");
    if (written) aErr::Log1(0, "aApplication::LoadSave -> Can not replace file -> ", (path + " (" + reason + ")").c_str());
    DeleteFileA(temp.c_str());
    // Only a slot that holds a file has a previous save to keep (a dangling link holds none).
    const bool previous = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::fprintf(stderr, "The game could not be saved to %s (%s); %s.\n", aShownPath(path).c_str(), reason.c_str(),
                 previous ? "the previous save is kept" : "there was no previous save there");
    return false;
}

void PutWord(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v), at[1] = uint8_t(v >> 8), at[2] = uint8_t(v >> 16), at[3] = uint8_t(v >> 24);
}

uint32_t GetWord(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Exactly n bytes, or false.
bool ReadExactly(aFileIo* file, void* data, int n) {
    const int before = file->Tell();
    return file->Read(data, n) && file->Tell() - before == n;
}

// Calls f for every zone of the active chapter except the system space.
template <class F>
void ForChapterZones(F f) {
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aEpizode* chapter = zh ? zh->GetActiveEpizode() : nullptr;
    for (int i = 0; chapter && i < chapter->GetZoneCount(); ++i)
        if (aZone* zone = chapter->GetZoneAt(i); zone && zone->id != kSystemZoneId) f(*zone);
}

// Before a load of the running chapter: nothing of the old state keeps running.
void StopRunningState() {
    NoiceStopDialog(kDialogStopCode);
    if (aGame* game = gApplication->GetGame()) game->TimStoAll();
    if (aEventHandler* events = gApplication->GetEventHandler()) events->Reset();
}

}  // namespace

std::string aSaveFilePath(const char* slot) { return std::string(Root()) + "DATA\\SAVE\\" + (slot ? slot : "") + ".vsv"; }

bool aFileIoStream::Write(const void* data, int size) {
    return mode == kModeSave && file && file->Write(data, size);
}

bool aFileIoStream::Read(void* data, int size) { return mode == kModeLoad && file && ReadExactly(file, data, size); }

bool aApplication::CloseSaveFile() {
    DropSaveFile();
    return true;
}

bool aApplication::IsSaveFileOpen() const { return gSaveFile != nullptr; }

// The eleven state words in their saved order.
bool aApplication::LoadSaveStateWords(int mode) {
    int* const fields[11] = {&epizodeDone,     &sequenceRunning, &worldRunning,           &cursorHolds[0],
                             &cursorHolds[1],  &cursorHolds[2],  &cursorHolds[3],         &cursorHolds[4],
                             &savedCursorVisibility, &scriptedScene, &controlledActor};
    int32_t words[11];
    for (int i = 0; i < 11; ++i) words[i] = *fields[i];
    uint8_t raw[44];
    if (mode == kModeLoad) {
        if (!ReadExactly(gSaveFile, raw, 44)) return false;
        for (int i = 0; i < 11; ++i) *fields[i] = int32_t(GetWord(raw + 4 * i));
        return true;
    }
    for (int i = 0; i < 11; ++i) PutWord(raw + 4 * i, uint32_t(words[i]));
    return gSaveFile->Write(raw, 44);
}

bool aApplication::LoadSaveSections(int mode) {
    const bool loading = mode == kModeLoad;
    aGame* g = game;
    aFileIo* f = gSaveFile;
    const int tick = int(gSaveTick);
    auto step = [&](const char* label, float progress) {
        if (loading && g) {
            g->LoaProSetLab(label);
            g->LoaProAdd(progress);
        }
    };
    auto fail = [](const char* text) {
        aErr::Log(0, text);
        return false;
    };
    if (loading) {
        if (locationHandler) locationHandler->SetAllInActive();
        if (g) g->LoaProSta();
    }
    step("SOUND", 0);
    if (!NoiceLoadSave(f, mode, tick, 0)) return fail("aApplication::LoadSave -> Sound");
    step("TIMER", 10);
    if (!timerHandler || !timerHandler->LoadSave(f, mode, tick, 1)) return fail("aApplication::LoadSave -> TimerHandler");
    if (loading) {
        step("PREPARE", 5);
        W3dReset();
        step("APPLICATION", 10);
    }
    if (!LoadSaveStateWords(mode))
        return fail(loading ? "aApplication::LoadSave -> Reading error - Unpossible OPERATION"
                            : "aApplication::LoadSave -> Writing error");
    step("APPLICATION", 5);
    if (!g || !g->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> Game");
    step("COLLISION", 5);
    if (!collisionHandler || !collisionHandler->LoadSave(f, mode, tick))
        return fail("aApplication::LoadSave -> CollisionHandler");
    step("LOCATION", 10);
    if (!locationHandler || !locationHandler->LoadSave(f, mode, tick))
        return fail("aApplication::LoadSave -> LocationHandler");
    if (loading) {
        locationHandler->SetInActive(kLoadingPage, 0);
        if (g) g->LoaProSta();
    }
    step("SOUND HANDLER", 55);
    if (!soundHandler || !soundHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> GetSoundHandler");
    step("EVENT HANDLER", 5);
    if (!eventHandler || !eventHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> EventHandler");
    step("OBJECT HANDLER", 5);
    if (!objectHandler || !objectHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> ObjectHandler");
    if (loading && g) g->LoaProSta();
    step("AGENT HANDLER", 70);
    if (!agentHandler || !agentHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> AgentHandler");
    step("CAMERA HANDLER", 5);
    if (!cameraHandler || !cameraHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> CameraHandler");
    step("VARIABLE HANDLER", 5);
    if (!variableHandler || !variableHandler->LoadSave(f, mode, tick))
        return fail("aApplication::LoadSave -> VariableHandler");
    if (!cursorHandler || !cursorHandler->LoadSave(f, mode, tick)) return fail("aApplication::LoadSave -> CursorHandler");
    step("SCRIPT HANDLER", 5);
    step("UPDATE ALL", 10);
    aFileIoStream stream(f, mode);
    return loading ? W3dLoadInstances(&stream) != 0 : W3dSaveInstances(&stream) != 0;
}

int aApplication::RunPendingLoad() {
    if (pendingLoad.empty() || (eventHandler && eventHandler->dispatching)) return -1;
    const std::string slot = pendingLoad;
    pendingLoad.clear();
    return LoadSave(slot.c_str(), kModeLoad) ? 1 : 0;
}

bool aApplication::LoadSave(const char* slot, int mode) {
    const std::string path = aSaveFilePath(slot);
    mode = KeepModeAndTick(mode);
    const bool loading = mode == kModeLoad;
    if (!OpenSaveFile(path, mode)) return false;

    StatWin program;
    const bool examined = stat_module(&program) == 0;
    const uint32_t size = examined ? uint32_t(program.size) : 0;
    const uint32_t mtime = examined ? uint32_t(program.modifyTime) : 0;

    uint8_t header[kSaveHeaderSize] = {};
    if (!loading) {
        std::memcpy(header, kSaveMagic, sizeof kSaveMagic);
        PutWord(header + 12, size);
        PutWord(header + 16, mtime);
        uint8_t chapter[4];
        PutWord(chapter, uint32_t(game ? game->GetEpizode() : 0));
        if (!gSaveFile->Write(header, kSaveHeaderSize)) {
            aErr::Log1(0, "aApplication::LoadSave -> Pre Writing error -> ", path.c_str());
            return FinishSaveFile(path, mode, false);
        }
        if (!gSaveFile->Write(chapter, 4)) {
            aErr::Log(0, "aApplication::LoadSave -> active episode");
            return FinishSaveFile(path, mode, false);
        }
        return FinishSaveFile(path, mode, LoadSaveSections(mode));
    }

    if (!ReadExactly(gSaveFile, header, kSaveHeaderSize)) {
        aErr::Log1(0, "aApplication::LoadSave -> Pre Reading error -> ", path.c_str());
        return FinishSaveFile(path, mode, false);
    }
    if (config.checkLoadSave != 0) {
        char code[sizeof kSaveMagic];
        std::memcpy(code, header, sizeof code);
        code[sizeof code - 1] = '\0';
        bool refused = true;
        if (std::memcmp(header, kSaveMagic, sizeof kSaveMagic) != 0)
            aErr::Log1(0, "aApplication::LoadSave -> CODE is not the same -> ", code);
        else if (GetWord(header + 12) != size)
            aErr::Log1(0, "aApplication::LoadSave -> SIZE is not the same -> ", path.c_str());
        else if (GetWord(header + 16) != mtime)
            aErr::Log1(0, "aApplication::LoadSave -> MTIME is not the same -> ", path.c_str());
        else
            refused = false;
        if (refused) return FinishSaveFile(path, mode, false);
    }
    uint8_t chapterWord[4];
    if (!ReadExactly(gSaveFile, chapterWord, 4)) {
        aErr::Log(0, "aApplication::LoadSave -> active episode");
        ReportRefusal(path);
        return FinishSaveFile(path, mode, false);
    }
    const int chapter = int32_t(GetWord(chapterWord));
    aZoneHandler* zh = GetZoneHandler();
    bool switched = true;
    if (game && chapter == game->GetEpizode()) {
        StopRunningState();
    } else if (eventHandler) {
        aEvent change(0, chapter, 0, kSwitchEvenWhenActive);
        switched = eventHandler->GameSetEpizode(change) != 0;
    }
    // A chapter the game does not know leaves no chapter active: the file is refused.
    if (!zh || zh->activeEpizodeId != chapter || !zh->GetActiveEpizode()) switched = false;
    ForChapterZones([](aZone& zone) { zone.GameBeforeLoad(); });
    if (!switched) {
        aErr::Log(0, "aApplication::LoadSave -> active episode");
        ReportRefusal(path);
        return FinishSaveFile(path, mode, false);
    }

    bool ok = LoadSaveSections(mode);
    FinishSaveFile(path, mode, ok);
    if (!ok) {
        ReportRefusal(path);
        if (game) game->LoaProEnd();
        return false;
    }
    if (game) {
        game->LoaProSetLab("SOUND LOADING");
        game->LoaProAdd(5);
    }
    ForChapterZones([](aZone& zone) { zone.GameAfterLoad(); });
    if (locationHandler) {
        const std::vector<int32_t> ids = locationHandler->loadActive;
        for (int32_t id : ids) eventHandler->LocSetAct(aEvent(), id, 0);
        locationHandler->ActivateLoadedLocations();
    }
    NoiceRestartSaved();
    aObject* holder = objectHandler ? objectHandler->GetObjectPtr(kChoiceSequenceObject) : nullptr;
    aPresentation* pres = holder ? holder->GetPresentation(0) : nullptr;
    aVisualObject* visual = pres ? pres->GetVisual(0) : nullptr;
    if (visual && visual->GetType() == kVisualChoiceSequence) {
        auto* choice = static_cast<aVisualObjectSeduction*>(visual);
        if (choice->shown) {
            choice->shown = 0;
            choice->Free();
            choice->SetInactive();
            sequenceRunning = choice->savedControl != 0 ? 1 : 0;
            aVisualObjectSeduction::restoring = true;
            choice->Start(choice->restartId);
            aVisualObjectSeduction::restoring = false;
        }
    }
    if (game) game->LoaProEnd();
    return true;
}

bool aApplication::LoadSavePartial(const char* slot, int mode) {
    const std::string path = aSaveFilePath(slot);
    mode = KeepModeAndTick(mode);
    const bool loading = mode == kModeLoad;
    if (loading) StopRunningState();
    if (!OpenSaveFile(path, mode)) return false;
    const int tick = int(gSaveTick);
    const char* failure = nullptr;
    if (!timerHandler || !timerHandler->LoadSave(gSaveFile, mode, tick, 1))
        failure = "aApplication::LoadSave -> TimerHandler";
    else if (!NoiceLoadSave(gSaveFile, mode, tick, 0))
        failure = "aApplication::LoadSave -> Sound";
    else if (!cursorHandler || !cursorHandler->LoadSave(gSaveFile, mode, tick))
        failure = "aApplication::LoadSave -> CursorHandler";
    else if (!eventHandler || !eventHandler->LoadSave(gSaveFile, mode, tick))
        failure = "aApplication::LoadSave -> EventHandler";
    if (failure) {
        aErr::Log(0, failure);
        if (loading) ReportRefusal(path);
        return FinishSaveFile(path, mode, false);
    }
    if (!FinishSaveFile(path, mode, true)) return false;
    if (loading) {
        config.preferences.Apply();
        NoiceRestartSaved();
    } else {
        StopRunningState();
    }
    return true;
}
