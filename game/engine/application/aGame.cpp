/*
 * Builds resource paths and keeps the zone handler and two saved words. GetName settles the bare
 * name first, from the caller or from the zone's tables, then puts a folder in front of it that
 * GetZoneDirectory or, for collision data, GetDirectory supplies. The directory functions start
 * from the paths of the active configuration. Init has to run before LoadSave or any zone lookup,
 * because both need the handler it creates. Failed builds give "", which callers must test for.
 */
#include "game/engine/application/aGame.h"

#include <cstdio>
#include <cstring>

#include "game/engine/application/aConfig.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"

namespace {

// Without an active configuration the result is "", so the paths built on it become relative, such
// as "DATA\".
const char* RootPath() {
    const aConfig* c = aConfig::Active();
    return c ? c->rootPath.Text() : "";
}

const char* DiscPath() {
    const aConfig* c = aConfig::Active();
    return c ? c->discPath.Text() : "";
}

// dir + folder + "\" + name, the pattern "%s%s\%s" of the builders.
std::string Join(const std::string& dir, const char* folder, const std::string& name) {
    const size_t folderLength = std::strlen(folder);
    std::string path;
    path.reserve(dir.size() + folderLength + 1 + name.size());
    path.append(dir).append(folder, folderLength).append(1, '\\').append(name);
    return path;
}

// A full path below dir; "" when dir could not be built (a directory from files is never empty;
// archive members have none).
std::string JoinFull(const std::string& dir, int loadFrom, const char* folder, const std::string& name) {
    // An empty dir means failure for files but is normal for an archive, where "THREED\MOD" and
    // "door" give "THREED\MOD\door".
    if (dir.empty() && loadFrom != aGame::kFromArchive) return "";
    return Join(dir, folder, name);
}

std::string WithExtension(const std::string& path, int imageType) {
    return imageType != 0 ? path + "." + aGame::GetImageTypeExtension(imageType) : path;
}

// Each animation has a folder of its own name: "walk", frame 7, type 2 gives "walk\walk.0007.tga".
std::string FrameName(const std::string& name, int frame, int imageType) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", frame);
    return name + "\\" + name + "." + number + "." + aGame::GetImageTypeExtension(imageType);
}

bool ReadWord(aFileIo* file, int& value) {
    uint8_t b[4];
    if (!file->Read(b, 4)) return false;
    // The bytes are widened to unsigned before shifting, since a top byte of 0x80 or more would
    // not fit a signed int. Bytes 01 02 00 00 give 513.
    value = int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool WriteWord(aFileIo* file, int value) {
    const uint32_t v = uint32_t(value);
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return file->Write(b, 4);
}

}  // namespace

aGame::aGame() = default;

aGame::~aGame() {
    delete zoneHandler;
    zoneHandler = nullptr;
}

int aGame::Init() {
    // A repeated Init discards the old zones, so pointers taken from GetZoneHandler earlier are no
    // longer valid.
    delete zoneHandler;
    zoneHandler = new aZoneHandler;
    actionIconOwner = 0;
    actionIconType = 0;
    return 1;
}

