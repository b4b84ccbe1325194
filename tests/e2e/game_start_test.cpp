// The game program end to end: it starts in a generated game folder under the dummy video driver,
// runs frames, closes its window after the number of frames given by BRACKWOOD_QUIT_AFTER_FRAMES
// and ends cleanly; a broken folder and a second copy end as they must.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "e2e/player.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "platform/win/instance.h"

namespace fs = std::filesystem;

namespace {

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("bw-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(folder);
        // The single-instance lock lives in the runtime folder: one per test folder.
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("BRACKWOOD_QUIT_AFTER_FRAMES");
        unsetenv("BRACKWOOD_START_SPACE");
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove(ErrorsFile(), ec);
    }

    void CopyKit() { e2e::CopyGameFolder(GAME_KIT_FOLDER, folder); }

    // Runs a program in the test folder; its exit code, or -1 when it did not end in time (the
    // sanitizer builds run the game several times slower, so they wait longer).
    int Run(const std::vector<std::string>& argv, DWORD timeoutMs = 90000) {
        // Standard error goes to a file beside the folder (a folder left untouched stays so).
        std::vector<std::string> shell = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$BW_E2E_ERRORS\""};
        shell.insert(shell.end(), argv.begin(), argv.end());
        setenv("BW_E2E_ERRORS", ErrorsFile().c_str(), 1);
        HANDLE child = platform::StartProcess(shell, folder.c_str());
        if (!child) return -2;
        const DWORD waited = WaitForSingleObject(child, timeoutMs * DWORD(e2e::Slowdown()));
        DWORD code = 0;
        GetExitCodeProcess(child, &code);
        CloseHandle(child);
        return waited == WAIT_TIMEOUT ? -1 : static_cast<int>(code);
    }

    fs::path ErrorsFile() const { return folder.string() + ".stderr"; }
    // What the last run wrote to standard error.
    std::string Errors() const { return e2e::WholeFile(ErrorsFile()); }

    fs::path folder;
};

TEST_F(GameStartTest, RunsFramesInTheKitFolderAndEndsCleanly) {
    CopyKit();
    ASSERT_TRUE(fs::exists(folder / "fl.ini"));
    ASSERT_TRUE(fs::exists(folder / "video.cfg"));
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "40", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 40 * 10) << "frames are paced to at least 10 ms";
}

TEST_F(GameStartTest, TheKitStartsTheFirstChapterWithNoMissingFile) {
    CopyKit();
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "60", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
    const std::string log = e2e::WholeFile(folder / "morv.log");
    EXPECT_NE(log.find("GameInit"), std::string::npos) << "the start-up events ran:\n" << log;
    EXPECT_NE(log.find("chapter started -> 1"), std::string::npos) << log;
    for (const char* missing : {"cannot be opened", "Unable to open", "does not exist", "Can not open", "ART Open FAILED",
                                "File does not exist", "not found"})
        EXPECT_EQ(log.find(missing), std::string::npos) << missing << "\n" << log;
}

TEST_F(GameStartTest, AHeadlessRunLeavesPicturesOfThePresentedFrames) {
    CopyKit();
    const fs::path shots = folder / "shots";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "40", 1);
    setenv("BRACKWOOD_SAVE_FRAMES", shots.c_str(), 1);
    setenv("BRACKWOOD_SAVE_EVERY", "20", 1);
    const int code = Run({BRACKWOOD_PROGRAM});
    unsetenv("BRACKWOOD_SAVE_FRAMES");
    unsetenv("BRACKWOOD_SAVE_EVERY");
    EXPECT_EQ(code, 0);
    for (const char* name : {"frame-00020.bmp", "frame-00040.bmp"}) {
        const fs::path picture = shots / name;
        ASSERT_TRUE(fs::exists(picture)) << name;
        EXPECT_EQ(fs::file_size(picture), 54u + 800u * 600u * 4u) << name;
    }
    EXPECT_FALSE(fs::exists(shots / "frame-00010.bmp"));
}

TEST_F(GameStartTest, ANumberInTheEnvironmentThatIsNotOnlyDigitsIsIgnoredAndNamed) {
    CopyKit();
    const fs::path shots = folder / "shots";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "40", 1);
    setenv("BRACKWOOD_SAVE_FRAMES", shots.c_str(), 1);
    setenv("BRACKWOOD_SAVE_EVERY", "20abc", 1);
    const int code = Run({BRACKWOOD_PROGRAM});
    unsetenv("BRACKWOOD_SAVE_FRAMES");
    unsetenv("BRACKWOOD_SAVE_EVERY");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(shots / "frame-00020.bmp")) << "the spacing of 50 stays";
    EXPECT_NE(Errors().find("BRACKWOOD_SAVE_EVERY=\"20abc\" is ignored"), std::string::npos) << Errors();
}

