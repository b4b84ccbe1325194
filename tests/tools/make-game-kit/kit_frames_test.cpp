// The frames the rules of the spaces wait for in the 3D animations against the animations the kit
// writes: every frame in the kit's list comes while the kit's animation of that source plays
// (played through the game's own animation player from the written folder), and every frame
// the scripts' frame watches and held poses name is in the list, so a rule that waits on a
// later frame fails here until the kit writes its animation long enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dAnimationPlayer.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "kit.h"
#include "kit_folder.h"
#include "platform/kernel/path.h"

namespace fs = std::filesystem;

namespace {

// The frames one play of the source reports while it plays, stepped by the given seconds.
std::set<int> FramesWhilePlaying(int source, float step) {
    M3dAnimationPlayer player;
    player.SetSource(source);
    std::set<int> seen;
    if (!player.Play(M3dAnimationRecord{})) return seen;
    for (int i = 0; i < 100000 && player.playing; ++i) {
        seen.insert(player.Frame());
        player.Update(step);
        if (player.playing) seen.insert(player.Frame());
    }
    return seen;
}

TEST(GameKitFrames, EveryFrameARuleWaitsForComesWhileTheKitsAnimationPlays) {
    const fs::path root = kit_test::WholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    W3dFreeSources();
    std::map<int, std::set<int>> seen, seenSlowly;
    for (const kit::FrameWatch& w : kit::FrameWatches()) {
        char trace[80];
        std::snprintf(trace, sizeof trace, "space %s source 0x%08X frame %d", w.space, unsigned(w.source), w.frame);
        SCOPED_TRACE(trace);
        const W3dSourceRow* row = W3dFindSourceRow(w.source);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->kind, kW3dKindAnimation);
        const M3dAnimationSource* a = W3dGetAnimationSource(w.source);
        ASSERT_NE(a, nullptr) << row->path;
        EXPECT_EQ(a->FrameCount(), kit::AnimationFrames(w.source));
        EXPECT_GE(a->FrameCount(), kit::kAnimationFrames) << "no animation is made shorter";
        // The game's steps at its frame rate, and a build several times slower.
        if (!seen.count(w.source)) seen[w.source] = FramesWhilePlaying(w.source, 1.0f / 60);
        if (!seenSlowly.count(w.source)) seenSlowly[w.source] = FramesWhilePlaying(w.source, 1.0f / 12);
        EXPECT_TRUE(seen[w.source].count(kit::FrameReached(w))) << row->path;
        ASSERT_FALSE(seenSlowly[w.source].empty());
        EXPECT_GE(*seenSlowly[w.source].rbegin(), kit::FrameReached(w)) << row->path << " slowly";
    }
    W3dFreeSources();
    platform::SetGameFolder("");
}

TEST(GameKitFrames, AnAnimationNoRuleWaitsOnPastTheUsualLengthKeepsIt) {
    EXPECT_EQ(kit::AnimationFrames(kW3dSourceBase + 6), kit::kAnimationFrames) << "the standing pose";
    for (const kit::FrameWatch& w : kit::FrameWatches())
        EXPECT_GE(kit::AnimationFrames(w.source), kit::FrameReached(w) + 1 + kit::kFrameMargin);
}

// The climb up a ladder that the rules stack on the player (the crane's in space 4) carries him
// by its root: read back from the written folder through the game's own reader, its root rises
// by the kit's climb from its first frame to its last, from the crane's foot past the bottom of
// its arrival area on top; the other animations keep their root still.
TEST(GameKitFrames, TheClimbsRootRisesFromTheCranesFootIntoItsArrivalAreaAndNoOtherMoves) {
    const fs::path root = kit_test::WholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    W3dFreeSources();
    constexpr int kClimbUp = kW3dSourceBase + 0x12;
    const M3dAnimationSource* climb = W3dGetAnimationSource(kClimbUp);
    ASSERT_NE(climb, nullptr) << "the climb is an animation of the folder";
    EXPECT_NEAR(climb->RootPosition(0).y, 0, 1e-4f);
    EXPECT_NEAR(climb->RootPosition(climb->Duration()).y, kit::kClimbRise, 1e-3f);
    // The crane's foot, where the walk before the climb ends, and the bottom of the arrival area.
    constexpr float kFoot = 131.5f, kArrivalBottom = 175.32f - 1.5f, kBody = 8;  // the body's height above the feet
    EXPECT_GE(kFoot + kit::kClimbRise + kBody, kArrivalBottom);
    for (int other : {0x06, 0x08, 0x4A, 0x57, 0x58}) {
        const M3dAnimationSource* a = W3dGetAnimationSource(kW3dSourceBase + other);
        ASSERT_NE(a, nullptr) << std::hex << other;
        EXPECT_EQ(a->RootPosition(a->Duration()).y, 0.0f) << std::hex << other;
    }
    W3dFreeSources();
}