bool aGame::LoadSave(aFileIo* file, int mode, int tick) {
    // The handler's block comes first in both directions; changing the order would make existing
    // saves unreadable.
    if (file == nullptr || zoneHandler == nullptr || !zoneHandler->LoadSave(file, mode, tick)) {
        aErr::Log(0, "aGame::LoadSave -> ZoneHandler");
        return false;
    }
    if (mode == 1) {
        // Both words are read into locals first, so a short file leaves the two members unchanged,
        // although the zone handler has already been loaded by then.
        int owner = 0, type = 0;
        if (!ReadWord(file, owner) || !ReadWord(file, type)) {
            aErr::Log(0, "aGame::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        actionIconOwner = owner;
        actionIconType = type;
        return true;
    }
    if (!WriteWord(file, actionIconOwner) || !WriteWord(file, actionIconType)) {
        aErr::Log(0, "aGame::LoadSave -> Writing error");
        return false;
    }
    return true;
}

const char* aGame::GetImageTypeExtension(int code) {
    static const char* const kExtensions[] = {"bmp", "tga", "vx3", "vx2", "bma", "tgc", "eki", "ekc"};
    return code >= 1 && code <= 8 ? kExtensions[code - 1] : "";
}

// The kind matters for files only. Cursor and list icon share the root's DATA folder here, while
// GetZoneDirectory gives them folders of their own. The configured path must end in a separator,
// as "DATA\" is appended directly.
std::string aGame::GetDirectory(int kind, int loadFrom) const {
    if (loadFrom == kFromFiles) {
        if (kind == kDirDisc) return std::string(DiscPath()) + "DATA\\";
        if (kind == kDirRoot || kind == kDirCursor || kind == kDirListIcon) return std::string(RootPath()) + "DATA\\";
    } else if (loadFrom == kFromArchive) {
        return "";
    }
    aErr::Log2(0, "aGame::GetDirectory -> Load From WRONG VALUE -> ", kind, loadFrom);
    return "";
}

std::string aGame::GetZoneDirectory(int zoneId, int kind, int loadFrom) const {
    if (loadFrom == kFromArchive) return "";
    if (loadFrom == kFromFiles) {
        // Cursors and list icons belong to no zone, so zoneId is not looked at and may be unknown.
        if (kind == kDirCursor) return std::string(RootPath()) + "DATA\\CURSOR\\";
        if (kind == kDirListIcon) return std::string(RootPath()) + "DATA\\LSTICON\\";
        if (kind == kDirDisc || kind == kDirRoot) {
            const char* dirName = zoneHandler ? zoneHandler->GetZoneDirName(zoneId) : nullptr;
            if (dirName == nullptr) {
                aErr::Log1(0, "aGame::GetZoneDirectory -> Game Zone -> zp == NULL -> ", zoneId);
                return "";
            }
            const char* root = kind == kDirDisc ? DiscPath() : RootPath();
            const size_t rootLength = std::strlen(root), dirLength = std::strlen(dirName);
            std::string dir;
            // 5 is the length of "DATA\" and 1 the closing backslash.
            dir.reserve(rootLength + 5 + dirLength + 1);
            dir.append(root, rootLength).append("DATA\\").append(dirName, dirLength).append(1, '\\');
            return dir;
        }
    }
    // Also reached from files when the kind is none of the four.
    aErr::Log2(0, "aGame::GetZoneDirectory -> Load From WRONG VALUE -> ", kind, loadFrom);
    return "";
}

std::string aGame::GetName(int index, const char* name, int zoneId, int kind, int loadFrom, int resource, int naming,
                           int imageType, int frame) const {
    if (name == nullptr) {
        aErr::Log(0, "aGame::GetName -> namStr == NULL ");
        return "";
    }
    std::string used = name;
    // A given name wins over index. Player files have no zone table, so their name is taken as it
    // is, even when empty.
    if (used.empty() && resource != kPlayerFiles) {
        if (index == 0) {
            aErr::Log1(0, "aGame::GetName -> Something wrong (1) -> ", zoneId);
            return "";
        }
        aZone* zone = zoneHandler ? zoneHandler->GetZonePtr(zoneId) : nullptr;
        if (zone == nullptr) {
            aErr::Log1(0, "aGame::GetImageName -> Game Zone -> zp == NULL -> ", zoneId);
            return "";
        }
        const char* entry = nullptr;
        switch (resource) {
            case kImage: entry = zone->GetImageName(index); break;
            case kFrameAnimation:
            case kAnimation3D: entry = zone->GetAniName(index); break;
            case kModel:
            case kCollision: entry = zone->Get3DName(index); break;
            // Dialogue, voice and sound share one table. An unknown resource number also passes
            // through here and is reported by the last switch.
            default: entry = zone->GetSoundName(index); break;
        }
        // A std::string must not be assigned a null pointer.
        used = entry ? entry : "";
    }
    const bool full = naming == 1;

    if (resource == kImage || resource == kFrameAnimation) {
        const bool image = resource == kImage;
        // Archive members ignore naming here and start with a backslash: image "door" of type 1
        // becomes "\IMAGE\door.bmp".
        if (loadFrom == kFromArchive) {
            const char* sub = kind == kDirCursor     ? (image ? "CURSOR\\IMAGE" : "CURSOR\\ANI")
                              : kind == kDirListIcon ? (image ? "LSTICON\\IMAGE" : "LSTICON\\ANI")
                                                     : (image ? "IMAGE" : "ANI");
            return image ? WithExtension(std::string("\\") + sub + "\\" + used, imageType)
                         : std::string("\\") + sub + "\\" + FrameName(used, frame, imageType);
        }
        // A bare image name carries its extension, a bare animation name neither frame nor
        // extension.
        if (!full) return image ? WithExtension(used, imageType) : used;
        const std::string dir = GetZoneDirectory(zoneId, kind, loadFrom);
        if (dir.empty()) return "";  // reported by GetZoneDirectory
        return image ? WithExtension(Join(dir, "IMAGE", used), imageType) : Join(dir, "ANI", FrameName(used, frame, imageType));
    }

    switch (resource) {
        case kModel:
        case kAnimation3D:
        case kDialogue:
        case kVoice:
        case kSound: {
            if (!full) return used;
            const char* folder = resource == kModel        ? "THREED\\MOD"
                                 : resource == kAnimation3D ? "THREED\\ANI"
                                 : resource == kDialogue    ? "DIA\\ENG"
                                 : resource == kVoice       ? "SOUND\\ENG"
                                                            : "SOUND";
            return JoinFull(GetZoneDirectory(zoneId, kind, loadFrom), loadFrom, folder, used);
        }
        case kCollision:
            // Collision files lie in one folder common to all zones, although an empty name is
            // still looked up in the zone's 3D table.
            return full ? JoinFull(GetDirectory(kind, loadFrom), loadFrom, "COLLISION", used) : used;
        case kPlayerFiles:
            if (!full) return WithExtension(used, imageType);
            {
                std::string path = JoinFull(GetZoneDirectory(zoneId, kind, loadFrom), loadFrom, "PLA", used);
                // An extension added to a failed path would give something like ".tga", which
                // callers could no longer tell from a real path.
                return path.empty() ? path : WithExtension(path, imageType);
            }
        default:
            aErr::Log1(0, "aGame::GetName -> unknown resource -> ", resource);
            return "";
    }
}
