/*
 * Drives a separate game process through files: each input is a line appended to a text file, and
 * each picture comes back as a BMP that is polled for, read and deleted. Lines sent are not waited
 * for, so a test is in step with the game only where it collects a picture or waits for the exit.
 * Start has to come before a look, since without a running child a picture that is not there yet
 * counts as empty. The child's id, its exit code and the mark of an unanswered picture are shared
 * by the waits, which stretch their time limits by the build's slowdown.
 */
#include "e2e/player.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

extern char** environ;

namespace e2e {

void CopyGameFolder(const fs::path& from, const fs::path& to) {
    // A hard link shares its content with the source, so a write through it would change the
    // folder copied from. Files with these endings are therefore real copies whatever their size.
    static const char* const kWritten[] = {".ini", ".cfg", ".txt", ".log", ".vsv"};
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        bool written = false;
        for (const char* w : kWritten) written = written || ext == w;
        std::error_code ec;
        // A file of 65536 bytes is linked, one of 65535 copied. When the link fails, as it does
        // across file systems, ec is set and the next line copies the file instead.
        if (!written && entry.file_size() >= 64 * 1024) fs::create_hard_link(entry.path(), target, ec);
        if (written || entry.file_size() < 64 * 1024 || ec) fs::copy_file(entry.path(), target);
    }
}

std::string WholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Picture ReadBmp(const fs::path& file) {
    // Read in one go, and the pixels through a plain pointer: a test reads a picture for every
    // look, and in the sanitizer builds a byte-by-byte read took a large part of a second, while
    // a short film or a moment of the game went on.
    Picture p;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return p;
    const std::streamoff size = in.tellg();
    // The two BMP headers take 14 + 40 bytes, so past this check every fixed offset read below
    // lies inside the buffer.
    if (size < 54) return p;
    std::vector<uint8_t> bytesRead(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytesRead.data()), std::streamsize(size))) return p;
    const uint8_t* d = bytesRead.data();
    auto u32 = [&](size_t at) {
        return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
    };
    if (d[0] != 'B' || d[1] != 'M') return p;
    // A negative height marks a picture stored top row first; a positive one is stored bottom row
    // first.
    const int w = int(u32(18)), h = int(int32_t(u32(22))), bytes = (d[28] | d[29] << 8) / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, and (15 + 3) / 4 * 4
    // gives 16.
    const size_t offset = u32(10), row = (size_t(w) * size_t(bytes) + 3) / 4 * 4;
    const int rows = h < 0 ? -h : h;
    if (w <= 0 || rows == 0 || (bytes != 3 && bytes != 4) || bytesRead.size() < offset + row * size_t(rows)) return p;
    p.pixels.resize(size_t(w) * size_t(rows));
    uint32_t* out = p.pixels.data();
    for (int y = 0; y < rows; ++y) {
        const uint8_t* from = d + offset + row * size_t(h < 0 ? y : rows - 1 - y);
        // The bytes lie blue, green, red, which gives 0xRRGGBB; the fourth byte of a 32-bit pixel
        // is skipped.
        for (int x = 0; x < w; ++x, from += bytes) *out++ = uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16;
    }
    p.width = w, p.height = rows;
    return p;
}

int Differing(const Picture& a, const Picture& b, int left, int top, int right, int bottom, int tolerance) {
    // Two empty pictures also give -1, not 0, so a missing picture never counts as an equal one.
    if (a.width != b.width || a.height != b.height || a.Empty()) return -1;
    auto unlike = [tolerance](uint32_t p, uint32_t q) {
        // Each colour is compared by itself and the bound is strict: with a tolerance of 48, a
        // step of 48 is still alike and 49 is not.
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > tolerance) return true;
        return false;
    };
    int n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, a.height); ++y)
        for (int x = std::max(0, left); x < std::min(right, a.width); ++x) n += unlike(a.At(x, y), b.At(x, y));
    return n;
}

int Slowdown() {
#if defined(BW_TSAN)
    return 5;
#elif defined(BW_ASAN)
    return 2;
#else
    return 1;
#endif
}

namespace {
// Each player of a test has an input file of its own.
fs::path InputFile(const fs::path& folder) {
    // Counts over the whole test process, so two players in one folder never share an input file.
    static int players = 0;
    return folder / ("input-" + std::to_string(++players) + ".txt");
}
}  // namespace

// The input path is built from the member folder, which must stay declared before input so that it
// is set first.
Player::Player(fs::path where) : folder(std::move(where)), input(InputFile(folder)) {
    fs::create_directories(folder / "runtime");
    std::ofstream(input).close();
}

Player::~Player() {
    // Running also collects a child that has already ended, so the kill reaches only one still to
    // be waited for.
    if (Running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
            const fs::path& folder, bool quiet) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& [name, value] : environment)
            replaced = replaced || std::strncmp(*e, (name + "=").c_str(), name.size() + 1) == 0;
        if (!replaced) env.push_back(*e);
    }
    for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
    std::vector<std::string> arguments = argv;
    std::vector<char*> args, envp;
    // These pointers lead into the strings of arguments and env, so neither vector may change from
    // here until the spawn is done.
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t child) {
    // An id of -1 or 0 must not reach kill, where it means every process that may be signalled, or
    // this process's own group.
    if (child <= 0) return;
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
}

