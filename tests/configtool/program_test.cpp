// The real config program: without a display, and under a virtual X server where it saves
// screenshots of its dialogs and writes the file through its own buttons.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "configtool/model/dialogs.h"
#include "temp_folder.h"

// Runs the config program as a child process through Start, bounds its time with Wait, and judges
// it by its exit code, its error output and the files it leaves in a TempFolder. Environment
// derives the child's variables from this process's own, so that the display of the machine
// running the tests does not leak in. VirtualDisplay runs its X server through the same helpers
// and supplies the display name the second test passes on.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The environment of this process without its display variables, plus `extra`.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // rfind with position 0 matches only at the start, so a name that merely contains "DISPLAY="
    // stays. ASAN_OPTIONS goes because it is added again below and would otherwise stand twice.
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("ASAN_OPTIONS=", 0) == 0)
      continue;
    env.push_back(v);
  }
  // The toolkit keeps allocations until the process ends; they are not ours to report.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  env.push_back("NO_AT_BRIDGE=1");
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Returns the child's id at once, or -1 when fork fails; the caller has to Wait for the child to
// reap it. execve searches no PATH, so args[0] must be a path. A child that cannot enter the
// folder or run the program ends with code 127.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& folder,
            const std::string& errorFile) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  // Opened after the change of folder, so a relative name would land in the child's folder.
  const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err >= 0) ::dup2(err, 2);
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) ::dup2(null, 1);
  // These pointers borrow from args and env, which outlive the execve call; the null entries
  // pushed last mark the end of each list.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// Waits for the process; kills it after `limit`. The exit code, or -1 when it was killed.
int Wait(pid_t pid, std::chrono::milliseconds limit) {
  // The steady clock keeps the limit right even if the system time is changed meanwhile.
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // The blocking waitpid above has reaped the killed child, so no zombie is left.
      return -1;
    }
    std::this_thread::sleep_for(10ms);
  }
  // A child that died of a signal, such as a crash, also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}


TEST(ConfigProgram, WithoutADisplayItSaysSoAndLeavesTheFile) {
  const std::vector<std::string> unset = {};
  const std::vector<std::string> unreachable = {"DISPLAY=:4999", "GDK_BACKEND=x11"};
  for (const auto* env : {&unset, &unreachable}) {
    for (bool hasFile : {true, false}) {
      SCOPED_TRACE(testing::Message() << (env == &unset ? "no display set" : "display unreachable") << ", file "
                                      << hasFile);
      TempFolder folder;
      // A normal save would put the tool's own lines into this text, so a byte comparison reveals
      // any rewriting.
      const std::string bytes = "[Settings]\r\n WINDOW MODE = 1\r\n";
      if (hasFile) folder.Put("video.cfg", bytes);
      const pid_t pid = Start({CONFIG_PROGRAM}, Environment(*env), folder.path(), folder.File("stderr.txt"));
      EXPECT_EQ(Wait(pid, 20s), config::kExitCode);
      EXPECT_NE(folder.Get("stderr.txt").find("display"), std::string::npos) << folder.Get("stderr.txt");
      // Without a file beforehand, none may be created either.
      EXPECT_EQ(folder.Has("video.cfg"), hasFile);
      if (hasFile) {
        EXPECT_EQ(folder.Get("video.cfg"), bytes);
      }
    }
  }
}

// A virtual X server on a free display number, stopped when the object goes.
class VirtualDisplay {
 public:
  // Tries up to five display numbers, starting at 90 plus the process id modulo 50, so that test
  // processes running side by side mostly start apart: id 1234 tries 124 to 128. On success
  // display_ is set; otherwise it stays empty and why_ holds the reason.
  VirtualDisplay() {
    const char* server = "/usr/bin/Xvfb";
    if (::access(server, X_OK) != 0) {
      why_ = "Xvfb is not installed";
      return;
    }
    for (int n = 90 + static_cast<int>(::getpid() % 50), tries = 0; tries < 5; ++n, ++tries) {
      // A socket or a lock file means the number is taken.
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      pid_ = Start({server, ":" + std::to_string(n), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                   Environment({}), "/", "/dev/null");
      // The socket's appearance shows that the server is up. The wait ends early when the server
      // exits, for instance because another one took the number.
      const auto end = std::chrono::steady_clock::now() + 5s;
      int status = 0;
      while (std::chrono::steady_clock::now() < end && !std::filesystem::exists(socket) &&
             ::waitpid(pid_, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(20ms);
      if (std::filesystem::exists(socket)) {
        display_ = ":" + std::to_string(n);
        return;
      }
      Stop();
    }
    why_ = "no X server could be started";
  }
  ~VirtualDisplay() { Stop(); }
  const std::string& display() const { return display_; }
  const std::string& why() const { return why_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (Wait(pid_, 3s) < 0) ::kill(pid_, SIGKILL);
    // Makes a later Stop, such as the destructor's, do nothing.
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string display_, why_;
};

// Width and height from a PNG file's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& bytes) {
  // The header has an 8 byte signature, a 4 byte length and a 4 byte chunk type, then the width at
  // 16 and the height at 20: 24 bytes in all.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  // Reads four bytes, highest first: 00 00 03 20 gives 800. The casts keep bytes above 0x7F from
  // turning negative and spoiling the other bits.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be(16), be(20)};
}

TEST(ConfigProgram, DialogsUnderAVirtualDisplay) {
  VirtualDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "skipped: " << x.why();
  TempFolder folder;
  // VIDEO BITS must be replaced by the value the clicks choose, while WINDOW MODE must survive
  // after the tool's own lines.
  folder.Put("video.cfg", "[Settings]\r\n VIDEO BITS = 32\r\n WINDOW MODE = 1\r\n");
  std::filesystem::create_directory(folder.File("shots"));
  const pid_t pid = Start({CONFIG_PROGRAM},
                          Environment({"DISPLAY=" + x.display(), "GDK_BACKEND=x11",
                                       "BW_CONFIG_SNAPSHOT=" + folder.File("shots")}),
                          folder.path(), folder.File("stderr.txt"));
  ASSERT_EQ(Wait(pid, 30s), config::kExitCode) << folder.Get("stderr.txt");

  // The program clicked "Advanced", "High" particles, the second tab, "System" and "Ok".
  EXPECT_EQ(folder.Get("video.cfg"),
            "[Settings]\r\n VIDEO BITS\t\t= 16\r\n VIDEO PARTICLES= HIGH\r\n EFFECTS ILUMINATION = 0\r\n"
            " TEXTURE QUALITY= MEDIUM\r\n BACKGROUND= SYSTEM\r\n BACKBUFFERS = DOUBLE\r\n WINDOW MODE = 1\r\n");
  // Both configuration pictures share one dialog definition, so they must have the same size.
  const struct {
    const char* file;
    const config::DialogDef& dialog;
  } shots[] = {{"shots/quality.png", config::QualityDialog()},
               {"shots/configuration-0.png", config::ConfigurationDialog()},
               {"shots/configuration-1.png", config::ConfigurationDialog()}};
  for (const auto& s : shots) {
    SCOPED_TRACE(s.file);
    EXPECT_EQ(PngSize(folder.Get(s.file)), std::make_pair(config::DialogUnitsToPixelsX(s.dialog.width),
                                                         config::DialogUnitsToPixelsY(s.dialog.height)));
  }
}

}  // namespace
