#include "platform/kernel/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsSep(char c) { return c == '\\' || c == '/'; }

std::string StripTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string CurrentFolder() {
  // On the stack: every translated name asks, and a zero-filled heap buffer cost more than the
  // call itself.
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return ".";
  return buf;
}

std::string MakeAbsolute(std::string_view folder) {
  std::string s(folder);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.empty() || s[0] != '/') s = CurrentFolder() + "/" + s;
  return StripTrailingSlashes(s);
}

// One folder's listing.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool exists = false;
  std::unordered_set<std::string> exact;
  std::unordered_map<std::string, std::string> folded;  // lower-case name -> first actual name
  std::unordered_set<std::string> links;                // entries that are symbolic links
  uint64_t trustedIn = 0;  // the run of trusted look-ups it was listed or checked in (0: none)
};

// The run of trusted look-ups of the calling thread (0: none); each run has a number of its own.
std::atomic<uint64_t> gLastTrustedRun{0};
thread_local uint64_t tTrustedRun = 0;

struct Cache {
  std::mutex lock;
  std::string gameFolder;  // empty: the current folder
  std::unordered_map<std::string, Listing> folders;
  // Folders found before, by where the search began and the names given: each found through the
  // listings above, so valid while none of them is read again or forgotten (version).
  std::unordered_map<std::string, std::string> found;
  uint64_t version = 0, foundVersion = 0;
  // The components of the game and disc folders, split once.
  std::unordered_map<std::string, std::vector<std::string>> split;
};

Cache& TheCache() {
  static Cache* cache = new Cache;
  return *cache;
}

bool SameStamp(const Listing& l, const struct stat& st) {
  return l.exists && l.dev == st.st_dev && l.ino == st.st_ino && l.mtime.tv_sec == st.st_mtim.tv_sec &&
         l.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

void Load(const std::string& folder, Listing& l) {
  l = Listing{};
  ++TheCache().version;
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool link = e->d_type == DT_LNK;
    if (e->d_type == DT_UNKNOWN) {
      struct stat entry {};
      link = lstat((folder + "/" + name).c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    }
    if (link) l.links.insert(name);
    names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (auto& n : names) {
    l.folded.emplace(Lower(n), n);
    l.exact.insert(std::move(n));
  }
  l.exists = true;
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  l.mtime = st.st_mtim;
}

// Finds the entry of folder matching name (isLink: it is a symbolic link); caller holds the
// cache lock.
bool FindEntry(Cache& c, const std::string& folder, const std::string& name, std::string& actual, bool& isLink,
               bool* trusted = nullptr) {
  if (c.folders.size() > 4096) {
    c.folders.clear();
    ++c.version;
  }
  auto [it, fresh] = c.folders.try_emplace(folder);
  Listing& l = it->second;
  if (fresh) Load(folder, l);
  if (fresh) l.trustedIn = tTrustedRun;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (trusted) *trusted = tTrustedRun != 0 && l.trustedIn == tTrustedRun;
    if (l.exact.count(name) != 0) {
      actual = name;
      isLink = l.links.count(actual) != 0;
      return true;
    }
    auto f = l.folded.find(Lower(name));
    if (f != l.folded.end()) {
      actual = f->second;
      isLink = l.links.count(actual) != 0;
      return true;
    }
    if (attempt == 1) break;
    // A miss: re-read the folder only when it changed since it was listed (within a run of
    // trusted look-ups, once).
    if (tTrustedRun != 0 && l.trustedIn == tTrustedRun) break;
    struct stat st {};
    bool present = stat(folder.c_str(), &st) == 0;
    const bool same = present ? SameStamp(l, st) : !l.exists;
    if (!same) Load(folder, l);
    l.trustedIn = tTrustedRun;
    if (same) break;
  }
  return false;
}

// Splits text into components, dropping empty ones and ".". False when a ".." is present.
bool Split(std::string_view text, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSep(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !IsSep(text[j])) ++j;
    if (j > i) {
      std::string_view part = text.substr(i, j - i);
      if (part == "..") return false;
      if (part != ".") out.emplace_back(part);
    }
    i = j;
  }
  return true;
}