// What the scripts wait for, read from their sources: the space folder, the source (0 where the
// code does not name it beside the frame), the frame, and whether the rule acts past it.
struct Found {
    std::string space, where;
    int source = 0, frame = 0;
    bool after = false;
};

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Found> FramesTheScriptsWaitFor() {
    const fs::path scripts = BW_SCRIPT_SOURCES;
    // The door watch's two marks: the shared watch moves on past them.
    const std::string shared = Text(scripts / "aZoneScript.cpp");
    std::smatch m;
    std::vector<int> marks;
    if (std::regex_search(shared, m, std::regex(R"(kFirstMark\s*=\s*(\d+),\s*kSecondMark\s*=\s*(\d+))")))
        marks = {std::stoi(m[1]), std::stoi(m[2])};
    EXPECT_EQ(marks.size(), 2u) << "the door watch's marks";

    const std::regex constant(R"(\b(k\w+)\s*=\s*(0x[0-9A-Fa-f]+)\b)");
    const std::regex compared(R"(\b(?:frame|value|at|p\.frame)\s*(>=|>)\s*(\d+)\b)");
    const std::regex row(R"(\{\s*\d+,\s*(k\w+),\s*(\d+),)");
    const std::regex pose(R"(ActorAddDefaultMove\(\s*\w+,\s*(0x[0-9A-Fa-f]+|k\w+),\s*(\d+)\s*\))");
    const std::regex cut(R"(DoorCut\(\*this,\s*\d+,\s*(\d+),)");
    const std::regex watch(R"(\bkDoorWatch,\s*(\d+)\))");
    std::vector<Found> found;
    for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
        const fs::path p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        const std::string space = p.parent_path().filename().string();
        if (space.size() != 2 || !std::isdigit(static_cast<unsigned char>(space[0]))) continue;
        const std::string text = Text(p);
        std::map<std::string, int> values;
        for (auto i = std::sregex_iterator(text.begin(), text.end(), constant); i != std::sregex_iterator(); ++i)
            values[(*i)[1]] = int(std::stoul((*i)[2], nullptr, 16));
        auto source = [&](const std::string& name) {
            if (name.rfind("0x", 0) == 0) return int(std::stoul(name, nullptr, 16));
            const auto at = values.find(name);
            return at == values.end() ? -1 : at->second;
        };
        auto each = [&](const std::regex& r, auto add) {
            for (auto i = std::sregex_iterator(text.begin(), text.end(), r); i != std::sregex_iterator(); ++i) add(*i);
        };
        const std::string file = p.filename().string();
        if (text.find("ActorGetAnimationState") != std::string::npos)
            each(compared, [&](const std::smatch& x) { found.push_back({space, file + ": " + x.str(), 0, std::stoi(x[2]), x[1] == ">"}); });
        if (text.find("aFrameStep") != std::string::npos || text.find("aFrameRule") != std::string::npos)
            each(row, [&](const std::smatch& x) { found.push_back({space, file + ": " + x.str(), source(x[1]), std::stoi(x[2])}); });
        each(pose, [&](const std::smatch& x) { found.push_back({space, file + ": " + x.str(), source(x[1]), std::stoi(x[2])}); });
        each(cut, [&](const std::smatch& x) { found.push_back({space, file + ": " + x.str(), 0, std::stoi(x[1])}); });
        each(watch, [&](const std::smatch& x) {
            if (std::stoi(x[1]) > 0) found.push_back({space, file + ": " + x.str(), 0, std::stoi(x[1]), true});
        });
        if (text.find("WatchDoorFrames(") != std::string::npos)
            for (int mark : marks) found.push_back({space, file + ": WatchDoorFrames", 0, mark, true});
    }
    return found;
}

TEST(GameKitFrames, EveryFrameTheScriptsWaitForIsOneTheKitWritesTheAnimationFor) {
    const std::vector<Found> found = FramesTheScriptsWaitFor();
    // The scripts' frame watches of the spaces of scenes: those of the pointing, the door scenes, the
    // gun scene and the fall are among them.
    EXPECT_GE(found.size(), 60u);
    std::set<std::string> spaces;
    for (const Found& f : found) spaces.insert(f.space);
    EXPECT_EQ(spaces, (std::set<std::string>{"01", "02", "03", "04", "05", "06", "08", "09", "10", "11"}));
    for (const Found& f : found) {
        SCOPED_TRACE(f.space + " " + f.where);
        EXPECT_NE(f.source, -1) << "the source's name is not found in the file";
        bool listed = false;
        for (const kit::FrameWatch& w : kit::FrameWatches())
            listed = listed || (f.space == w.space && f.frame == w.frame && f.after == w.after && (f.source == 0 || f.source == w.source));
        EXPECT_TRUE(listed) << "a frame a rule waits for that the kit does not write its animation for";
    }
}

