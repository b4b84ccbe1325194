// The installation file "fl.ini": where the game's data lie (installation folder and disc),
// whether chapter changes check the disc, and from where each kind of resource is read.
//
// File format (text): a line count n, then n lines of "KEY: value" (key and value separated by
// blanks or tabs; keys compared without regard to case). CR LF and LF files read alike, and a
// last line without a line end keeps all its characters.
#pragma once

#include "game/engine/base/aPreFer.h"
#include "game/engine/base/aString.h"

class aConfig {
public:
    static constexpr const char* kFileName = "fl.ini";
    static constexpr int kLineBuffer = 256;
    static constexpr int kFromDisc = 1;
    static constexpr int kFromInstallation = 2;

    aConfig() = default;
    ~aConfig();
    aConfig(const aConfig&) = delete;
    aConfig& operator=(const aConfig&) = delete;

    // Reads "fl.ini" from the current folder into block, sets the root path and loads the
    // preferences (a missing "aPre.ini" does not fail). 1 on success, 0 when block is null or
    // the file cannot be opened. The block becomes the active configuration.
    static int Init(aConfig* block);
    // The configuration read last by Init (the application object's), null before.
    static aConfig* Active();
    static void SetActive(aConfig* block);

    // Sound kinds 1 to 5: stream chunk size and source (1 disc, 2 installation folder; 0 absent).
    int SoundChunk(int kind) const { return kind >= 1 && kind <= 5 ? sound[kind - 1][0] : 0; }
    int SoundSource(int kind) const { return kind >= 1 && kind <= 5 ? sound[kind - 1][1] : 0; }

    aString rootPath;          // current folder + "\" (".\" when the folder is empty)
    aString discPath;          // "CDPATH:" as written, or the current folder + "\" for CDROM
    int checkCd = 0;           // "CHECKCD:"
    int collisionSource = 0;   // "LOADFROM_COLLISION:"
    int sound[5][2] = {};      // "SOUNDCHUNCK_x:" and "LOADFROM_x:" for BGRMUS, AMBMUS, AMBEFE, EFE, DIA
    int artBag = 0;            // "ART_BAG:"
    int artCursor = 0;         // "ART_CURSOR:"
    int artSy = 0;             // "ART_SY:"
    int artGl = 0;             // "ART_GL:"
    int checkLoadSave = 0;     // "CHECKLOADSAVE:"
    int textureCom = 0;        // "TEXTURECOM:"
    aPreFer preferences;
};

// The current folder ending with a backslash; ".\" when the folder text is empty.
aString aCurrentFolderPath();
