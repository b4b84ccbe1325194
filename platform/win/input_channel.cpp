#include "platform/win/input_channel.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <sstream>

#include "platform/common/bmp_file.h"
#include "platform/kernel/time.h"
#include "platform/win/window_internal.h"

namespace platform {
namespace {

struct Channel {
  std::mutex lock;
  bool configured = false;
  std::string path;
  int fd = -1;
  bool openReported = false;
  std::string partial;            // the start of a line whose end has not arrived
  std::deque<std::string> lines;  // whole lines not run yet
  unsigned lineNumber = 0;
  uint64_t presented = 0;
  uint64_t waitUntilFrame = 0;
  // A sleep counts the time between pumps, each gap up to kLongestWorldStepMs, and while frames
  // come, all the gaps between two frames together up to it too: as long as the world the
  // program shows moves on, no more, however often a slow frame pumps.
  DWORD sleepLeft = 0;
  DWORD lastPump = 0;
  bool pumped = false;
  DWORD countedSinceFrame = 0;
  bool framePresented = false;  // since this file was taken up
  std::vector<std::string> pictures;  // files for the next presented frame
  // Pumps since the last presented frame, and when that frame came.
  uint64_t pumpsSinceFrame = 0;
  DWORD frameAt = 0;
  bool frameTimed = false;
};

// A program that polls the keys in a loop of its own, presenting no frame (a voice line's start
// waits so for Escape to be let go), would hold a `wait` for ever: after a second of such
// polling, this many pumps without a frame, the wait ends.
constexpr uint64_t kPollsOfAStall = 10000;
constexpr DWORD kStallMs = 1000;

Channel& C() {
  static Channel c;
  return c;
}

void Close(Channel& c) {
  if (c.fd >= 0) ::close(c.fd);
  c.fd = -1;
}

void Report(const Channel& c, const std::string& line, const char* fault) {
  std::fprintf(stderr, "BRACKWOOD_INPUT %s, line %u \"%s\": %s\n", c.path.c_str(), c.lineNumber, line.c_str(),
               fault);
}

// Everything after the first `words` words of the line, without the spaces before it.
std::string Rest(const std::string& line, int words) {
  size_t at = 0;
  for (int i = 0; i < words; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = at == std::string::npos ? at : line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? "" : line.substr(at);
}

int ButtonIndex(const std::string& name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "middle") return 2;
  return -1;
}

// Runs one line. True when it pushed an event, which the pump then translates before the next
// line runs, as events that came one after the other.
bool Run(Channel& c, const std::string& line) {
  std::istringstream in(line);
  std::string word, what;
  in >> word;
  if (word.empty() || word[0] == '#') return false;
  HWND target = win_internal::InputTarget();
  auto needWindow = [&]() {
    if (!target) Report(c, line, "there is no window yet");
    return target != nullptr;
  };
  if (word == "key") {
    in >> what;
    const std::string name = Rest(line, 2);
    if ((what != "down" && what != "up") || name.empty()) {
      Report(c, line, "expected key down NAME or key up NAME");
      return false;
    }
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN || !win_internal::PushHostKey(code, what == "down")) {
      Report(c, line, "no such key");
      return false;
    }
    return true;
  }
  if (word == "move") {
    int x = 0, y = 0;
    if (!(in >> x >> y)) {
      Report(c, line, "expected move X Y");
      return false;
    }
    return needWindow() && win_internal::PushMotion(target, x, y);
  }
  if (word == "button") {
    std::string name;
    in >> what >> name;
    const int index = ButtonIndex(name);
    if ((what != "down" && what != "up") || index < 0) {
      Report(c, line, "expected button down|up left|right|middle");
      return false;
    }
    if (!needWindow()) return false;
    const POINT at = win_internal::CursorClientPoint(target);
    return win_internal::PushButton(target, index, what == "down", at.x, at.y);
  }
  if (word == "focus") {
    in >> what;
    if (what != "lost" && what != "gained") {
      Report(c, line, "expected focus lost or focus gained");
      return false;
    }
    return needWindow() &&
           win_internal::PushWindowEvent(target, what == "gained" ? win_internal::WindowEvent::FocusGained
                                                                  : win_internal::WindowEvent::FocusLost);
  }
  if (word == "close") return needWindow() && win_internal::PushWindowEvent(target, win_internal::WindowEvent::Close);
  if (word == "wait" || word == "sleep") {
    long n = -1;
    if (!(in >> n) || n < 0) {
      Report(c, line, word == "wait" ? "expected wait FRAMES" : "expected sleep MILLISECONDS");
      return false;
    }
    if (word == "wait") {
      c.waitUntilFrame = c.presented + static_cast<uint64_t>(n);
    } else {
      c.sleepLeft = static_cast<DWORD>(n);
    }
    return false;
  }
  if (word == "picture") {
    const std::string file = Rest(line, 1);
    if (file.empty()) {
      Report(c, line, "expected picture FILE");
      return false;
    }
    c.pictures.push_back(file);
    return false;
  }
  Report(c, line, "unknown line");
  return false;
}

// True while a wait, a sleep or a picture holds back the next line.
bool Held(Channel& c) {
  if (c.presented < c.waitUntilFrame || !c.pictures.empty()) return true;
  return c.sleepLeft > 0;
}

// The time since the last pump, up to what is left of the world's longest step since the last
// frame, off the sleep running. Before the first frame and in a program that stopped presenting
// (a loop polling the keys), each gap counts up to the longest step.
void CountSleep(Channel& c) {
  const DWORD now = GetTickCount();
  DWORD gap = c.pumped ? std::min<DWORD>(now - c.lastPump, kLongestWorldStepMs) : 0;
  const bool framesCome = c.framePresented && now - c.frameAt < kStallMs;
  if (framesCome) gap = std::min<DWORD>(gap, kLongestWorldStepMs - std::min<DWORD>(c.countedSinceFrame, kLongestWorldStepMs));
  c.countedSinceFrame += gap;
  c.lastPump = now;
  c.pumped = true;
  c.sleepLeft -= std::min(gap, c.sleepLeft);
}

void EndAWaitThatPollingStalls(Channel& c) {
  const DWORD now = GetTickCount();
  if (!c.frameTimed) c.frameAt = now, c.frameTimed = true;
  ++c.pumpsSinceFrame;
  if (c.presented < c.waitUntilFrame && c.pumpsSinceFrame >= kPollsOfAStall && now - c.frameAt >= kStallMs)
    c.waitUntilFrame = c.presented;
}

void ReadArrived(Channel& c) {
  if (!c.configured) {
    c.configured = true;
    const char* named = std::getenv("BRACKWOOD_INPUT");
    c.path = named ? named : "";
  }
  if (c.path.empty()) return;
  if (c.fd < 0) {
    c.fd = ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (c.fd < 0) {
      if (!c.openReported)
        std::fprintf(stderr, "BRACKWOOD_INPUT %s cannot be opened: %s\n", c.path.c_str(), std::strerror(errno));
      c.openReported = true;
      return;
    }
  }
  char chunk[4096];
  for (ssize_t n; (n = ::read(c.fd, chunk, sizeof chunk)) > 0;) c.partial.append(chunk, static_cast<size_t>(n));
  for (size_t end; (end = c.partial.find('\n')) != std::string::npos;) {
    std::string line = c.partial.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    c.lines.push_back(std::move(line));
    c.partial.erase(0, end + 1);
  }
}

}  // namespace

