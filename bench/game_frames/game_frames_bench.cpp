// The game in the generated game folder, on one drawing thread, headless: the load of chapter 1
// (its spaces built while the loading page is drawn every tenth step), beside its 0.1 s target,
// and a steady frame of the first location with the figure walking (the Up key held through the
// platform's input) and the folder's effects on, beside its 4 ms target. Every run is a fresh
// game in a child process; the times are the processor time of the game's thread (the machine
// the benchmarks run on is shared).
//
// Figures from the shared build machine (load average 30 to 45, so the processor times vary
// by a third from run to run). Before the changes: the load 0.38 s of wall time, about 0.30 s of
// processor time, 2.08 G instructions (276 redraws of the loading page took 80% of them); the
// walking frame 6.7 ms of wall time, 29 M instructions (the picture of the location entered
// again and again decoded and converted every frame). After them: the load about 0.20 s, 0.67 G
// instructions; the walking frame about 5.5 ms, 11.5 M instructions (instructions counted under
// callgrind; the machine's processor counters are not available to the benchmark). Then, with
// copies and presents of only what changed, path look-ups that start from a folder found
// before and range bindings that walk the locations of the range: the load 0.40 G instructions
// (the loading page's 276 redraws 81 M of them, the 5,400 sound-file look-ups 67 M), about
// 0.15 s of processor time; the walking frame unchanged, about 6 ms (the first location's
// background is drawn again every frame as the view changes). With the manor's camera areas at
// places of their own (they had shared one stand-in place, and the view changed nearly every
// frame) and the figure at the story's scale, on an idle machine: the load about 0.15 s, the
// walking frame 2.9 ms (its tenth slowest 4.3 ms). Then, with the sound files' host paths
// looked up in the folder found before (an opened folder's place read from its descriptor),
// collision cells made a block at a time and hashed once, the allocator's small blocks
// zero-filled in line, and a conversion made again unchanged into an untouched surface left
// alone (the loading page's 37 full redraws as locations are added then copy and present
// nothing new): the load 0.28 G instructions, 0.39 G before (the page's 276 redraws 41 M of
// them, 81 M before, 19 M of which the two measures of the depth tables; the 5,162 sound
// look-ups 53 M, 101 M before; the collider inserts 37 M, 55 M before); side by side on the
// shared machine (load average 5 to 13) about 0.11 to 0.12 s of processor time against 0.14 to
// 0.18 s before, still above the 0.1 s target; the walking frame about 2.7 ms. Then, with
// conversions known by their picture's content generation (no copy or compare of the source),
// the loading page's picture kept decoded while it is hidden between spaces, objects, sounds,
// colliders and location ranges found without walking their lists, a space built with its
// folders' listings trusted (the sound formats tried and missing cost no system call), and a
// collision cell's first object kept in the cell: the load 0.21 G instructions, 0.28 G before
// (the collider inserts 25 M, 42 M before; the 1,292 sounds added 42 M, 53 M before; object
// look-ups 4 M, 19 M before; accessibilities' locations 6 M, 18 M before), and about
// 3,900 folder stats, 1,300 folder opens and 100,000 allocations fewer (the load spends about a
// third of its processor time in the kernel, page faults and system calls, which callgrind does
// not count); side by side on the shared machine (load average 6) about 0.077 to 0.089 s of
// processor time against 0.120 to 0.126 s before, under the 0.1 s target; the walking frame
// about 3.2 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/scratch_folder.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/storyApi/asaBase.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "kit.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

constexpr double kLoadTargetS = 0.1;
constexpr double kFrameTargetS = 0.004;
constexpr int kSettleFrames = 60;   // from the load to the first location shown
constexpr int kWalkFrames = 30;     // the figure starts walking before the frames are measured
constexpr int kSteadyFrames = 200;  // measured frames

// The game folder, written once per run of the benchmark.
const std::filesystem::path& Kit() {
  static const std::filesystem::path folder = [] {
    bench::EnterScratchFolder("game_frames_bench");
    const std::filesystem::path kit = std::filesystem::current_path() / "kit";
    std::string error;
    if (!kit::WriteFolder(kit, kit::Generate(kit::AllSpaces()), true, &error)) {
      std::fprintf(stderr, "the game folder: %s\n", error.c_str());
      std::abort();
    }
    return kit;
  }();
  return folder;
}

// The processor time of the calling thread: what the frame costs one core, whatever else the
// machine runs at the time (sleeps cost nothing).
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

