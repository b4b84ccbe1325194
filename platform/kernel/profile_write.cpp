// Writing of profile (INI) files through a temporary file and a rename.
#include "platform/kernel/profile_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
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
bool Abandoned(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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
      folder, [&](const char* entry) { return IsTempOf(entry, name) && Abandoned(folder + "/" + entry); });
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
  std::string temp = host + ".XXXXXX" + kTempEnd;
  int fd = ::mkstemps(temp.data(), kTempEndLength);
  if (fd < 0) return FALSE;
  // The lock tells a clean-up that this temporary file is being written.
  ::flock(fd, LOCK_EX);
  // The new file gets the old one's permissions, or those a newly created file would get.
  struct stat st {};
  mode_t mode;
  if (::stat(host.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = ok && ::rename(temp.c_str(), host.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;  // the lock goes with the file's last descriptor
  platform::NotePathChanged(host);
  return ok ? TRUE : FALSE;
}