TEST_F(GameStartTest, AfterTheStartThePlayerSeesTheFirstLocationNotTheLoadingPage) {
    // The start waits a second, then the first chapter builds its spaces behind the loading
    // page and begins at the manor's first view, whose background fills the screen (the
    // characters standing in it cover a part); the kit's loading picture is a small one in the
    // top-left corner over black.
    CopyKit();
    const fs::path shots = folder / "shots";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "200", 1);
    setenv("BRACKWOOD_SAVE_FRAMES", shots.c_str(), 1);
    setenv("BRACKWOOD_SAVE_EVERY", "200", 1);
    const int code = Run({BRACKWOOD_PROGRAM}, 90000);
    unsetenv("BRACKWOOD_SAVE_FRAMES");
    unsetenv("BRACKWOOD_SAVE_EVERY");
    ASSERT_EQ(code, 0);
    const e2e::Picture shot = e2e::ReadBmp(shots / "frame-00200.bmp");
    const e2e::Picture loadingPicture = e2e::ReadBmp(folder / "DATA" / "GL" / "IMAGE" / "loading.bmp");
    const std::vector<uint32_t>& frame = shot.pixels;
    const std::vector<uint32_t>& loading = loadingPicture.pixels;
    const int w = shot.width, h = shot.height, lw = loadingPicture.width, lh = loadingPicture.height;
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    ASSERT_FALSE(loading.empty());
    ASSERT_LT(lw, w);
    int differing = 0;
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) differing += frame[size_t(y * w + x)] != loading[size_t(y * lw + x)];
    EXPECT_GT(differing, lw * lh / 20) << "the top-left corner still shows the loading picture";
    int covered = 0, samples = 0;
    for (int y = 0; y < h; y += 10)
        for (int x = 0; x < w; x += 10) {
            if (x < lw && y < lh) continue;
            ++samples;
            covered += frame[size_t(y * w + x)] != 0;
        }
    EXPECT_GT(covered, samples / 2) << "a location's picture covers the screen: " << covered << " of " << samples;
}

TEST_F(GameStartTest, TheUpKeyWalksTheLitPlayerFromTheFirstLocationIntoTheNextOnes) {
    // Played by input: the story starts in the manor's hall, the player stands lit by the first
    // view's lights; holding the Up key walks him down the hall, and the automatic camera follows
    // him into the views of the next rooms. A placeholder background carries its location's name
    // in the top-left corner. The key is held for a time, not a count of frames: he walks by the
    // time the frames take, and with the longer frames of the sanitizer builds a count of them
    // took him past the rooms whose cameras see him, to where only the first view's still does.
    CopyKit();
    const fs::path in = folder / "input", start = folder / "start.bmp", walked = folder / "walked.bmp";
    std::ofstream(in) << "wait 150\npicture " << start.string() << "\nkey down Up\nsleep 7000\npicture " << walked.string()
                      << "\nkey up Up\nclose\n";
    setenv("BRACKWOOD_INPUT", in.c_str(), 1);
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "3000", 1);
    const int code = Run({BRACKWOOD_PROGRAM}, 180000);
    unsetenv("BRACKWOOD_INPUT");
    ASSERT_EQ(code, 0);
    std::ifstream logFile(folder / "morv.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    for (const char* fault : {"Not recognized collide type", "No visibility camera", "'Body',1) Failed"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    const e2e::Picture firstPicture = e2e::ReadBmp(start), laterPicture = e2e::ReadBmp(walked);
    const std::vector<uint32_t>& first = firstPicture.pixels;
    const std::vector<uint32_t>& later = laterPicture.pixels;
    const int w = firstPicture.width, h = firstPicture.height;
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    ASSERT_EQ(laterPicture.width, 800);
    // Lit: grey boxes, much brighter than the dark placeholder background (and not its yellow name).
    int lit = 0;
    for (int y = 40; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = first[size_t(y * w + x)];
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            lit += r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20;
        }
    EXPECT_GT(lit, 5000) << "the player's figure is lit at the start";
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x) differing += first[size_t(y * w + x)] != later[size_t(y * w + x)];
    EXPECT_GT(differing, 20) << "the walk ends in another location, whose name the background shows";
}