bool InputChannelPump() {
  Channel& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  CountSleep(c);
  EndAWaitThatPollingStalls(c);
  ReadArrived(c);
  while (!c.lines.empty() && !Held(c)) {
    const std::string line = std::move(c.lines.front());
    c.lines.pop_front();
    ++c.lineNumber;
    if (Run(c, line)) return true;
  }
  return false;
}

bool InputChannelWantsPicture() {
  Channel& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  return !c.pictures.empty();
}

void InputChannelPresented(const std::vector<uint32_t>* pixels, int width, int height) {
  Channel& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  ++c.presented;
  c.pumpsSinceFrame = 0;
  c.countedSinceFrame = 0;
  c.framePresented = true;
  c.frameAt = GetTickCount();
  c.frameTimed = true;
  if (!pixels || c.pictures.empty()) return;
  for (const std::string& file : c.pictures)
    if (!WriteBmpFile(file, *pixels, width, height))
      std::fprintf(stderr, "BRACKWOOD_INPUT: the picture %s cannot be written\n", file.c_str());
  c.pictures.clear();
}

void InputChannelUse(const std::string& path) {
  Channel& c = C();
  std::lock_guard<std::mutex> guard(c.lock);
  Close(c);
  const uint64_t presented = c.presented;
  c.partial.clear();
  c.lines.clear();
  c.pictures.clear();
  c.lineNumber = 0;
  c.waitUntilFrame = 0;
  c.sleepLeft = 0;
  c.pumped = false;
  c.countedSinceFrame = 0;
  c.framePresented = false;
  c.pumpsSinceFrame = 0;
  c.frameTimed = false;
  c.openReported = false;
  c.presented = presented;
  c.configured = true;
  c.path = path;
}

}  // namespace platform