// The 2D frame animations the rules of the spaces act on at a frame (counted from 1): the
// animation's visual, the frame, and whether it is counted back from the last (2: two before it).
struct Frame2D {
    std::string space;
    std::vector<int> visuals;
    int frame = 0;
    bool fromLast = false;
};
const std::vector<Frame2D> k2DFrames = {
    {"01", {15004}, 13}, {"01", {15005}, 3}, {"01", {15014, 15016}, 0, true},
    // The rule takes 35001 to 35004; the set-up adds the fourth door's animation as 35002 too.
    {"03", {35001, 35002, 35003}, 15}, {"03", {35001, 35002, 35003}, 12},
    {"03", {35001, 35002, 35003}, 6}, {"03", {35001, 35002, 35003}, 3},
    {"03", {35005, 35006, 35007, 35008}, 3},
    {"04", {40001}, 0, true},
    {"08", {85002}, 2},
    {"09", {95002, 95004}, 2, true},
    {"10", {100003}, 15}, {"10", {100004}, 1}, {"10", {100006}, 4}, {"10", {100011}, 0, true},
};

// The 2D animations the spaces' set-up adds: by visual, its base name and frame count.
class AnimationRecorder : public aStoryBackend {
public:
    struct Added {
        std::string space, base;
        int count = 0;
    };
    std::string space;
    std::map<int, std::vector<Added>> added;  // a visual may be added to several presentations
    int ObjPreAddAni(int, int, int visual, const char* base, int, int, int, int, int, int count, float, int, int, int,
                     int) override {
        added[visual].push_back({space, base ? base : "", count});
        return 1;
    }
};

TEST(GameKitFrames, Every2DFrameARuleActsOnIsAFrameOfTheAnimationTheKitWrites) {
    AnimationRecorder recorder;
    aStoryBackend* before = aStoryBackend::Installed();
    aStoryBackend::Install(&recorder);
    {
        aGame game;
        for (int id : kit::AllSpaces()) {
            std::unique_ptr<aZone> zone(game.NewSpace(id));
            if (!zone) continue;
            char folder[8];
            std::snprintf(folder, sizeof folder, "%02d", id);
            recorder.space = id == 21 ? "GL" : id == 22 ? "SY" : folder;
            zone->Init(id, recorder.space.c_str(), recorder.space.c_str(), id > 20 ? kLoadFromFiles : kLoadFromArchive,
                       id > 20 ? 2 : 1);
            zone->GameInit();
        }
    }
    aStoryBackend::Install(before);
    const kit::Manifest& manifest = kit_test::WholeManifest();
    for (const Frame2D& f : k2DFrames)
        for (int visual : f.visuals) {
            SCOPED_TRACE(f.space + " visual " + std::to_string(visual) + " frame " + std::to_string(f.frame));
            const auto at = recorder.added.find(visual);
            ASSERT_NE(at, recorder.added.end()) << "the set-up adds no such animation";
            for (const AnimationRecorder::Added& a : at->second) {
                EXPECT_EQ(a.space, f.space);
                // The kit writes the frames the manifest lists for the animation's base name.
                int written = -1;
                for (const kit::Entry& e : manifest.entries)
                    if (e.kind == "animation" && e.space == a.space && e.name == a.base) written = e.count;
                EXPECT_EQ(written, a.count) << a.base;
                const int frame = f.fromLast ? a.count - f.frame : f.frame;
                EXPECT_GE(frame, 1) << a.base;
                EXPECT_LE(frame, written) << a.base;
            }
        }
}

// Every frame the scripts' 2D animation rules compare with is one of the list's.
TEST(GameKitFrames, Every2DFrameTheScriptsActOnIsInTheList) {
    const fs::path scripts = BW_SCRIPT_SOURCES;
    const std::regex compared(R"(\b(?:frame|e\.p4)\s*==\s*(?:(e\.p5)\s*-\s*)?(\d+)\b)");
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
        const fs::path p = entry.path();
        const std::string space = p.parent_path().filename().string();
        if (p.extension() != ".cpp" || space.size() != 2 || !std::isdigit(static_cast<unsigned char>(space[0]))) continue;
        const std::string text = Text(p);
        const size_t start = text.find("::Game2DAnimation(aEvent");
        const size_t helper = text.find("void FrameAnimation(");
        for (size_t from : {start, helper}) {
            if (from == std::string::npos) continue;
            // The function's body: up to the next function at the start of a line.
            const size_t end = text.find("\n}\n", from);
            const std::string body = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            for (auto i = std::sregex_iterator(body.begin(), body.end(), compared); i != std::sregex_iterator(); ++i) {
                const bool fromLast = (*i)[1].matched;
                const int frame = std::stoi((*i)[2]);
                SCOPED_TRACE(space + " " + p.filename().string() + ": " + i->str());
                ++seen;
                bool listed = false;
                for (const Frame2D& f : k2DFrames) listed = listed || (f.space == space && f.frame == frame && f.fromLast == fromLast);
                EXPECT_TRUE(listed);
            }
        }
    }
    EXPECT_GE(seen, 10);
}

}  // namespace