TEST_F(GameStartTest, AMissingInstallationFileEndsWithTheCriticalError) {
    CopyKit();
    fs::remove(folder / "fl.ini");
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "5", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 1);
}

// Writes bytes over the data of an archive member (all but its first eight bytes), in place.
bool DamageMember(const fs::path& archive, const std::string& member) {
    std::fstream f(archive, std::ios::in | std::ios::out | std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 | uint32_t(uint8_t(d[at + 2])) << 16 |
               uint32_t(uint8_t(d[at + 3])) << 24;
    };
    if (d.size() < 32) return false;
    for (uint32_t i = 0, n = u32(12); i < n && 32 + 255 * size_t(i + 1) <= d.size(); ++i) {
        const size_t record = 32 + 255 * size_t(i);
        if (std::string(d.c_str() + record) != member) continue;
        const uint32_t offset = u32(record + 243), size = u32(record + 247);
        if (size < 16 || offset + size > d.size()) return false;
        f.clear();
        f.seekp(offset + 8);
        f << std::string(size - 8, '\xA5');
        return bool(f);
    }
    return false;
}

// A broken game folder cannot show the location the first chapter starts in: the game says
// once, on standard error (the critical-error box headless), which file, which member and
// what is wrong and where it looked, and ends with 1 instead of a black screen for ever.
TEST_F(GameStartTest, AFolderThatCannotShowTheFirstLocationEndsWithTheCriticalError) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> harm;
        const char* member;  // "" when the fault is the archive's own
        const char* fault;
    } cases[] = {
        {"no DATA folder", [](const fs::path& f) { fs::remove_all(f / "DATA"); }, "", "the file is missing"},
        {"archive cut to half",
         [](const fs::path& f) {
             const fs::path a = f / "DATA" / "01.at3";
             fs::resize_file(a, fs::file_size(a) / 2);
         },
         "Member: IMAGE/", "past the end of the file"},
        {"archive cut to 20 bytes", [](const fs::path& f) { fs::resize_file(f / "DATA" / "01.at3", 20); }, "",
         "shorter than an archive's header"},
        {"damaged first picture",
         [](const fs::path& f) { ASSERT_TRUE(DamageMember(f / "DATA" / "01.at3", "\\IMAGE\\a01s01c01.eki")); },
         "Member: IMAGE/a01s01c01.eki", "Header CRC Error"},
    };
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "200", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(folder, ec);
        CopyKit();
        // The archive is a link to the kit's: the harm goes to a copy of its own.
        const fs::path archive = folder / "DATA" / "01.at3";
        fs::remove(archive);
        fs::copy_file(fs::path(GAME_KIT_FOLDER) / "DATA" / "01.at3", archive);
        c.harm(folder);
        EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 1);
        const std::string said = Errors();
        const std::string where = fs::canonical(folder).string();
        for (const std::string& part :
             {std::string("Critical Error: Chapter 1 cannot start"), "File: " + where + "/DATA/01.at3",
              std::string(c.member), std::string(c.fault), "Folder searched: " + where + "\n"})
            EXPECT_NE(said.find(part), std::string::npos) << part << " in:\n" << said;
        EXPECT_EQ(said.find("Critical Error"), said.rfind("Critical Error")) << "told once:\n" << said;
        EXPECT_LT(fs::file_size(folder / "morv.log"), 64u * 1024);
    }
}

// The archive of a space other than the one the chapter starts in, missing or damaged: the game
// goes on in the first location without that space, and the log says once what is wrong with
// which file.
TEST_F(GameStartTest, ABrokenArchiveOfAnotherSpaceLeavesTheGameRunning) {
    struct Case {
        const char* name;
        const char* archive;
        bool remove;  // else cut to 20 bytes
        const char* fault;
    } cases[] = {
        {"missing", "08.at3", true, "(it is missing)"},
        {"cut to 20 bytes", "05.at3", false, "archive shorter than its header"},
    };
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "150", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(folder, ec);
        CopyKit();
        const fs::path archive = folder / "DATA" / c.archive;
        fs::remove(archive);
        if (!c.remove) {
            fs::copy_file(fs::path(GAME_KIT_FOLDER) / "DATA" / c.archive, archive);
            fs::resize_file(archive, 20);
        }
        EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
        EXPECT_EQ(Errors().find("Critical Error"), std::string::npos) << Errors();
        const std::string log = e2e::WholeFile(folder / "morv.log");
        EXPECT_NE(log.find("chapter started -> 1"), std::string::npos) << log;
        const std::string told = std::string(c.fault);
        const size_t at = log.find(fs::canonical(folder).string() + "/DATA/" + c.archive);
        ASSERT_NE(at, std::string::npos) << log;
        const size_t lineStart = log.rfind('\n', at) + 1, lineEnd = log.find('\n', at);
        EXPECT_NE(log.substr(lineStart, lineEnd - lineStart).find(told), std::string::npos) << log;
        EXPECT_EQ(log.find("cannot start"), std::string::npos) << log;
    }
}

