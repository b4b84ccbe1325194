/*
 * Loads "fl.ini" into an aConfig. Init takes the line count from the first line and passes that
 * many lines to ReadLine, which cuts each into key and value; Apply then finds the key in kKeys
 * and stores the value through the row's member pointer or sound index. Once the lines are in,
 * Init sets the root path, makes the block the active one through a shared pointer that does not
 * own it, and loads the preferences.
 */
#include "game/engine/application/aConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/engine/base/aErr.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"

namespace {

aConfig* gActive = nullptr;

enum class Kind { Int, Source, DiscPath, Ignored };

struct Key {
    const char* name;
    Kind kind;
    int aConfig::*field;  // Int and Source keys outside the sound table
    int sound;            // 1..5 for the sound pairs, 0 otherwise
};

// An Int or Source row needs either a field or a sound number from 1 to 5, because Apply follows
// the field pointer whenever sound is 0. The colon is part of the name, as ReadLine cuts the key
// only at a blank or tab.
const Key kKeys[] = {
    {"CDPATH:", Kind::DiscPath, nullptr, 0},
    {"LANGUAGE:", Kind::Ignored, nullptr, 0},
    {"CHECKCD:", Kind::Int, &aConfig::checkCd, 0},
    {"LOADFROM_COLLISION:", Kind::Source, &aConfig::collisionSource, 0},
    {"SOUNDCHUNCK_BGRMUS:", Kind::Int, nullptr, 1},
    {"LOADFROM_BGRMUS:", Kind::Source, nullptr, 1},
    {"SOUNDCHUNCK_AMBMUS:", Kind::Int, nullptr, 2},
    {"LOADFROM_AMBMUS:", Kind::Source, nullptr, 2},
    {"SOUNDCHUNCK_AMBEFE:", Kind::Int, nullptr, 3},
    {"LOADFROM_AMBEFE:", Kind::Source, nullptr, 3},
    {"SOUNDCHUNCK_EFE:", Kind::Int, nullptr, 4},
    {"LOADFROM_EFE:", Kind::Source, nullptr, 4},
    {"SOUNDCHUNCK_DIA:", Kind::Int, nullptr, 5},
    {"LOADFROM_DIA:", Kind::Source, nullptr, 5},
    {"ART_BAG:", Kind::Int, &aConfig::artBag, 0},
    {"ART_CURSOR:", Kind::Int, &aConfig::artCursor, 0},
    {"ART_SY:", Kind::Int, &aConfig::artSy, 0},
    {"ART_GL:", Kind::Int, &aConfig::artGl, 0},
    {"CHECKLOADSAVE:", Kind::Int, &aConfig::checkLoadSave, 0},
    {"TEXTURECOM:", Kind::Int, &aConfig::textureCom, 0},
};

// An unknown key changes nothing, and a key given twice keeps its last value.
void Apply(aConfig& c, const char* key, const char* value) {
    for (const Key& k : kKeys) {
        if (!platform::EqualsNoCase(key, k.name)) continue;
        switch (k.kind) {
            case Kind::Ignored:
                return;
            case Kind::DiscPath:
                if (platform::EqualsNoCase(value, "CDROM"))
                    c.discPath = aCurrentFolderPath();
                else
                    c.discPath.SetString(value);
                return;
            case Kind::Int:
            case Kind::Source: {
                const bool isSource = k.kind == Kind::Source;
                // Only "CD" selects the disc; other text, even an empty value, selects the
                // installation folder. A number key whose text does not start with a number
                // becomes 0.
                const int v = isSource ? (platform::EqualsNoCase(value, "CD") ? aConfig::kFromDisc : aConfig::kFromInstallation)
                                       : std::atoi(value);
                // "LOADFROM_AMBEFE: CD" has sound 3, so it sets sound[2][1] to 1;
                // "SOUNDCHUNCK_AMBEFE:" sets sound[2][0].
                if (k.sound)
                    c.sound[k.sound - 1][isSource ? 1 : 0] = v;
                else
                    c.*(k.field) = v;
                return;
            }
        }
    }
}

// One key line: the key up to the first blank or tab, the value after the blanks and tabs that
// follow, without its line end.
void ReadLine(aConfig& c, char* line) {
    char* sep = std::strpbrk(line, " \t");
    // A line without a blank or tab has no value and is skipped.
    if (sep == nullptr) return;
    *sep = '\0';
    char* value = sep + 1;
    value += std::strspn(value, " \t");
    size_t len = std::strlen(value);
    while (len > 0 && (value[len - 1] == '\n' || value[len - 1] == '\r')) value[--len] = '\0';
    Apply(c, line, value);
}

}  // namespace

aString aCurrentFolderPath() {
    char folder[4096] = "";
    DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    // When the buffer is too small the call returns the size it needs, so the text is dropped and
    // the path becomes ".\".
    if (n >= sizeof folder) folder[0] = '\0';
    std::string path = folder;
    if (path.empty())
        path = ".\\";
    else if (path.back() != '\\')
        path += '\\';
    return aString(path.c_str());
}

aConfig::~aConfig() {
    // Without this, Active() would go on handing out a destroyed block.
    if (gActive == this) gActive = nullptr;
}

aConfig* aConfig::Active() { return gActive; }
void aConfig::SetActive(aConfig* block) { gActive = block; }

int aConfig::Init(aConfig* c) {
    if (c == nullptr) {
        aErr::Log(0, "aConfig::Init -> ac == NULL");
        return 0;
    }
    FILE* f = fopen_win(kFileName, "rt");
    if (f == nullptr) {
        aErr::Log1(0, "aConfig::Init(HWINDOW hw) ", aErr::NoteFileFault(kFileName, errno));
        return 0;
    }
    int lines = 0;
    if (std::fscanf(f, "%d", &lines) != 1 || lines < 0) {
        // An unusable count is logged but does not fail Init: no key is read and the fields keep
        // their values.
        aErr::Log(0, "aConfig::Init -> fl.ini: the first line holds no line count");
        lines = 0;
    }
    // Skips the rest of the count line, so that the first fgets starts at the first key line.
    for (int ch = std::fgetc(f); ch != EOF && ch != '\n'; ch = std::fgetc(f)) {
    }
    char line[kLineBuffer];
    for (int i = 0; i < lines; ++i) {
        if (std::fgets(line, sizeof line, f) == nullptr) break;
        ReadLine(*c, line);
    }
    std::fclose(f);
    c->rootPath = aCurrentFolderPath();
    gActive = c;
    c->preferences.Load();
    return 1;
}
