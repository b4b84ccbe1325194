// The whole kit against what the spaces' code names: the folder written from the manifest of the
// game's own spaces is read, and every picture, member, cursor, sound, camera, film, sequence and choice
// code it lists is read back through the game's readers. A script that names something new
// fails here until the kit writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aart.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "game/script/01/aGameZoneRules_01.h"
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
        std::ifstream in(kit_test::Found(root, p), std::ios::binary);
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
            if (e.kind == "voice") { EXPECT_FALSE(Text("DATA/" + e.space + "/DIA/ENG/" + stem + ".dia").empty()) << e.name; }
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
            if (c.count == 2) { EXPECT_TRUE(nodes.count(code)) << e.name << ": a node " << code; }
            else EXPECT_TRUE(targets.count(code)) << e.name << ": a choice " << code;
        }
    }
}

// The ids the scripts' sequence starts name: the argument of each call, or either outcome of a
// condition in it, that is a number or a named constant of the scripts ("kFinalTalk"). A
// computed id is not read here (the machine's is checked by its function below). Each as
// "file:line id"; a constant the scripts do not define is reported as a fault.
// The scripts' sources (game/script), each file's text by its path from the source folder.
std::map<std::string, std::string> ScriptTexts(std::vector<std::string>* faults) {
    const char* source = std::getenv("BW_SOURCE_DIR");
    if (!source || !*source) {
        faults->push_back("BW_SOURCE_DIR is not set");
        return {};
    }
    std::map<std::string, std::string> texts;
    for (const auto& f : fs::recursive_directory_iterator(fs::path(source) / "game" / "script")) {
        const std::string ext = f.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(f.path(), std::ios::binary);
        texts[fs::relative(f.path(), source).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return texts;
}

std::vector<std::pair<std::string, int>> NamedSequenceStarts(std::vector<std::string>* faults) {
    std::map<std::string, std::string> texts = ScriptTexts(faults);
    const std::regex constant("[^A-Za-z0-9_](k[A-Za-z0-9_]+) = ([0-9]+)[^0-9]");
    auto value = [&](const std::string& file, const std::string& name, int* out) {
        // The constant of the same file first, else of any script.
        std::vector<const std::string*> order{&texts[file]};
        for (const auto& t : texts) order.push_back(&t.second);
        for (const std::string* text : order)
            for (std::sregex_iterator m(text->begin(), text->end(), constant), end; m != end; ++m)
                if ((*m)[1] == name) {
                    *out = std::stoi((*m)[2]);
                    return true;
                }
        return false;
    };
    const std::regex call("[^A-Za-z0-9_]Sed(Re)?Sta\\(");
    const std::regex number("[0-9]+"), name("k[A-Za-z0-9_]+");
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [file, text] : texts)
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            // The first argument, up to its own comma or closing bracket.
            size_t at = size_t(m->position() + m->length()), depth = 0, from = at;
            for (; at < text.size(); ++at) {
                if (text[at] == '(') ++depth;
                else if (text[at] == ')' && depth-- == 0) break;
                else if (text[at] == ',' && depth == 0) break;
            }
            std::string argument = text.substr(from, at - from);
            if (argument.rfind("int ", 0) == 0) continue;  // a declaration
            std::vector<std::string> outcomes{argument};
            if (const size_t q = argument.find('?'); q != std::string::npos) {
                const size_t colon = argument.find(':', q);
                outcomes = {argument.substr(q + 1, colon - q - 1), colon == std::string::npos ? "" : argument.substr(colon + 1)};
            }
            const std::string where = file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + long(from), '\n'));
            for (std::string o : outcomes) {
                o = std::regex_replace(o, std::regex("^\\s+|\\s+$"), "");
                int id = 0;
                if (std::regex_match(o, number)) out.push_back({where, std::stoi(o)});
                else if (!std::regex_match(o, name)) continue;
                else if (value(file, o, &id)) out.push_back({where, id});
                else faults->push_back(where + ": no value of " + o);
            }
        }
    return out;
}