void KitFolderTest::SetUp() {
    std::random_device rd;
    folder = fs::temp_directory_path() / ("bw-play-" + std::to_string(rd()) + std::to_string(rd()));
    CopyGameFolder(GAME_KIT_FOLDER, folder);
}

void KitFolderTest::TearDown() {
    // With an error code the removal does not throw, so a leftover file does not fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

bool Player::Start(const std::vector<std::pair<std::string, std::string>>& environment,
                   const std::vector<std::string>& arguments) {
    std::vector<std::pair<std::string, std::string>> set = {
        {"SDL_VIDEODRIVER", "dummy"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
        {"BRACKWOOD_INPUT", input.string()},
    };
    // The caller's values win over these.
    for (const auto& given : environment) {
        bool replaced = false;
        for (auto& value : set)
            if (value.first == given.first) value.second = given.second, replaced = true;
        if (!replaced) set.push_back(given);
    }
    std::vector<std::string> argv = {BRACKWOOD_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = Spawn(argv, set, folder);
    return pid_ > 0;
}

// The file is opened and closed for each line, so the line is written out when this returns, and
// lines keep the order of the calls.
void Player::Send(const std::string& line) { std::ofstream(input, std::ios::app) << line << "\n"; }

void Player::Press(const std::string& key, int frames) {
    Send("key down " + key);
    // The wait is a line for the game, not a pause here: the call returns before the key is let
    // go.
    Wait(frames);
    Send("key up " + key);
}

void Player::Hold(const std::string& key, int milliseconds) {
    Send("key down " + key);
    Send("sleep " + std::to_string(milliseconds));
    Send("key up " + key);
}

void Player::Click(int x, int y, const std::string& button, int frames) {
    Send("move " + std::to_string(x) + " " + std::to_string(y));
    Wait(1);
    Send("button down " + button);
    Wait(frames);
    Send("button up " + button);
}

fs::path Player::Ask() {
    // The number goes up with each request, so this player's Collect cannot take an earlier
    // picture for the one it waits for.
    const fs::path file = folder / ("look-" + std::to_string(++pictures_) + ".bmp");
    Send("picture " + file.string());
    return file;
}

Picture Player::Look(int afterFrames, int timeoutMs) {
    Wait(afterFrames);
    return Collect(Ask(), timeoutMs);
}

void Player::EveryFrame(int frames, const std::function<void(const Picture&)>& seen) {
    // At most this many pictures are outstanding: for 20 frames, 8 are asked for at first and then
    // one more after each picture seen.
    constexpr size_t kAhead = 8;
    std::deque<fs::path> asked;
    int next = 0;
    for (; next < frames && asked.size() < kAhead; ++next) asked.push_back(Ask());
    bool going = true;
    while (!asked.empty()) {
        const Picture p = Collect(asked.front(), 60000);
        asked.pop_front();
        going = going && !p.Empty();
        if (!going) continue;  // the pictures still asked for are collected all the same
        seen(p);
        if (next < frames) asked.push_back(Ask()), ++next;
    }
}

Picture Player::LookThen(const std::vector<std::string>& lines, int timeoutMs) {
    const fs::path file = Ask();
    for (const std::string& line : lines) Send(line);
    return Collect(file, timeoutMs);
}

Picture Player::Collect(const fs::path& file, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs * Slowdown());
    while (!fs::exists(file)) {
        if (unanswered_ || !Running()) return Picture{};
        if (std::chrono::steady_clock::now() > end) {
            // Stays set for this player's life; pictures already written are still read, as the
            // file is looked for first.
            unanswered_ = true;
            return Picture{};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Picture p = ReadBmp(file);
    std::error_code ec;
    fs::remove(file, ec);
    return p;
}

Picture Player::LookUntil(const std::function<bool(const Picture&)>& wanted, int frames, int step) {
    // Once the test has failed, what follows only adds to its report: a wait that would run out
    // its whole bound (minutes on the slower builds) is cut short.
    if (::testing::Test::HasFailure()) frames = std::min(frames, 60);
    Picture last;
    // Counts frames asked for, not pictures: 300 frames in steps of 5 give at most 60 looks.
    for (int seen = 0; seen < frames; seen += step) {
        Picture p = Look(step);
        if (p.Empty()) return last;
        last = std::move(p);
        if (wanted(last)) break;
    }
    return last;
}

bool Player::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    if (r == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A child can be waited for only once, so the id is dropped here and later calls rely on the
    // stored exit code.
    pid_ = -1;
    return false;
}

int Player::WaitForExit(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs * Slowdown());
    while (Running()) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitCode_;
}

int Player::Close(int timeoutMs) {
    // The line queues behind all input sent before it.
    Send("close");
    return WaitForExit(timeoutMs);
}

}  // namespace e2e
