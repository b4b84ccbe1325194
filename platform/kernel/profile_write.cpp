// Writing of profile (INI) files through a temporary file and a rename.
#include "platform/kernel/profile_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"

namespace {

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

constexpr char kTempEnd[] = ".tmp";
constexpr int kTempEndLength = 4;

// The folder of a host path and the file's name in it.
std::pair<std::string, std::string> SplitHostPath(const std::string& host) {
  const size_t cut = host.rfind('/');
  if (cut == std::string::npos) return {".", host};
  return {cut == 0 ? "/" : host.substr(0, cut), host.substr(cut + 1)};
}

// A temporary file younger than this may be one whose writer has made it but not yet locked it.
constexpr time_t kFreshSeconds = 2;

// Whether a temporary file was left by a writer that stopped: no writer holds its lock (a
// writer locks its file for as long as it exists) and it is not brand new.
bool Abandoned(int folder, const char* file) {
  const int fd = ::openat(folder, file, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool old = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + kFreshSeconds <= ::time(nullptr);
  ::close(fd);
  return free && old;
}

// Whether a name in the folder is one of the temporary files of the file named `name`:
// "<name>.", six letters or digits, ".tmp".
bool IsTempOf(const char* entry, const std::string& name) {
  const size_t length = std::strlen(entry);
  if (length != name.size() + 1 + 6 + kTempEndLength || std::strncmp(entry, name.c_str(), name.size()) != 0 ||
      entry[name.size()] != '.' || std::strcmp(entry + length - kTempEndLength, kTempEnd) != 0)
    return false;
  for (size_t i = name.size() + 1; i < name.size() + 7; ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

int RemoveLeftovers(const std::string& host) {
  const auto split = SplitHostPath(host);
  const std::string& folder = split.first;
  const std::string& name = split.second;
  return platform::RemoveFilesNamed(
      folder, [&](int at, const char* entry) { return IsTempOf(entry, name) && Abandoned(at, entry); });
}

}  // namespace

int RemoveLeftoverProfileTemps(LPCSTR path) {
  if (!path) return 0;
  const platform::HostPath translated = platform::TranslatePath(path, platform::PathUse::Create);
  return translated.ok ? RemoveLeftovers(translated.path) : 0;
}

std::string MergeProfileSection(std::string_view old, std::string_view section,
                                std::string_view head, std::span<const std::string_view> replacedKeys) {
  using platform::IniLine;
  const platform::IniDocument doc = platform::IniDocument::Parse(old);
  const int count = static_cast<int>(doc.lines.size());
  const int header = doc.FindSection(platform::TrimBlanks(section));
  const int end = header < 0 ? -1 : doc.SectionEnd(header);
  auto replaced = [&](const IniLine& line) {
    if (line.kind != IniLine::Kind::Entry) return false;
    for (std::string_view key : replacedKeys)
      if (platform::EqualsNoCase(line.name, platform::TrimBlanks(key))) return true;
    return false;
  };
  std::string out(head);
  if (!out.empty() && out.back() != '\n') out += doc.lineEnd;
  for (int i = header + 1; i < end; ++i) {
    if (!replaced(doc.lines[i])) out += doc.lines[i].text + doc.lineEnd;
  }
  for (int i = 0; i < count; ++i) {
    if (i < header || i >= end) out += doc.lines[i].text + doc.lineEnd;
  }
  return out;
}

BOOL RewriteProfileSection(LPCSTR path, std::string_view section, std::string_view head,
                           std::span<const std::string_view> replacedKeys) {
  if (!path) return FALSE;
  const platform::HostPath translated = platform::TranslatePath(path, platform::PathUse::Create);
  if (!translated.ok) return FALSE;
  const std::string& host = translated.path;
  std::string old;
  // Through the same open as every file call, so that no link swapped in leads the read outside.
  const int oldFd = platform::OpenInside(host, O_RDONLY);
  // The new file gets the old one's permissions, or those a newly created file would get.
  struct stat st {};
  mode_t mode;
  if (oldFd >= 0 && ::fstat(oldFd, &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  FILE* f = oldFd >= 0 ? ::fdopen(oldFd, "rb") : nullptr;
  if (oldFd >= 0 && f == nullptr) ::close(oldFd);
  if (f) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) old.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return FALSE;  // never replace a file that could not be read whole
  }
  const std::string text = MergeProfileSection(old, section, head, replacedKeys);

  RemoveLeftovers(host);
  // The temporary file is made, and renamed onto the file, relative to the checked folder:
  // the file itself is replaced (a link as a link), and no link swapped in for the folder
  // leads the write elsewhere.
  std::string name;
  const int folder = platform::OpenEntryFolder(host, name, false);
  if (folder < 0) return FALSE;
  std::string temp;
  int fd = -1;
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(::time(nullptr)) ^
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(&temp));
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = name + ".";
    for (int i = 0; i < 6; ++i) {
      seed = seed * 1103515245u + 12345u;
      temp += kLetters[(seed >> 16) % (sizeof kLetters - 1)];
    }
    temp += kTempEnd;
    fd = ::openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    ::close(folder);
    return FALSE;
  }
  // The lock tells a clean-up that this temporary file is being written.
  ::flock(fd, LOCK_EX);
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
  if (!ok) ::unlinkat(folder, temp.c_str(), 0);
  ok = (::close(fd) == 0) && ok;  // the lock goes with the file's last descriptor
  ::close(folder);
  platform::NotePathChanged(host);
  return ok ? TRUE : FALSE;
}