// True when path starts with the components of folder; rest receives the remaining components.
bool UnderFolder(Cache& c, const std::vector<std::string>& path, const std::string& folder, size_t& depth) {
  if (c.split.size() > 64) c.split.clear();
  auto [at, fresh] = c.split.try_emplace(folder);
  if (fresh) Split(folder, at->second);
  const std::vector<std::string>& parts = at->second;
  if (parts.size() > path.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i] != path[i]) return false;
  depth = parts.size();
  return true;
}

// Why the calling thread's last refused path was refused.
thread_local std::string tLastRefusal;

HostPath Fail(std::string_view given, const char* why, PathFailure failure = PathFailure::Refused) {
  if (failure == PathFailure::Refused) tLastRefusal = why;
  HostPath r;
  r.failure = failure;
  const size_t whyLength = std::strlen(why);
  r.error.reserve(given.size() + whyLength + 9);
  r.error.append("path \"").append(given).append("\": ").append(why, whyLength);
  return r;
}

std::string GameFolderLocked(Cache& c) {
  if (!c.gameFolder.empty()) return c.gameFolder;
  std::string folder = CurrentFolder();
  // The current folder is absolute and without a trailing slash already, unless it is
  // unreachable (".") or holds a backslash.
  if (folder.empty() || folder[0] != '/' || folder.find('\\') != std::string::npos) return MakeAbsolute(folder);
  return folder;
}

// The real path of a host path, with every link resolved; "" when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::string();
  std::string out = real;
  std::free(real);
  return out;
}