// The testing aid's start space in an archive that cannot be opened is shown no more than the
// story's own start location would be: the critical error names the archive, and the game ends
// with 1 instead of running on in the first chapter's location.
TEST_F(GameStartTest, AStartSpaceOfTheTestingAidWhoseArchiveIsBrokenEndsWithTheCriticalError) {
    CopyKit();
    const fs::path archive = folder / "DATA" / "05.at3";
    fs::remove(archive);
    fs::copy_file(fs::path(GAME_KIT_FOLDER) / "DATA" / "05.at3", archive);
    fs::resize_file(archive, 20);
    setenv("BRACKWOOD_START_SPACE", "5", 1);
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "150", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 1);
    const std::string said = Errors();
    for (const std::string& part : {std::string("Critical Error: Chapter 1 cannot start"),
                                    "File: " + fs::canonical(folder).string() + "/DATA/05.at3",
                                    std::string("shorter than an archive's header")})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in:\n" << said;
    EXPECT_EQ(said.find("Critical Error"), said.rfind("Critical Error")) << "told once:\n" << said;
}

// A missing or damaged file the game goes on without is one line of the log, however often the
// game loads it (the loading page's picture is made again at every load).
TEST_F(GameStartTest, AMissingOrDamagedFileTheGameGoesOnWithoutIsOneLineOfTheLog) {
    struct Case {
        const char* name;
        const char* file;   // in the folder
        const char* bytes;  // written in its place; nullptr: removed
        const char* fault;  // on the line that names it
    } cases[] = {
        {"missing loading picture", "DATA/GL/IMAGE/loading.bmp", nullptr, "missing"},
        {"damaged loading picture", "DATA/GL/IMAGE/loading.bmp", "BM not a picture at all", "Load FAILED"},
        {"missing model", "DATA/Models/player.a3m", nullptr, "Unable to open model file"},
    };
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "120", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(folder, ec);
        CopyKit();
        const fs::path file = folder / c.file;
        ASSERT_TRUE(fs::remove(file));
        if (c.bytes) std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
        const std::string log = e2e::WholeFile(folder / "morv.log");
        const std::string name = fs::path(c.file).filename().string();
        std::vector<std::string> naming;
        for (size_t at = 0, end; at < log.size(); at = end + 1) {
            end = std::min(log.find('\n', at), log.size());
            const std::string line = log.substr(at, end - at);
            if (line.find(name) != std::string::npos) naming.push_back(line);
        }
        EXPECT_EQ(naming.size(), 1u) << log;
        if (!naming.empty()) {
            EXPECT_NE(naming[0].find(c.fault), std::string::npos) << naming[0];
        }
    }
}

TEST_F(GameStartTest, AFolderThatIsNotAGameFolderIsLeftAsItWas) {
    std::ofstream(folder / "notes.txt") << "not a game\n";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "5", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 1);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind("Brackwood", 0) != 0)  // the lock lives here too
            left.push_back(fs::relative(entry.path(), folder).string());
    EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
    const std::string said = Errors();
    EXPECT_NE(said.find("Cannot find file fl.ini"), std::string::npos) << said;
    EXPECT_NE(said.find("Folder searched: " + fs::canonical(folder).string()), std::string::npos) << said;
}

