#include "platform/kernel/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  std::string buf(4096, '\0');
  if (getcwd(buf.data(), buf.size()) == nullptr) return ".";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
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
};

struct Cache {
  std::mutex lock;
  std::string gameFolder;  // empty: the current folder
  std::unordered_map<std::string, Listing> folders;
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
bool FindEntry(Cache& c, const std::string& folder, const std::string& name, std::string& actual, bool& isLink) {
  if (c.folders.size() > 4096) c.folders.clear();
  auto [it, fresh] = c.folders.try_emplace(folder);
  Listing& l = it->second;
  if (fresh) Load(folder, l);
  for (int attempt = 0; attempt < 2; ++attempt) {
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
    // A miss: re-read the folder only when it changed since it was listed.
    struct stat st {};
    bool present = stat(folder.c_str(), &st) == 0;
    if (present ? SameStamp(l, st) : !l.exists) break;
    Load(folder, l);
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
bool UnderFolder(const std::vector<std::string>& path, const std::string& folder, size_t& depth) {
  std::vector<std::string> parts;
  Split(folder, parts);
  if (parts.size() > path.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i] != path[i]) return false;
  depth = parts.size();
  return true;
}

HostPath Fail(std::string_view given, const char* why, PathFailure failure = PathFailure::Refused) {
  HostPath r;
  r.failure = failure;
  r.error = std::string("path \"") + std::string(given) + "\": " + why;
  return r;
}

std::string GameFolderLocked(Cache& c) { return c.gameFolder.empty() ? MakeAbsolute(CurrentFolder()) : c.gameFolder; }

std::string DiscFolderLocked(Cache& c) {
  const char* disc = std::getenv("BRACKWOOD_DISC");
  if (disc == nullptr || *disc == '\0') return GameFolderLocked(c);
  return MakeAbsolute(disc);
}

// The real path of a host path, with every link resolved; "" when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::string();
  std::string out = real;
  std::free(real);
  return out;
}

bool Within(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (folder == "/") return true;
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// A symbolic link inside the game or disc folder is followed only when where it leads lies in
// one of them too.
bool LinkStaysInside(Cache& c, const std::string& link) {
  const std::string target = RealPath(link);
  if (target.empty()) return false;
  return Within(target, RealPath(GameFolderLocked(c))) || Within(target, RealPath(DiscFolderLocked(c)));
}

}  // namespace

HostPath TranslatePath(std::string_view given, PathUse use) {
  if (given.empty()) return Fail(given, "empty name");
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);

  std::string base;
  std::vector<std::string> parts;
  if (given.size() >= 2 && IsSep(given[0]) && IsSep(given[1])) return Fail(given, "network paths are not allowed");
  if (given.size() >= 2 && given[1] == ':' &&
      ((given[0] >= 'A' && given[0] <= 'Z') || (given[0] >= 'a' && given[0] <= 'z'))) {
    base = DiscFolderLocked(c);
    if (!Split(given.substr(2), parts)) return Fail(given, "\"..\" would leave the game folder");
  } else if (given[0] == '/') {
    std::vector<std::string> all;
    if (!Split(given, all)) return Fail(given, "\"..\" would leave the game folder");
    std::string folders[2] = {GameFolderLocked(c), DiscFolderLocked(c)};
    size_t best = 0;
    bool found = false;
    for (const std::string& f : folders) {
      size_t depth = 0;
      if (UnderFolder(all, f, depth) && (!found || depth > best)) {
        best = depth;
        base = f;
        found = true;
      }
    }
    if (!found) return Fail(given, "lies outside the game folder");
    parts.assign(all.begin() + static_cast<long>(best), all.end());
  } else if (given[0] == '\\') {
    return Fail(given, "paths from the root of a drive are not allowed");
  } else {
    base = GameFolderLocked(c);
    if (!Split(given, parts)) return Fail(given, "\"..\" would leave the game folder");
  }

  std::string cur = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string actual;
    bool isLink = false;
    if (!FindEntry(c, cur, parts[i], actual, isLink)) {
      if (last && use == PathUse::Create) {
        actual = parts[i];
      } else {
        return last ? Fail(given, "no such file", PathFailure::FileMissing)
                    : Fail(given, "no such folder", PathFailure::FolderMissing);
      }
    }
    cur = (cur == "/" ? "" : cur) + "/" + actual;
    if (isLink && !LinkStaysInside(c, cur)) return Fail(given, "a link in it leads outside the game folder");
  }
  HostPath r;
  r.ok = true;
  r.path = cur;
  return r;
}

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
  return DiscFolderLocked(c);
}

void NotePathChanged(const std::string& hostPath) {
  std::string p = StripTrailingSlashes(hostPath);
  size_t slash = p.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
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

void ClearPathCache() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> guard(c.lock);
  c.folders.clear();
}

}  // namespace platform