bool Within(std::string_view path, std::string_view folder) {
  if (folder.empty()) return false;
  if (folder == "/") return true;
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// The game and disc folders with their real paths, worked out again when either setting
// changes (or a folder was missing). Kept in fixed buffers: this runs inside every file open,
// also in the engine log's own writes, where freeing a block allocated long before may log.
struct Roots {
  char game[PATH_MAX] = {}, discSetting[PATH_MAX] = {};  // what they were worked out from
  char disc[PATH_MAX] = {};                              // the disc folder; "" when refused
  char realGame[PATH_MAX] = {}, realDisc[PATH_MAX] = {}; // "" when missing or refused
  const char* refusal = "";                              // why the disc folder is not used
};

void Keep(char (&to)[PATH_MAX], const std::string& from) {
  const size_t n = std::min(from.size(), size_t(PATH_MAX - 1));
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

const Roots& RootsLocked(const std::string& game) {
  static Roots roots;  // under the cache lock
  const char* setting = std::getenv("BRACKWOOD_DISC");
  if (setting == nullptr) setting = "";
  if (game == roots.game && std::strcmp(setting, roots.discSetting) == 0 && roots.realGame[0] != '\0' &&
      (roots.disc[0] == '\0' || roots.realDisc[0] != '\0'))
    return roots;
  const std::string disc = *setting ? MakeAbsolute(setting) : game;
  const std::string realGame = RealPath(game), realDisc = RealPath(disc);
  Keep(roots.game, game);
  Keep(roots.discSetting, setting);
  Keep(roots.disc, disc);
  Keep(roots.realGame, realGame);
  Keep(roots.realDisc, realDisc);
  // The root, or a folder holding the game folder, would let disc paths reach everything beside
  // the game.
  const std::string& g = realGame.empty() ? game : realGame;
  const std::string& d = realDisc.empty() ? disc : realDisc;
  roots.refusal = d == "/"                  ? "the disc folder may not be the root folder"
                  : d != g && Within(g, d) ? "the disc folder may not hold the game folder"
                                           : "";
  if (*roots.refusal) {
    roots.disc[0] = roots.realDisc[0] = '\0';
    static char told[PATH_MAX] = {};  // each refused setting is told once
    if (std::strcmp(told, setting) != 0)
      std::fprintf(stderr, "BRACKWOOD_DISC=%s is not used: %s.\n", setting, roots.refusal);
    Keep(told, setting);
  }
  return roots;
}

// The disc folder: BRACKWOOD_DISC, else the game folder; "" when BRACKWOOD_DISC names one that
// is refused (*why tells why).
std::string DiscFolderLocked(const std::string& game, std::string* why = nullptr) {
  const Roots& roots = RootsLocked(game);
  if (roots.disc[0] == '\0' && why)
    *why = "BRACKWOOD_DISC=" + std::string(roots.discSetting) + " is not used: " + roots.refusal;
  return roots.disc;
}

// True when a real path lies in the game folder or the disc folder.
bool InsideFoldersLocked(Cache& c, const std::string& real) {
  if (real.empty()) return false;
  const Roots& roots = RootsLocked(GameFolderLocked(c));
  return Within(real, roots.realGame) || Within(real, roots.realDisc);
}

// A symbolic link inside the game or disc folder is followed only when where it leads lies in
// one of them too.
bool LinkStaysInside(Cache& c, const std::string& link) { return InsideFoldersLocked(c, RealPath(link)); }

}  // namespace

namespace {

// The last name of a path whose folder part is not empty, when it is a plain name (not empty,
// "." or ".."); cut is where the folder part ends.
bool LastName(std::string_view given, size_t& cut, std::string_view& name) {
  cut = given.size();
  while (cut > 0 && !IsSep(given[cut - 1])) --cut;
  if (cut <= 1) return false;
  name = given.substr(cut);
  --cut;
  return !name.empty() && name != "." && name != "..";
}

}  // namespace

HostPath TranslatePath(std::string_view given, PathUse use) {
  if (given.empty()) return Fail(given, "empty name");
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.foundVersion != c.version || c.found.size() > 4096) {
    c.found.clear();
    c.foundVersion = c.version;
  }
  const std::string game = GameFolderLocked(c);

  // The folder the last name lies in, when it was found before: by the folder's text as given
  // (names relative to the game folder, and host paths, as the root path builds them, with the
  // game and disc folders they were found under), else by its names.
  std::string base, key, cur;
  std::vector<std::string> parts;
  size_t first = 0, cut = 0;
  std::string_view name;
  const auto foundBefore = [&] {
    auto at = c.found.find(key);
    if (at == c.found.end()) return false;
    cur = at->second;
    parts.emplace_back(name);
    return true;
  };
  if (given.size() >= 2 && IsSep(given[0]) && IsSep(given[1])) return Fail(given, "network paths are not allowed");
  if (given.size() >= 2 && given[1] == ':' &&
      ((given[0] >= 'A' && given[0] <= 'Z') || (given[0] >= 'a' && given[0] <= 'z'))) {
    std::string why;
    base = DiscFolderLocked(game, &why);
    if (base.empty()) return Fail(given, why.c_str());
    if (!Split(given.substr(2), parts)) return Fail(given, "\"..\" would leave the game folder");
  } else if (given[0] == '/') {
    const std::string_view disc = RootsLocked(game).disc;
    if (LastName(given, cut, name)) {
      key.reserve(game.size() + disc.size() + cut + 3);
      key += '\v';
      key += game;
      key += '\v';
      key += disc;
      key += '\v';
      key.append(given.substr(0, cut));
    }
    if (key.empty() || !foundBefore()) {
      std::vector<std::string> all;
      if (!Split(given, all)) return Fail(given, "\"..\" would leave the game folder");
      size_t best = 0;
      bool found = false;
      const std::string discFolder(disc);
      for (const std::string* f : {&game, &discFolder}) {
        size_t depth = 0;
        if (!f->empty() && UnderFolder(c, all, *f, depth) && (!found || depth > best)) {
          best = depth;
          base = *f;
          found = true;
        }
      }
      if (!found) return Fail(given, "lies outside the game folder");
      parts.assign(all.begin() + static_cast<long>(best), all.end());
    }
  } else if (given[0] == '\\') {
    return Fail(given, "paths from the root of a drive are not allowed");
  } else {
    base = game;
    if (LastName(given, cut, name)) {
      key.reserve(base.size() + cut + 1);
      key += base;
      key += '\t';
      key.append(given.substr(0, cut));
    }
    if ((key.empty() || !foundBefore()) && !Split(given, parts))
      return Fail(given, "\"..\" would leave the game folder");
  }
  if (cur.empty()) cur = base;
  if (key.empty() && parts.size() > 1) {
    key = base;
    for (size_t i = 0; i + 1 < parts.size(); ++i) key += '\n' + parts[i];
    if (auto at = c.found.find(key); at != c.found.end()) {
      cur = at->second;
      first = parts.size() - 1;
    }
  }
  bool anyLink = false, listed = false;
  for (size_t i = first; i < parts.size(); ++i) {
    if (i + 1 == parts.size() && i > first && !anyLink && !key.empty() && c.foundVersion == c.version && parts.size() > 1)
      c.found.emplace(key, cur);
    bool last = i + 1 == parts.size();
    std::string actual;
    bool isLink = false;
    if (!FindEntry(c, cur, parts[i], actual, isLink, last ? &listed : nullptr)) {
      listed = false;
      if (last && use == PathUse::Create) {
        actual = parts[i];
      } else {
        return last ? Fail(given, "no such file", PathFailure::FileMissing)
                    : Fail(given, "no such folder", PathFailure::FolderMissing);
      }
    }
    if (cur != "/") cur += '/';
    cur += actual;
    anyLink = anyLink || isLink;
    if (isLink && !LinkStaysInside(c, cur)) {
      // A link that resolves to no place at all leads to nothing; one that does leads outside.
      const bool toNothing = RealPath(cur).empty();
      return Fail(given, last ? (toNothing ? "it is a link that leads to nothing"
                                           : "it is a link that leads outside the game folder")
                              : (toNothing ? "a link on its way leads to nothing"
                                           : "a link on its way leads outside the game folder"));
    }
  }
  HostPath r;
  r.ok = true;
  r.path = std::move(cur);
  r.listed = listed && !anyLink;
  return r;
}