TEST_F(GameStartTest, TemporaryFilesThatAStoppedSaveLeftAreRemovedAtTheStart) {
    CopyKit();
    fs::create_directories(folder / "DATA" / "SAVE");
    const fs::path left[] = {folder / "DATA" / "SAVE" / "vsv1A2B.tmp", folder / "DATA" / "SAVE" / "vsvF.tmp",
                             folder / "pre0C3D.tmp"};
    const fs::path kept[] = {folder / "DATA" / "SAVE" / "vsvnote.tmp", folder / "DATA" / "SAVE" / "other12.tmp",
                             folder / "pre0C3D.txt"};
    for (const fs::path& p : left) std::ofstream(p) << "half a save";
    for (const fs::path& p : kept) std::ofstream(p) << "not ours";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "3", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
    for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(GameStartTest, ClosingInTheFirstFramesKeepsThePreviousSave) {
    CopyKit();
    fs::create_directories(folder / "DATA" / "SAVE");
    const fs::path save = folder / "DATA" / "SAVE" / "endstart.vsv";
    std::ofstream(save) << "the previous save";
    setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "1", 1);
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
    const std::string log = e2e::WholeFile(folder / "morv.log");
    EXPECT_EQ(log.find("poB == NULL"), std::string::npos) << log;
    EXPECT_NE(log.find("The exit save is skipped"), std::string::npos) << log;
    EXPECT_EQ(e2e::WholeFile(save), "the previous save");
}

TEST_F(GameStartTest, ASecondCopyEndsAtOnceWithZero) {
    // Without "fl.ini" a copy that went on would end with the critical error (1).
    CopyKit();
    fs::remove(folder / "fl.ini");
    ASSERT_TRUE(AcquireInstanceLock("Brackwood 1.0"));
    const std::string runningLog = "the running copy's log\n";
    std::ofstream(folder / "morv.log") << runningLog;
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 0);
    std::ifstream after(folder / "morv.log");
    const std::string kept((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, runningLog) << "the second copy left the running copy's log alone";
    ReleaseInstanceLock();
    EXPECT_EQ(Run({BRACKWOOD_PROGRAM}), 1) << "with the lock free it starts (and fails)";
}

}  // namespace

namespace {

// The game program copied with its libraries into a folder of its own, beside a stand-in
// configuration program that leaves a mark in the folder it runs in.
class ConfigurationStartTest : public GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        const fs::path built = fs::path(BRACKWOOD_PROGRAM).parent_path();
        programFolder = folder / "program";
        fs::create_directories(programFolder);
        // Linked, not copied: the sanitizer builds' libraries are large.
        auto place = [](const fs::path& from, const fs::path& to) {
            std::error_code ec;
            fs::create_hard_link(from, to, ec);
            if (ec) fs::copy_file(from, to);
        };
        place(BRACKWOOD_PROGRAM, programFolder / "Brackwood");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().extension() == ".so") place(entry.path(), programFolder / entry.path().filename());
        CopyKit();
        setenv("BRACKWOOD_QUIT_AFTER_FRAMES", "3", 1);
    }
    void WriteConfigurationProgram() {
        const fs::path script = programFolder / "config";
        std::ofstream(script) << "#!/bin/sh\necho ran > config-ran\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    bool ConfigurationRan() const { return fs::exists(folder / "config-ran"); }
    std::string Program() const { return (programFolder / "Brackwood").string(); }

    fs::path programFolder;
};

TEST_F(ConfigurationStartTest, RunsBeforeTheGameWhenTheSettingsAreMissing) {
    WriteConfigurationProgram();
    fs::remove(folder / "video.cfg");
    EXPECT_EQ(Run({Program()}), 0);
    EXPECT_TRUE(ConfigurationRan());
}

TEST_F(ConfigurationStartTest, RunsWhenTheCommandLineStartsWithC) {
    WriteConfigurationProgram();
    EXPECT_EQ(Run({Program(), "config"}), 0);
    EXPECT_TRUE(ConfigurationRan());
}

TEST_F(ConfigurationStartTest, IsNotRunWithSettingsAndAnotherCommandLine) {
    WriteConfigurationProgram();
    EXPECT_EQ(Run({Program(), "Config"}), 0);
    EXPECT_FALSE(ConfigurationRan());
}

TEST_F(ConfigurationStartTest, AMissingConfigurationProgramDoesNotStopTheGame) {
    fs::remove(folder / "video.cfg");
    EXPECT_EQ(Run({Program()}), 0);
    EXPECT_FALSE(ConfigurationRan());
}

TEST_F(ConfigurationStartTest, AProgramOfThatNameInTheGameFolderIsNotRun) {
    // Only the one beside the game program counts, never one in the current folder.
    const fs::path planted = folder / "config";
    std::ofstream(planted) << "#!/bin/sh\necho ran > config-ran\n";
    fs::permissions(planted, fs::perms::owner_all);
    fs::remove(folder / "video.cfg");
    EXPECT_EQ(Run({Program()}), 0);
    EXPECT_FALSE(ConfigurationRan());
}

}  // namespace