thread_local double gLastWake = 0;
void StampedSleep(DWORD ms) {
  usleep(ms * 1000);
  gLastWake = ThreadSeconds();
}

// The game started in the kit folder, as the program starts it (without its instance lock and
// configuration program).
void StartGame() {
  if (chdir(Kit().c_str()) != 0) std::_Exit(3);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BW_D3D_THREADS", "1", 1);
  platform::testing::SetSleep(StampedSleep);
  EngineInitTimer();
  EngineSetApplication(CreateApplication());
  if (!ekdxDisplay::Register() || !EngineCreateWindow(nullptr, nullptr, SW_SHOWDEFAULT)) std::_Exit(4);
}

// One pass of the main loop: the waiting messages, then a frame; the frame's processor time, and
// the part of it since the last sleep in it ended (the whole frame when it slept not).
struct FrameTimes {
  double busy = 0, sinceSleep = 0;
};
FrameTimes TimedFrame() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    gEngineLoop.mainDispatch = 1;
    DispatchMessageA(&msg);
    gEngineLoop.mainDispatch = 0;
  }
  const double t0 = ThreadSeconds();
  gLastWake = t0;
  EngineFrame();
  const double t1 = ThreadSeconds();
  return {t1 - t0, t1 - gLastWake};
}

double Frame() { return TimedFrame().busy; }

// Runs `measure` in a fresh child process; the times it wrote back.
template <class F>
std::vector<double> InChild(F measure) {
  Kit();
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::vector<double> times = measure();
    const size_t bytes = times.size() * sizeof(double);
    if (write(fds[1], times.data(), bytes) != ssize_t(bytes)) std::_Exit(5);
    std::fflush(nullptr);
    std::_Exit(0);
  }
  close(fds[1]);
  std::vector<double> times;
  double t;
  while (read(fds[0], &t, sizeof t) == ssize_t(sizeof t)) times.push_back(t);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || times.empty()) {
    std::fprintf(stderr, "the game's run failed (status %d)\n", status);
    std::abort();
  }
  return times;
}

// Frames until the one that loads the chapter (it draws the loading page); the time of the load
// and the page's redraws. The frame first waits a second on the title (frames of the global
// space run inside it), then loads the chapter without pausing: the load is the time from the
// end of the frame's last sleep.
std::vector<double> LoadFrame() {
  StartGame();
  for (int f = 0; f < 20; ++f) {
    const int before = asaBase::Loading().redraws;
    const FrameTimes t = TimedFrame();
    if (asaBase::Loading().redraws != before) return {t.sinceSleep, double(asaBase::Loading().redraws - before), t.busy};
  }
  return {};
}

std::vector<double> WalkingFrames() {
  StartGame();
  for (int f = 0; f < kSettleFrames; ++f) Frame();
  platform::testing::PushKey(VK_UP, true);
  for (int f = 0; f < kWalkFrames; ++f) Frame();
  std::vector<double> times;
  for (int f = 0; f < kSteadyFrames; ++f) times.push_back(Frame());
  return times;
}

void Report(benchmark::State& state, double seconds, double target) {
  state.counters["ms"] = seconds * 1e3;
  state.counters["target_ms"] = target * 1e3;
  state.counters["x_target"] = seconds / target;
}

void ChapterLoad(benchmark::State& state) {
  double best = 1e300, bestFrame = 1e300, redraws = 0;
  for (auto _ : state) {
    const std::vector<double> r = InChild(LoadFrame);
    state.SetIterationTime(r[0]);
    best = std::min(best, r[0]);
    bestFrame = std::min(bestFrame, r[2]);
    redraws = r[1];
  }
  Report(state, best, kLoadTargetS);
  state.counters["page_redraws"] = redraws;
  state.counters["frame_busy_ms"] = bestFrame * 1e3;
  state.SetLabel("best of the runs; target 0.1 s");
}

void WalkingFrame(benchmark::State& state) {
  std::vector<double> all;
  for (auto _ : state) {
    std::vector<double> times = InChild(WalkingFrames);
    std::sort(times.begin(), times.end());
    state.SetIterationTime(times[times.size() / 2]);
    all.insert(all.end(), times.begin(), times.end());
  }
  std::sort(all.begin(), all.end());
  Report(state, all[all.size() / 2], kFrameTargetS);
  state.counters["p90_ms"] = all[all.size() * 9 / 10] * 1e3;
  state.SetLabel("median frame; target 4 ms");
}

}  // namespace

BENCHMARK(ChapterLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WalkingFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
