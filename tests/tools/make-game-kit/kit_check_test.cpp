// The whole kit against what the spaces' code names: the folder written from the manifest of the
// game's own spaces is read, and every picture, member, cursor, sound, camera, film, sequence and choice
// code it lists is read back through the game's readers. A script that names something new
// fails here until the kit writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aart.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "kit.h"
#include "kit_folder.h"
#include "movieplayer/VexoraMovie.h"
#include "platform/kernel/path.h"

namespace fs = std::filesystem;

namespace {

const char* const kFrameExtension[] = {"", "bmp", "tga", "vx3", "vx2", "bma", "tgc", "eki", "ekc"};

class GameKitCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = kit_test::WholeKit();
        manifest = kit_test::WholeManifest();
        written = !root.empty();
    }
    void SetUp() override {
        ASSERT_TRUE(written);
        platform::SetGameFolder(root.string());
    }
    void TearDown() override { platform::SetGameFolder(""); }
    static std::string Text(const fs::path& p) {
        std::ifstream in(root / p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool StorySpace(const std::string& space) { return !space.empty() && std::isdigit(static_cast<unsigned char>(space[0])); }
    static std::vector<kit::Entry> Of(const std::string& kind) {
        std::vector<kit::Entry> out;
        for (const kit::Entry& e : manifest.entries)
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    static inline fs::path root;
    static inline kit::Manifest manifest;
    static inline bool written = false;
};

TEST_F(GameKitCheck, EveryPictureIsAMemberOfItsSpacesArchiveOrAFileThePictureReaderReads) {
    std::map<std::string, std::unique_ptr<aArt>> archives;
    auto member = [&](const std::string& space, std::string name) {
        auto& a = archives[space];
        if (!a) {
            a = std::make_unique<aArt>();
            EXPECT_TRUE(a->Init(("DATA\\" + space + ".at3").c_str(), std::atoi(space.c_str()), 2)) << space;
        }
        uint8_t* bytes = a->GetRec(name.c_str());
        EXPECT_NE(bytes, nullptr) << space << " " << name;
        __delete__(bytes);
    };
    auto file = [&](const std::string& path) {
        aImage picture;
        EXPECT_TRUE(picture.Load(path.c_str(), aImage::kFromDisc, 0, 0, 0)) << path;
        EXPECT_GT(picture.width, 0) << path;
    };
    int checked = 0;
    for (const kit::Entry& e : manifest.entries) {
        if (e.kind == "image" || e.kind == "background" || e.kind == "page") {
            if (StorySpace(e.space)) member(e.space, "\\IMAGE\\" + e.name);
            else file("DATA\\" + e.space + "\\IMAGE\\" + e.name);
        } else if (e.kind == "animation") {
            const char* ext = e.type >= 1 && e.type <= 8 ? kFrameExtension[e.type] : "bmp";
            for (int f = 1; f <= e.count; ++f) {
                char frame[300];
                std::snprintf(frame, sizeof frame, "%s\\%s.%04d.%s", e.name.c_str(), e.name.c_str(), f, ext);
                if (StorySpace(e.space)) member(e.space, std::string("\\ANI\\") + frame);
                else file("DATA\\" + e.space + "\\ANI\\" + frame);
            }
        } else if (e.kind == "cursor") {
            file("DATA\\CURSOR\\IMAGE\\" + e.name);
        } else {
            continue;
        }
        ++checked;
    }
    EXPECT_GT(checked, 1500);
    EXPECT_EQ(Of("cursor").size(), 13u) << "every cursor file the global space declares (one serves two ids)";
    for (auto& [space, a] : archives) a->Close();
}

TEST_F(GameKitCheck, EverySoundHasItsFileAndEveryVoiceLineItsSubtitlesAndEveryCameraItsBlock) {
    for (const kit::Entry& e : manifest.entries) {
        const std::string stem = e.name.substr(0, e.name.rfind('.'));
        if (e.kind == "sound" || e.kind == "voice") {
            const std::string folder = e.kind == "voice" ? "SOUND/ENG/" : "SOUND/";
            EXPECT_EQ(Text("DATA/" + e.space + "/" + folder + stem + ".wav").substr(0, 4), "RIFF") << e.name;
            if (e.kind == "voice") EXPECT_FALSE(Text("DATA/" + e.space + "/DIA/ENG/" + stem + ".dia").empty()) << e.name;
        }
    }
    std::map<std::string, aCameraHandler> cameras;
    for (const kit::Entry& e : Of("camera")) {
        auto [at, fresh] = cameras.try_emplace(e.space);
        if (fresh) {
            const std::string text = Text("DATA/" + e.space + "/" + e.space + "_camera.A3D");
            std::string error;
            ASSERT_TRUE(at->second.ParseText(text.data(), text.size(), &error)) << e.space << ": " << error;
        }
        EXPECT_NE(at->second.Find(e.name.c_str()), nullptr) << e.space << " " << e.name;
    }
}

TEST_F(GameKitCheck, EveryFilmTheRulesPlayOpensInTheMovieLibraryWithItsFramesAndSubtitles) {
    const std::vector<kit::Entry> films = Of("movie");
    EXPECT_GE(films.size(), 40u);
    for (const kit::Entry& e : films) {
        const std::string path = "DATA\\" + e.space + "\\PLA\\" + e.name + ".vx2";
        const int id = VexoraMovieInit(nullptr, nullptr, nullptr, nullptr, nullptr, path.c_str(), 32);
        ASSERT_GT(id, 0) << path;
        EXPECT_EQ(VexoraMovieGetNumberOfFrames(id), kit::kFilmFrames) << path;
        VexoraMovieClose(id);
        EXPECT_FALSE(Text("DATA/" + e.space + "/DIA/ENG/" + e.name + ".dia").empty()) << e.name;
    }
}

TEST_F(GameKitCheck, EverySequenceARuleStartsIsThereAndOffersEveryCodeItsSpaceReactsTo) {
    aSeductionDisplay display;
    std::vector<aSeductionObject> sequences;
    ASSERT_TRUE(aSeductionFiles::ReadFiles("", display, sequences, [](std::string_view t) { return int(t.size()) * 8; }));
    EXPECT_EQ(aSeductionFiles::CheckModes(display, sequences), 0);
    auto find = [&](int id) -> const aSeductionObject* {
        for (const aSeductionObject& s : sequences)
            if (s.id == id) return &s;
        return nullptr;
    };
    // The codes each space's rules react to, as (event, parameter, code).
    std::map<std::string, std::vector<kit::Entry>> codes;
    for (const kit::Entry& e : Of("choice")) codes[e.space].push_back(e);
    EXPECT_GE(Of("sequence").size(), 50u);
    for (const kit::Entry& e : Of("sequence")) {
        const aSeductionObject* s = find(std::atoi(e.name.c_str()));
        ASSERT_NE(s, nullptr) << "sequence " << e.name << " of space " << e.space;
        // The menus are written apart (their own tests).
        if (s->id == kit::kGameMenuSequence || s->id == kit::kTelephoneSequence || s->id == kit::kBagSequence ||
            s->id == kit::kTopicSequence)
            continue;
        std::set<int> targets, nodes;
        bool ends = false;
        for (const aSeductionNode& n : s->nodes) {
            nodes.insert(n.nodeId);
            std::set<int> own;
            for (const aSeductionChoice& c : n.choices) {
                EXPECT_TRUE(own.insert(c.target).second) << e.name << ": the highlight marks one row of " << c.target;
                targets.insert(c.target);
                ends = ends || (c.action >= 100 && c.active);
            }
        }
        EXPECT_TRUE(ends) << e.name << " can be ended";
        for (const kit::Entry& c : codes[e.space]) {
            const int code = std::atoi(c.name.c_str());
            if (c.count == 2) EXPECT_TRUE(nodes.count(code)) << e.name << ": a node " << code;
            else EXPECT_TRUE(targets.count(code)) << e.name << ": a choice " << code;
        }
    }
}

}  // namespace
