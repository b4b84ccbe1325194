// The game object: created first by the application object, owns the zone handler, carries the
// story interface (inherited) and the game definition's script methods, and builds the paths
// of every resource's data file under the installation folder, the disc or a space's archive.
//
// Path builders return owned texts (Windows-style paths, kept as built; the file layer
// translates them when a file is opened).
#pragma once

#include <string>

#include "game/engine/application/aEvent.h"
#include "game/engine/storyApi/aStoryApi.h"

class aZoneHandler;
class aZone;
class aEpizode;
class aFileIo;

class aGame : public aStoryApi {
public:
    // Directory kinds.
    static constexpr int kDirDisc = 1;
    static constexpr int kDirRoot = 2;
    static constexpr int kDirCursor = 3;
    static constexpr int kDirListIcon = 4;
    // Load-from codes.
    static constexpr int kFromFiles = 101;
    static constexpr int kFromArchive = 102;
    // Resource numbers of GetName.
    static constexpr int kImage = 3;
    static constexpr int kFrameAnimation = 4;
    static constexpr int kModel = 5;
    static constexpr int kCollision = 7;
    static constexpr int kAnimation3D = 8;
    static constexpr int kPlayerFiles = 18;
    static constexpr int kDialogue = 100;
    static constexpr int kVoice = 101;
    static constexpr int kSound = 102;

    aGame();
    virtual ~aGame();
    aGame(const aGame&) = delete;
    aGame& operator=(const aGame&) = delete;

    // Creates the (empty) zone handler and clears both words. 1, or 0 with a report.
    int Init();
    // The zone handler's block (8 bytes), then the two words as 32-bit little-endian ints.
    bool LoadSave(aFileIo* file, int mode, int tick);

    // Image type codes 1 to 8: "bmp", "tga", "vx3", "vx2", "bma", "tgc", "eki", "ekc"; any other "".
    static const char* GetImageTypeExtension(int code);
    std::string GetDirectory(int kind, int loadFrom) const;
    std::string GetZoneDirectory(int zoneId, int kind, int loadFrom) const;
    // The path of resource `index` of a zone (or of `name` when it is not empty). naming 1 asks
    // for a full path, any other value for the bare name. "" (with a report) when it cannot be
    // built.
    std::string GetName(int index, const char* name, int zoneId, int kind, int loadFrom, int resource, int naming,
                        int imageType, int frame) const;

    aZoneHandler* GetZoneHandler() const { return zoneHandler; }

    // The game definition's script methods (defined with the game's content in game/script).
    int GameInit();
    int GamePrepare();
    int GameStart();
    int GameSetAutoActor();
    aEpizode* NewEpizode(int chapterId);
    aZone* NewSpace(int spaceId);
    int ShowChangeCDMessage(aEvent e);

    aZoneHandler* zoneHandler = nullptr;
    int actionIconOwner = 0;
    int actionIconType = 0;
};
