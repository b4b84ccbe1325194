// Playing the real game program in end-to-end tests: a light copy of the generated game folder,
// the program started headless in it with the input channel (BRACKWOOD_INPUT), input sent as a
// person gives it (keys, pointer, buttons, window events), and what the window shows read back
// from pictures of the presented frames.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Copies a game folder for one test: pictures, sounds, archives and libraries are only read, so
// they are linked rather than copied; settings and every small file are real copies.
void CopyGameFolder(const fs::path& from, const fs::path& to);

// A picture as a person sees it: width x height pixels 0xRRGGBB, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool Empty() const { return pixels.empty(); }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// An uncompressed 24- or 32-bit BMP; empty when the file is not one.
Picture ReadBmp(const fs::path& file);
// A file's whole content; empty when it cannot be read.
std::string WholeFile(const fs::path& file);
// How many pixels of the rectangle [left, right) x [top, bottom) differ between two pictures of
// one size (-1 when the sizes differ): in any way, or with a tolerance, by more than it in one of
// their colours.
int Differing(const Picture& a, const Picture& b, int left, int top, int right, int bottom, int tolerance = 0);

// The sanitizer builds run the game several times slower: every wait is stretched by this.
int Slowdown();

// The sanitizer builds play the shorter play tests only: a walk of minutes there repeats the
// same code and threads (frames, sound, loading, saves) that the shorter ones check, at a cost
// the whole test run's time cannot hold. The optimised build plays every walk.
#define E2E_LONG_WALK()                                                                      \
    do {                                                                                      \
        if (::e2e::Slowdown() > 1) GTEST_SKIP() << "a long walk, played in the optimised build"; \
    } while (0)

// Starts a program (argv[0] a host path) with this process's environment and the values (name,
// value) set over it, in the folder (the current one when empty), its output to nowhere when
// quiet; open pipes stay open in it. The child's id, or -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
            const fs::path& folder = {}, bool quiet = false);
// Asks a child to end (SIGTERM) and waits for it.
void Stop(pid_t child);

// A fresh copy of the generated game folder for each test, removed after it.
class KitFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path folder;
};

class Player {
public:
    // Plays in the game folder; the input file and the runtime folder (of the single-copy
    // lock) live in it too.
    explicit Player(fs::path folder);
    // Ends a program that still runs (a failed test).
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Starts the program with the dummy drivers, the input channel and these environment
    // values (name, value); false when it cannot be started.
    bool Start(const std::vector<std::pair<std::string, std::string>>& environment = {},
               const std::vector<std::string>& arguments = {});
    // One line of the input channel.
    void Send(const std::string& line);
    void Wait(int frames) { Send("wait " + std::to_string(frames)); }
    // A key held for that many frames, then let go.
    void Press(const std::string& key, int frames = 3);
    // A key held for that many milliseconds, then let go: the figure walks and turns by the
    // time the frames take, not by their count.
    void Hold(const std::string& key, int milliseconds);
    // The pointer moved to (x, y) and the button clicked there, held for that many frames.
    void Click(int x, int y, const std::string& button = "left", int frames = 3);
    // After that many more frames, the next frame as the window shows it; empty when it does
    // not come within a minute (the program ended or stopped presenting frames). Once a picture
    // did not come in time from a running program, every later look is empty at once: a hung
    // program ends its test's waits in a minute, not at the test's time limit.
    Picture Look(int afterFrames = 10, int timeoutMs = 60000);
    // The next frame's picture, with these input lines sent right after asking for it: they run
    // as soon as that frame is presented, not only once the test has read the picture (a short
    // film, or a moment of the game, may be over by then).
    Picture LookThen(const std::vector<std::string>& lines, int timeoutMs = 60000);
    // A picture every `step` frames until one shows what `wanted` asks, for at most `frames`
    // frames: that picture, or the last one seen (empty when none came). Waiting on what the
    // window shows, not on a count of frames, holds however fast the frames come. After a
    // failure of the test the wait is at most 60 frames.
    Picture LookUntil(const std::function<bool(const Picture&)>& wanted, int frames = 300, int step = 5);
    // The pictures of the next `frames` presented frames one after the other, each handed to
    // `seen` as it comes: a few are asked for ahead, so that every frame answers the next one
    // as long as the test reads them as fast as the frames come. Ends early at an empty one.
    void EveryFrame(int frames, const std::function<void(const Picture&)>& seen);
    // Closes the window and waits for the end: the exit code, -1 when it did not end in time.
    int Close(int timeoutMs = 60000);
    // Waits for the end without closing: the exit code, -1 when it did not end in time.
    int WaitForExit(int timeoutMs);
    bool Running();

    const fs::path folder;
    const fs::path input;

private:
    // Asks for the next presented frame's picture; Collect reads it once it is written.
    fs::path Ask();
    Picture Collect(const fs::path& file, int timeoutMs);

    pid_t pid_ = -1;
    int exitCode_ = -1;
    int pictures_ = 0;
    bool unanswered_ = false;
};

}  // namespace e2e