// Every id the code can start: the ones its calls name, and each one the sound machine computes
// from its button and knob, over every position they can have.
TEST_F(GameKitCheck, EverySequenceTheScriptsCanStartIsWritten) {
    aSeductionDisplay display;
    std::vector<aSeductionObject> sequences;
    ASSERT_TRUE(aSeductionFiles::ReadFiles("", display, sequences, [](std::string_view t) { return int(t.size()) * 8; }));
    std::set<int> written;
    for (const aSeductionObject& s : sequences) written.insert(s.id);
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, int>> starts = NamedSequenceStarts(&faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(starts.size(), 60u) << "the calls of every space";
    for (int button = 1; button <= space01::kMachineButtons; ++button)
        for (int knob = 1; knob <= space01::kMachineKnobPositions; ++knob)
            starts.push_back({"the machine's button " + std::to_string(button) + ", knob " + std::to_string(knob),
                              space01::MachineSequence(button, knob)});
    for (const auto& start : starts) EXPECT_TRUE(written.count(start.second)) << start.first << ": sequence " << start.second;
}

// The codes a story space's choice-sequence callback compares an event's value with, written
// as numbers in its body ("e.p3 == 11040199"): (space folder, code) with "file:line".
std::vector<std::pair<std::pair<std::string, int>, std::string>> ComparedSequenceCodes(std::vector<std::string>* faults) {
    const std::regex folder("game/script/([0-9][0-9])/"), compared("\\.p[23]\\s*==\\s*([0-9]+)");
    std::vector<std::pair<std::pair<std::string, int>, std::string>> out;
    for (const auto& [file, text] : ScriptTexts(faults)) {
        std::smatch space;
        if (!std::regex_search(file, space, folder)) continue;
        for (size_t at = text.find("::GameSeduction("); at != std::string::npos; at = text.find("::GameSeduction(", at + 1)) {
            // The body, from its opening brace to the one that closes it.
            size_t open = text.find('{', at), end = open;
            for (int depth = 0; end < text.size(); ++end) {
                if (text[end] == '{') ++depth;
                else if (text[end] == '}' && --depth == 0) break;
            }
            if (open == std::string::npos || end >= text.size()) {
                faults->push_back(file + ": a sequence callback without its body");
                break;
            }
            const std::string body = text.substr(open, end - open);
            for (std::sregex_iterator m(body.begin(), body.end(), compared), stop; m != stop; ++m) {
                const long line = 1 + std::count(text.begin(), text.begin() + long(open + size_t(m->position())), '\n');
                out.push_back({{space[1].str(), std::stoi((*m)[1])}, file + ":" + std::to_string(line)});
            }
        }
    }
    return out;
}

// Every code a space's sequence callback compares an event with can be raised: a row of one of
// the space's sequences leads to it (or a node of that id), or it is the id of a sequence written.
// A code the generator's probe of the rules misses would leave its outcome unplayable.
TEST_F(GameKitCheck, EveryCodeASpacesSequenceRulesCompareWithIsOfferedByItsSequences) {
    aSeductionDisplay display;
    std::vector<aSeductionObject> sequences;
    ASSERT_TRUE(aSeductionFiles::ReadFiles("", display, sequences, [](std::string_view t) { return int(t.size()) * 8; }));
    std::map<int, const aSeductionObject*> byId;
    for (const aSeductionObject& s : sequences) byId[s.id] = &s;
    std::map<std::string, std::set<int>> offered;  // by space: targets, node ids and sequence ids
    for (const kit::Entry& e : Of("sequence")) {
        const auto s = byId.find(std::atoi(e.name.c_str()));
        if (s == byId.end()) continue;  // reported by the test above
        offered[e.space].insert(s->first);
        for (const aSeductionNode& n : s->second->nodes) {
            offered[e.space].insert(n.nodeId);
            for (const aSeductionChoice& c : n.choices) offered[e.space].insert(c.target);
        }
    }
    std::vector<std::string> faults;
    const auto codes = ComparedSequenceCodes(&faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(codes.size(), 15u) << "the comparisons of the spaces' sequence callbacks";
    for (const auto& [code, where] : codes)
        EXPECT_TRUE(offered[code.first].count(code.second)) << where << ": code " << code.second << " of space " << code.first;
}

}  // namespace