namespace {

bool InsideFolders(const std::string& real) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  return InsideFoldersLocked(c, real);
}

bool IsGameOrDiscFolder(const std::string& hostPath) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  const std::string game = GameFolderLocked(c);
  return hostPath == game || hostPath == DiscFolderLocked(game);
}

// Where an opened folder lies, as the kernel tells it for the descriptor: "" when it cannot
// tell (no /proc) or the folder was removed meanwhile.
std::string OpenedFolderPath(int dir) {
  char link[32], path[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", dir);
  const ssize_t n = readlink(link, path, sizeof path);
  if (n <= 0 || n >= ssize_t(sizeof path) || path[0] != '/') return std::string();
  std::string out(path, size_t(n));
  static constexpr std::string_view kRemoved = " (deleted)";
  if (out.size() >= kRemoved.size() && out.compare(out.size() - kRemoved.size(), kRemoved.size(), kRemoved) == 0)
    return std::string();
  return out;
}

}  // namespace

int OpenFolderInside(const std::string& hostFolder, int flags) {
  const int dir = open(hostFolder.c_str(), flags | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  // Where the opened folder lies: as the kernel tells it for the descriptor, else the real path
  // of its name when that names the very folder opened (a folder has one place; else it was
  // moved meanwhile, and is refused).
  std::string real = OpenedFolderPath(dir);
  if (real.empty()) {
    real = RealPath(hostFolder);
    struct stat opened {}, named {};
    if (fstat(dir, &opened) != 0 || real.empty() || stat(real.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
      real.clear();
  }
  if (real.empty() || !InsideFolders(real)) {
    close(dir);
    errno = ENOENT;  // refused, as every path the translation refuses
    return -1;
  }
  return dir;
}

// The folder of a path's last component, opened where it is checked to lie inside, and where
// that component's name begins; -1 when the path has no such component or its folder is refused.
int OpenParentInside(const std::string& path, size_t& slash) {
  slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) {
    errno = ENOENT;  // refused, as every path the translation refuses
    return -1;
  }
  return OpenFolderInside(slash == 0 ? "/" : path.substr(0, slash), O_PATH);
}

int OpenInside(const std::string& hostPath, int flags, unsigned mode) {
  // A link at the end is followed by opening where it leads, checked the same way; a chain that
  // keeps changing under the open is given up.
  std::string path = hostPath;
  for (int hop = 0; hop < 8; ++hop) {
    size_t slash = 0;
    const int dir = OpenParentInside(path, slash);
    if (dir < 0) return -1;
    const int fd = openat(dir, path.c_str() + slash + 1, flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    const int error = errno;
    close(dir);
    if (fd >= 0 || error != ELOOP) {
      errno = error;
      return fd;
    }
    path = RealPath(path);
    if (!InsideFolders(path)) break;
    flags &= ~(O_CREAT | O_EXCL);
  }
  errno = ENOENT;  // refused, as every path the translation refuses
  return -1;
}

int OpenEntryFolder(const std::string& hostPath, std::string& name, bool followLink) {
  // The game or disc folder itself is the entry "." of itself.
  if (IsGameOrDiscFolder(hostPath)) {
    name = ".";
    return OpenFolderInside(hostPath, O_PATH);
  }
  std::string path = hostPath;
  for (int hop = 0; hop < 8; ++hop) {
    size_t slash = 0;
    const int dir = OpenParentInside(path, slash);
    if (dir < 0) return -1;
    name = path.substr(slash + 1);
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return dir;
    // A link: allowed only when where it leads lies inside (a link to nothing is refused too).
    const std::string real = RealPath(path);
    if (!InsideFolders(real)) {
      close(dir);
      break;
    }
    if (!followLink) return dir;
    close(dir);
    path = real;
  }
  errno = ENOENT;  // refused, as every path the translation refuses
  return -1;
}

std::string LastRefusal() { return tLastRefusal; }

void SetGameFolder(std::string_view hostFolder) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  c.gameFolder = hostFolder.empty() ? std::string() : MakeAbsolute(hostFolder);
}

std::string GameFolder() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  return GameFolderLocked(c);
}

std::string DiscFolder() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  return DiscFolderLocked(GameFolderLocked(c));
}

void NotePathChanged(const std::string& hostPath) {
  std::string p = StripTrailingSlashes(hostPath);
  size_t slash = p.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  ++c.version;
  c.folders.erase(parent);
  // A renamed or removed folder takes the listings below it along.
  std::string prefix = p + "/";
  for (auto it = c.folders.begin(); it != c.folders.end();) {
    if (it->first == p || it->first.compare(0, prefix.size(), prefix) == 0)
      it = c.folders.erase(it);
    else
      ++it;
  }
}

void ForgetListingsOnTheWay(const std::string& hostPath) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  std::string folder = StripTrailingSlashes(hostPath);
  ++c.version;
  while (true) {
    c.folders.erase(folder);
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos || folder == "/") break;
    folder = slash == 0 ? "/" : folder.substr(0, slash);
  }
}

TrustedListings::TrustedListings() : outer_(tTrustedRun) {
  if (outer_ == 0) tTrustedRun = gLastTrustedRun.fetch_add(1, std::memory_order_relaxed) + 1;
}

TrustedListings::~TrustedListings() { tTrustedRun = outer_; }

bool TrustingListings() { return tTrustedRun != 0; }

void ClearPathCache() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  c.folders.clear();
  ++c.version;
}

}  // namespace platform
