// Writes a game folder from a manifest: the files the game reads at start, the story spaces'
// archives, camera files and placeholder data for every name the manifest lists.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "game/engine/3d/Visibility.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/base/aScanToStr.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "kit.h"
#include "platform/gdi/font.h"

namespace fs = std::filesystem;

namespace kit {
namespace {

using Bytes = std::vector<unsigned char>;

const char* const kInstallation[] = {
    "20",
    "CDPATH: CDROM",
    "LANGUAGE: ENG",
    "CHECKCD: 0",
    "LOADFROM_COLLISION: HD",
    "SOUNDCHUNCK_BGRMUS: 65536",
    "LOADFROM_BGRMUS: HD",
    "SOUNDCHUNCK_AMBMUS: 65536",
    "LOADFROM_AMBMUS: HD",
    "SOUNDCHUNCK_AMBEFE: 32768",
    "LOADFROM_AMBEFE: HD",
    "SOUNDCHUNCK_EFE: 32768",
    "LOADFROM_EFE: HD",
    "SOUNDCHUNCK_DIA: 32768",
    "LOADFROM_DIA: HD",
    "ART_BAG: 0",
    "ART_CURSOR: 0",
    "ART_SY: 0",
    "ART_GL: 0",
    "CHECKLOADSAVE: 0",
    "TEXTURECOM: 0",
};

const char* const kVideo[] = {
    "[Settings]",           "WINDOW MODE=1",        "VIDEO BITS=32",        "VIDEO SHADOWS=SHADOWS",
    "VIDEO PARTICLES=HIGH", "TEXTURE QUALITY=HIGH", "CHARACTER QUALITY=HIGH", "CROWD QUALITY=HIGH",
    "BACKGROUND=SYSTEM",    "BACKBUFFERS=DOUBLE",   "EFFECTS ILUMINATION=1", "EFFECTS SKY=1",
    "EFFECTS WATER=1",      "EFFECTS REFLECTION=1",
};

const char* const kSpaces[] = {"GL", "SY", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

template <size_t N>
std::string Lines(const char* const (&lines)[N]) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
}

std::string Stem(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A path the game names (".\data\cameras\x.A3D") as a path below the folder.
// A waypoint graph: a chain of vertices 1 to 10, enough for every waypoint the agents are sent to.
std::string Waypoints() {
    std::string out;
    constexpr int kVertices = 10;
    for (int v = 1; v <= kVertices; ++v) out += "VERTEX " + std::to_string(v) + " " + std::to_string(100 * (v - 1)) + " 0 0 50\r\n";
    for (int v = 1; v < kVertices; ++v)
        out += "EDGE " + std::to_string(v) + " FROM " + std::to_string(v) + " TO " + std::to_string(v + 1) + " RANGE 50\r\n";
    return out;
}

fs::path GamePath(const std::string& name) {
    fs::path out;
    size_t from = 0;
    bool first = true;
    while (from <= name.size()) {
        size_t to = name.find_first_of("\\/", from);
        if (to == std::string::npos) to = name.size();
        const std::string part = name.substr(from, to - from);
        if (!part.empty() && part != ".") {
            out /= first && Lower(part) == "data" ? std::string("DATA") : part;
            first = false;
        }
        from = to + 1;
    }
    return out;
}

class Writer {
public:
    Writer(const fs::path& root, bool keep) : root_(root), keep_(keep) {}

    bool File(const fs::path& relative, const std::string& text) {
        return File(relative, Bytes(text.begin(), text.end()));
    }
    bool File(const fs::path& relative, const Bytes& bytes) {
        if (!Inside(relative)) return false;
        const fs::path path = root_ / Cased(relative);
        if (keep_ && fs::exists(path)) return true;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // Written beside, then renamed over: a cut-off run leaves no half file.
        const fs::path temporary = path.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.close();
            if (!out) return Fail(path);
        }
        fs::rename(temporary, path, ec);
        if (ec) {
            fs::remove(temporary, ec);
            return Fail(path);
        }
        return true;
    }
    bool Folder(const fs::path& relative) {
        if (!Inside(relative)) return false;
        std::error_code ec;
        const fs::path path = root_ / Cased(relative);
        fs::create_directories(path, ec);
        return !ec || Fail(path);
    }
    std::string error;

private:
    // Every path the kit writes lies below the folder: relative, without a root or a parent step.
    bool Inside(const fs::path& relative) {
        bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name();
        for (const fs::path& part : relative) inside = inside && part != "..";
        if (!inside) error = "refused to write outside the game folder: " + relative.string();
        return inside;
    }
    // The game finds its files whatever their case, and the scripts name some files and folders
    // in two cases ("01_camera01.A3D" and "01_camera01.a3d", "DATA\\Models" and "data\\models"):
    // each is one file or folder, in the case it was first written in.
    fs::path Cased(const fs::path& relative) {
        fs::path out;
        std::string key;
        for (const fs::path& part : relative) {
            std::string name = part.string();
            for (char c : name) key += char(std::tolower(static_cast<unsigned char>(c)));
            key += '/';
            out /= cased_.emplace(key, name).first->second;
        }
        return out;
    }
    bool Fail(const fs::path& path) {
        error = "cannot write " + path.string();
        return false;
    }
    fs::path root_;
    bool keep_;
    std::map<std::string, std::string> cased_;  // each path's first case, by the path in lower case
};

// The font file the game registers at start ("arial.ttf" in the game folder): the file of the
// face the system gives for that name, copied. A system without one leaves it out (the game
// then draws its texts with the faces it finds).
bool FontFile(Writer& w) {
    const std::string face = gdi::face_file("Arial");
    if (face.empty()) return true;
    std::ifstream in(face, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.empty() || w.File("arial.ttf", bytes);
}

// A short silent sound: 0.1 s of 16-bit mono at 22050 Hz.
Bytes Wav() {
    const uint32_t samples = 2205, dataBytes = samples * 2;
    Bytes out(44 + dataBytes, 0);
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out[at + i] = uint8_t(v >> (8 * i));
    };
    std::memcpy(out.data(), "RIFF", 4);
    put(4, 36 + dataBytes, 4);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 22050, 4);
    put(28, 44100, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(out.data() + 36, "data", 4);
    put(40, dataBytes, 4);
    return out;
}

// The subtitles of a voice line or a film: its name from the start, nothing after a second.
std::string Subtitles(const std::string& name) { return Lines({"0 " + name, "100 "}); }

// A story space's archive: 32 header bytes with the record count at offset 12, one record of
// 255 bytes a member (its name in 243 bytes, its offset from the start of the file, its size,
// a word 0), then the members' data.
using Members = std::vector<std::pair<std::string, Bytes>>;
Bytes Archive(const Members& members) {
    Bytes out(32 + 255 * members.size(), 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
    };
    put(12, uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const size_t record = 32 + 255 * i;
        std::memcpy(&out[record], members[i].first.c_str(), std::min<size_t>(members[i].first.size(), 242));
        put(record + 243, uint32_t(out.size()));
        put(record + 247, uint32_t(members[i].second.size()));
        out.insert(out.end(), members[i].second.begin(), members[i].second.end());
    }
    return out;
}

bool StorySpace(const std::string& space) { return !space.empty() && std::isdigit(static_cast<unsigned char>(space[0])); }

// A camera 40 units out on the z axis at 9 units' height; a placement looks along its
// negative z axis, so it faces the world's origin, where the characters stand.
std::string CameraBlock(const std::string& name) {
    return Lines({"CAMERA " + name, "ASPECT 1.333333", "NEARCLIP 1", "FARCLIP 10000", "HEIGHTANGLE 45",
                  "MATRIX", "1 0 0 0", "0 1 0 0", "0 0 1 0", "0 9 40 1", "END_CAMERA " + name});
}

// A picture of the name's type, sized for what it is; compressed for an archive member.
Bytes Picture(const std::string& kind, const std::string& name, bool member = false) {
    const std::string ext = Extension(name);
    // Backgrounds and pages fill the screen; any other picture is a small placeholder, which
    // keeps the folder small (a space names hundreds of pictures).
    const bool full = kind == "background" || kind == "page";
    // A bag's icon stands beside its row of the bag's list, no taller than the row; the bag's
    // strip gives each one 40 pixels across.
    const bool bag = kind == "bagicon";
    const int w = kind == "cursor" ? 32 : kind == "icon" ? 64 : bag ? 40 : full ? 800 : 128;
    const int h = kind == "cursor" ? 32 : kind == "icon" ? 64 : bag ? 18 : full ? 600 : 64;
    const std::string label = Stem(name);
    if (member) return Compressed(w, h, label, ext == "eki");
    if (ext == "bmp") return Bmp(w, h, label);
    if (ext == "eki") return Eki(w, h, label);
    return Tga(w, h, label);
}

// The characters' models are figures that the animations move; every other model is a box.
bool CharacterModel(const std::string& path) {
    const std::string name = Lower(fs::path(path).stem().string());
    return name == "player" || name == "companion" || name == "dummyman" || name == "mynah";
}

const char* kFrameExtension[] = {"", "bmp", "tga", "vx3", "vx2", "bma", "tgc", "eki", "ekc"};

}  // namespace

bool WriteFolder(const fs::path& root, const Manifest& manifest, bool keep, std::string* error) {
    Writer w(root, keep);
    auto done = [&](bool ok) {
        if (!ok && error) *error = w.error;
        return ok;
    };
    // An entry that names a place outside the folder is refused before anything is written.
    for (const Entry& e : manifest.entries)
        if (const std::string fault = Fault(e); !fault.empty()) {
            w.error = "manifest line '" + Line(e) + "' refused: " + fault;
            return done(false);
        }
    // What the game reads at start.
    std::string keyboardNames, mouseNames;
    for (const aKeyName* k = aScanToStr::kKeyboardKeys; k->code != -1 || k->name[0]; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%s = %x\r\n", k->name, unsigned(k->code));
        keyboardNames += line;
    }
    for (const aKeyName* k = aScanToStr::kMouseKeys; k->code != -1 || k->name[0]; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%s = %x\r\n", k->name, unsigned(k->code));
        mouseNames += line;
    }
    // The folder's key bindings are the built-in ones, except that the right button is left to
    // the menus it opens and closes: bound to JUMP as well, a click would make the figure jump
    // before the bag or the game menu came up, and a held jump refuses the menu.
    std::vector<aActionRow> bindings;
    for (const aActionRow* r = gActionTable;; ++r) {
        bindings.push_back(*r);
        if (r->group == -1 && r->id == -1) break;
    }
    for (aActionRow& r : bindings)
        if (r.mouseFlag && r.mouseInput == kMouseRight) r.mouseFlag = 0, r.mouseInput = -1;
    aKeyboardMapper mapper;
    mapper.table = bindings.data();
    mapper.keyboardNames = aScanToStr::kKeyboardKeys;
    mapper.mouseNames = aScanToStr::kMouseKeys;
    bool ok = w.File("fl.ini", Lines(kInstallation)) && w.File("video.cfg", Lines(kVideo)) &&
              w.File("aPre.ini", Lines({"100 100 1 0 0"})) && w.File("KeyboardKeys.ini", keyboardNames) &&
              w.File("MouseKeys.ini", mouseNames) && w.File("keyboard.cfg", mapper.KeysText()) &&
              w.File(fs::path("DATA") / "cd.ini", Lines({"1"})) && w.Folder(fs::path("DATA") / "SAVE") &&
              FontFile(w);
    for (const char* space : kSpaces) {
        for (const char* sub : {"IMAGE", "ANI", "SOUND/ENG", "DIA/ENG", "THREED/MOD", "THREED/ANI", "PLA"})
            ok = ok && w.Folder(fs::path("DATA") / space / sub);
    }
    if (!ok) return done(false);

    // The 3D layer's sources (models and animations by the table's paths) and the engine's
    // own libraries of the player and the collision shapes.
    for (const W3dSourceRow& row : W3dDefaultSources()) {
        if (!ok) break;
        const fs::path path = GamePath(row.path);
        const std::string stem = path.stem().string();
        ok = w.File(path, row.kind != kW3dKindModel ? SwingAnimation(stem, AnimationFrames(row.id), RootRise(row.id))
                          : CharacterModel(row.path) ? FigureModel()
                                                     : BoxModel(stem, 1.5f, false));
    }
    ok = ok && w.File(GamePath("data\\models\\body.m"), FigureModel()) &&
         w.File(GamePath("data\\models\\SphereCollision.m"), BoxModel("SphereCollision", 2, true)) &&
         w.File(GamePath("data\\models\\CubeCollision.m"), BoxModel("CubeCollision", 2, true));
    if (!ok) return done(false);

    // Camera files: one block per camera a space's locations name; a story space's cameras
    // look down its hall, one room each. An automatic-camera file holds the cameras of the
    // space its name begins with ("01_camera06"), else of the space that names it.
    const std::vector<Hall> halls = Layout(manifest);
    std::map<std::string, std::string> cameras;
    for (const char* space : kSpaces) cameras[space];
    for (const Hall& h : halls) cameras[h.space] = h.CameraFile();
    std::map<std::string, std::string> autoFiles;
    for (const Entry& e : manifest.entries) {
        if (e.kind == "camera" && !StorySpace(e.space)) cameras[e.space] += CameraBlock(e.name);
        if (e.kind == "autocameras") {
            const std::string stem = GamePath(e.name).filename().string();
            const bool numbered = stem.size() > 2 && std::isdigit(static_cast<unsigned char>(stem[0])) &&
                                  std::isdigit(static_cast<unsigned char>(stem[1])) && stem[2] == '_';
            autoFiles[e.name] = numbered ? stem.substr(0, 2) : e.space;
        }
    }
    for (const auto& [space, text] : cameras)
        ok = ok && w.File(fs::path("DATA") / space / (space + "_camera.A3D"), text);
    // The automatic camera switches to the nearest camera that sees the figure, and the kit's
    // pictures hide nobody: every camera sees him wherever its picture holds him, through the
    // story's walls too. A yard's views placed by the areas the rules show them in would take
    // over wherever they see him (a room's view behind a locked door), so the yards' automatic
    // cameras keep their look over the whole yard, but those of the views the rules show in
    // areas: each watches its areas from straight above (Hall::WatchViews), so that as he stands
    // in one the automatic camera keeps the view the area showed (the overall look, nearer to
    // him than the view's own, would take it, and the area give it back a frame later, every
    // time the automatic camera chose). The first of the file's cameras after the hall's first
    // is the fallback's (Hall::FallbackRoom), the one the automatic camera takes where no watch
    // sees him. A space that is its hall alone (the estate) keeps its location cameras: its views
    // by their areas, and its other places' look over all of them.
    // No file holds a camera that a page's picture bears the name of (PageBearsTheName).
    std::vector<Hall> automatic = halls;
    for (Hall& h : automatic)
        if (h.yard && !h.storey) h.WatchViews();
    // A scene's file (SceneCameraFiles()) holds its cameras alone, each over its areas.
    auto sceneFile = [&](const Hall& hall, const SceneCameras& scene) {
        Hall h = hall;
        h.views.clear();
        for (const auto& [camera, areas] : scene.cameras)
            for (const Entry& e : manifest.entries) {
                Shape c;
                if (e.kind == "collider" && e.space == scene.space && ParseCollider(e.name, &c) &&
                    std::find(areas.begin(), areas.end(), c.id) != areas.end())
                    h.views[camera].push_back(c);
            }
        std::string text;
        for (size_t r = 0; r < h.rooms.size(); ++r)
            if (h.views.count(h.rooms[r])) text += h.CameraBlock(int(r));
        return text;
    };
    for (const auto& [file, space] : autoFiles) {
        std::string text = CameraBlock("auto01");
        const SceneCameras* scene = nullptr;
        for (const SceneCameras& s : SceneCameraFiles())
            if (file == s.file && space == s.space) scene = &s;
        const ScenePrefixCameras* sceneOfPrefix = ScenePrefixFileOf(space, file);
        for (size_t i = 0; i < halls.size(); ++i) {
            if (halls[i].space != space) continue;
            if (sceneOfPrefix) {
                // Of cameras at one place the automatic camera takes the first. A view placed by
                // areas whose rules switch the automatic cameras off has no watch and stands at
                // the overall look here (the hall's first at the hall's start): it goes after the
                // views whose own picture is that look, or he walks the yard in a picture of one
                // area.
                std::string last;
                text.clear();
                for (size_t r = 0; r < automatic[i].rooms.size(); ++r)
                    if (automatic[i].rooms[r].rfind(sceneOfPrefix->prefix, 0) == 0 && !PageBearsTheName(manifest, space, automatic[i].rooms[r])) {
                        float at[3], target[3];
                        const bool ownPlaced = halls[i].ViewPlace(int(r), at, target), watch = automatic[i].ViewPlace(int(r), at, target);
                        (r > 0 && ownPlaced && !watch ? last : text) += automatic[i].CameraBlock(int(r));
                    }
                text += last;
            } else if (scene) {
                text = sceneFile(halls[i], *scene);
            } else {
                // The fallback first after the hall's first room: of cameras at one place, the
                // automatic camera takes the first.
                const Hall& h = automatic[i];
                std::vector<int> order;
                for (int r = 0; r < int(h.rooms.size()); ++r)
                    if (r != h.fallbackRoom && !InSceneFileOnly(space, h.rooms[size_t(r)]) && !PageBearsTheName(manifest, space, h.rooms[size_t(r)]))
                        order.push_back(r);
                if (h.fallbackRoom > 0) order.insert(order.begin() + (order.empty() || order[0] != 0 ? 0 : 1), h.fallbackRoom);
                text.clear();
                for (const int r : order) text += h.CameraBlock(r);
            }
        }
        ok = ok && w.File(GamePath(file), text);
    }

    // The story spaces read their pictures from their archives, where they are members named
    // as the game asks for them ("\IMAGE\<name>", "\ANI\<name>\<frame>") and compressed;
    // the global and system spaces read files.
    std::map<std::string, Members> members;
    for (const char* space : kSpaces)
        if (StorySpace(space)) members[space];
    auto picture = [&](const Entry& e, const char* folder, const std::string& relative, const std::string& kind) {
        const std::string name = fs::path(relative).filename().string();
        if (!StorySpace(e.space)) return w.File(fs::path("DATA") / e.space / folder / relative, Picture(kind, name));
        Bytes bytes = Picture(kind, name, true);
        if (bytes.empty()) {
            w.error = "cannot compress the picture " + relative;
            return false;
        }
        std::string member = std::string("\\") + folder + "\\" + relative;
        std::replace(member.begin(), member.end(), '/', '\\');
        members[e.space].emplace_back(member, std::move(bytes));
        return true;
    };
    // A closed room's views let him be seen only through their parts of the room; every other
    // background lets him be seen everywhere.
    auto backgroundVisibility = [&](const Entry& e) {
        const std::string stem = Lower(Stem(e.name));
        for (const ClosedRoom& room : ClosedRooms()) {
            const auto h = std::find_if(halls.begin(), halls.end(), [&](const Hall& x) { return x.space == room.space; });
            if (e.space != room.space || h == halls.end()) continue;
            for (size_t v = 0; v < room.views.size(); ++v) {
                const auto r = std::find(h->rooms.begin(), h->rooms.end(), room.views[v].camera);
                if (Lower(room.views[v].camera) == stem && r != h->rooms.end())
                    return ClosedRoomVisibility(room, v, h->CameraBlock(int(r - h->rooms.begin())));
            }
        }
        return VisibilityCache(800, 600);
    };
    for (const Entry& e : manifest.entries) {
        if (!ok) break;
        const fs::path data = fs::path("DATA") / e.space;
        if (e.kind == "image" || e.kind == "background" || e.kind == "page") {
            ok = picture(e, "IMAGE", e.name, e.kind);
            // The visibility cache of a location's background, which the automatic camera reads.
            if (ok && e.kind == "background")
                ok = w.File(GamePath(Visibility::CachePath(e.name.c_str(), "")), backgroundVisibility(e));
        } else if (e.kind == "texture") {
            // Shader textures, shared by every space, found by their name without extension.
            ok = w.File(fs::path("DATA") / "TEXTURES" / (e.name + ".bmp"), Picture("image", e.name + ".bmp"));
        } else if (e.kind == "cursor") {
            ok = w.File(fs::path("DATA") / "CURSOR" / "IMAGE" / e.name, Picture(e.kind, e.name));
        } else if (e.kind == "icon") {
            // The bag's icon and the held object's "A" picture.
            const char* ext = e.type >= 1 && e.type <= 8 ? kFrameExtension[e.type] : "tga";
            ok = w.File(fs::path("DATA") / "LSTICON" / "IMAGE" / (e.name + "." + ext), Picture("bagicon", e.name + "." + ext)) &&
                 picture(e, "IMAGE", e.name + "A." + ext, "icon");
        } else if (e.kind == "animation") {
            const char* ext = e.type >= 1 && e.type <= 8 ? kFrameExtension[e.type] : "bmp";
            for (int f = 1; ok && f <= e.count; ++f) {
                char frame[300];
                std::snprintf(frame, sizeof frame, "%s.%04d.%s", e.name.c_str(), f, ext);
                ok = picture(e, "ANI", e.name + "/" + frame, "image");
            }
        } else if (e.kind == "sound" || e.kind == "voice") {
            const bool voice = e.kind == "voice";
            const std::string stem = Stem(e.name);
            ok = w.File(data / (voice ? "SOUND/ENG" : "SOUND") / (stem + ".wav"), Wav());
            if (ok && voice)
                ok = w.File(data / "DIA" / "ENG" / (stem + ".dia"), Subtitles(stem)) &&
                     w.File(data / "DIA" / "ENG" / (stem + ".dan"), Lines({"0"}));
        } else if (e.kind == "waypoints") {
            ok = w.File(GamePath(e.name), Waypoints());
        } else if (e.kind == "movie") {
            // The film, in the folder of the space whose rule plays it, and its subtitles.
            ok = w.File(data / "PLA" / (e.name + ".vx2"), Film(e.name)) && w.File(data / "DIA" / "ENG" / (e.name + ".dia"), Subtitles(e.name));
        } else if (e.kind == "collision") {
            // The model the collision space is built from: the halls, every layer the story
            // switches and every frame the code looks up.
            std::set<int> layers;
            std::set<std::string> frames;
            for (const Entry& l : manifest.entries) {
                if (l.kind == "layer") layers.insert(std::atoi(l.name.c_str()));
                if (l.kind == "frame") frames.insert(l.name);
            }
            ok = w.File(fs::path("DATA") / "COLLISION" / (e.name + ".m"),
                        WorldCollisionModel(halls, {layers.begin(), layers.end()}, {frames.begin(), frames.end()}));
        }
    }
    for (const auto& [space, list] : members) ok = ok && w.File(fs::path("DATA") / (space + ".at3"), Archive(list));
    // The choice-sequence display file and the sequence files (the menu ring first), the
    // multi-language texts, and the names of the inventory objects in every language.
    ok = ok && w.File("MCDcfg.ini", SequenceDisplay()) && w.File("MCD0.ini", MenuSequences(manifest)) &&
         w.File("ames.ini", std::string());
    const std::vector<std::string> story = StorySequences(manifest);
    for (int n = 1; ok && n < 4; ++n) ok = w.File("MCD" + std::to_string(n) + ".ini", story[size_t(n - 1)]);
    std::string names;
    for (const Entry& e : manifest.entries) {
        if (e.kind != "icon" || e.name.size() != 7 || e.name.compare(0, 4, "OBJ_") != 0) continue;
        names += std::to_string(5000 + std::atoi(e.name.c_str() + 4)) + "\r\n";
        for (const char* language : {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"})
            names += std::string(language) + "#" + e.name + "#\r\n";
    }
    ok = ok && w.File("aObj.ini", names);
    return done(ok);
}

}  // namespace kit
