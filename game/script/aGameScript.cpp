// The game definition's script methods of the game object: fonts, languages, chapters and
// spaces registered at start-up, the start of the story, and the factories of the space and
// chapter scripts.
#include <cstdio>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aart.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/script/EPI/aGameEpizode.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/Sy/aGameZone_SY.h"
#include "game/script/aGameDef.h"
#include "game/script/aGameSpaces.h"

int aGameZone_GL_noExitSave = 0;

namespace {

constexpr int kSystemSpace = 22;

const char* const kLanguages[7] = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};

// Space 21 becomes the active space and is set up: its archive opened when it reads from one,
// its camera items read, its content declared.
int PrepareGlobalSpace(aGame& game) {
    aZoneHandler* zh = game.GetZoneHandler();
    aZone* global = zh ? zh->GetZonePtr(kGlobalZoneId) : nullptr;
    // The space must already be registered: without the handler or the entry this ends with 0 and
    // nothing is opened.
    if (!global || !game.SetZone(kGlobalZoneId)) return 0;
    aArtHandler* art = gApplication ? gApplication->GetArtHandler() : nullptr;
    // The archive handler matters only when the space reads from an archive; with loose files it
    // may be null. A missing handler or a failed open ends the preparation.
    if (global->GetLoadFrom() == kLoadFromArchive && (!art || !art->Open(global->id, global->extra))) {
        aErr::Log1(0, "aGame::GamePrepare -> ART Open FAILED -> ", global->id);
        return 0;
    }
    aCameraHandler* cameras = gApplication ? gApplication->GetCameraItemHandler() : nullptr;
    if (cameras) {
        const std::string file = std::string(gApplication->GetConfig().rootPath.Text()) + "DATA\\GL\\GL_camera";
        cameras->LoadCameras(file.c_str());
    }
    // The order of load, GameInit and Clear matters: the camera items read above are there while
    // the content is declared and are dropped straight after. GameInit's own result is not looked
    // at.
    global->GameInit();
    if (cameras) cameras->Clear();
    return 1;
}

}  // namespace

// GamePrepare walks this table twice, to register the spaces and to attach them to chapters; the
// ids must stay within the 1 to 11 that NewSpace passes on to NewStorySpace.
const aSpaceEntry kStorySpaces[11] = {
    {1, "MANOR  \t\t ", "01"},      {2, "ESTATE  \t\t ", "02"},  {3, "MOTEL  \t\t ", "03"},
    {4, "SETS  \t\t ", "04"},       {5, "RESTAURANT  \t\t ", "05"}, {6, "SOUSTAGE  \t\t ", "06"},
    {7, "TELEPHONE  \t\t ", "07"},  {8, "DRAKMOR  \t\t ", "08"}, {9, "PRODOFFICE  \t\t ", "09"},
    {10, "CHURCH  \t\t ", "10"},    {11, "EXTRS  \t\t ", "11"},
};

int aGame::GameInit() {
    aErr::Log(0, "GameInit");
    return 1;
}

// Registration comes first because the last step looks the global space up by its id; that step's
// result is the result of the whole method.
int aGame::GamePrepare() {
    FonAddRes("arial.ttf");
    AddFon(1000001, "Arial", 14, 1, 2, 2, 2, 1);
    AddFon(1000006, 33, 0);
    AddFon(1000007, 21, 0);
    AddFon(1000005, 24, -1);
    DiaSetFon(1000005);

    // Language ids count from 1 while the table counts from 0: index 0 gives language 1, "ENG",
    // the one made active below.
    for (int i = 0; i < 7; ++i) AddLanguage(i + 1, kLanguages[i], kLanguages[i], 1);
    SetActLanguage("ENG");

    for (int chapter = 1; chapter <= 4; ++chapter) {
        char name[16];
        // Two digits with a leading zero: chapter 3 becomes "EPIZODE 03", ten characters and the
        // terminator in a buffer of 16.
        std::snprintf(name, sizeof name, "EPIZODE %02d", chapter);
        AddEpizode(chapter, name, 1);
    }

    // Without an application there is no configuration, and both the global and the system space
    // are then read from files. The story spaces below use the archive whatever the configuration
    // says.
    const aConfig* config = gApplication ? &gApplication->GetConfig() : nullptr;
    const int globalFrom = config && config->artGl ? kFromArchive : kFromFiles;
    const int systemFrom = config && config->artSy ? kFromArchive : kFromFiles;
    AddSpace(kGlobalZoneId, "GLOBAL  \t\t ", "GL", globalFrom, 2);
    AddSpace(kSystemSpace, "SYSTEM  \t\t ", "SY", systemFrom, 2);
    for (const aSpaceEntry& s : kStorySpaces) AddSpace(s.id, s.name, s.dir, kFromArchive, 1);

    // This loop attaches the system space and all eleven story spaces to chapters 1 and 4 only;
    // the global space is attached to neither.
    for (int chapter : {1, 4}) {
        EpiAddSpa(chapter, kSystemSpace);
        for (const aSpaceEntry& s : kStorySpaces) EpiAddSpa(chapter, s.id);
    }
    return PrepareGlobalSpace(*this);
}

int aGame::GameStart() {
    // The global space, a moment of the title, the trailer, then the first chapter.
    SetZone(kGlobalZoneId);
    Wait(1000);
    MoviePlay("TRAILER", 0, 0);
    SetEpizode(1, 0);
    return 1;
}

int aGame::GameSetAutoActor() {
    // The player is the actor the automatic cameras follow.
    SwitchAutoActor(kPlayer, 0);
    return 1;
}

// A null chapter is logged and still returned, so the caller has to test for it.
aEpizode* aGame::NewEpizode(int chapterId) {
    aEpizode* chapter = NewGameEpizode(chapterId);
    if (!chapter) aErr::Log1(0, "aGame::NewEpizode -> ep == NULL -> ", chapterId);
    return chapter;
}

// Makes a new script object on every call and keeps no pointer to it. An id outside 1 to 11, 21
// and 22 is logged and gives null.
aZone* aGame::NewSpace(int spaceId) {
    aZone* zone = nullptr;
    if (spaceId == kGlobalZoneId) zone = new aGameZone_GL;
    else if (spaceId == kSystemSpace) zone = new aGameZone_SY;
    else if (spaceId >= 1 && spaceId <= 11) zone = NewStorySpace(spaceId);
    if (!zone) aErr::Log(0, "aGame::NewSpace -> zp == NULL");
    return zone;
}

int aGame::ShowChangeCDMessage(aEvent e) {
    char text[64];
    // The event's p1 is the chapter whose disc is wanted; if GetEpizodeCD gives 2 for it, the
    // message reads "CD 2". The text is set before the message is shown.
    std::snprintf(text, sizeof text, "CD %d", GetEpizodeCD(e.p1));
    LocSetAct(9600, 0);
    ObjPreSetTxt(kDiscMessage, 0, 0, text);
    ObjPreSho(kDiscMessage);
    CurSetSho(1);
    return 1;
}
