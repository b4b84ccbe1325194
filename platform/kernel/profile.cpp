#include "platform/kernel/profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "platform/kernel/file.h"

namespace platform {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

namespace {

IniLine ParseLine(std::string_view raw) {
  IniLine line;
  line.text = std::string(raw);
  std::string_view t = TrimBlanks(raw);
  if (t.empty() || t[0] == ';') return line;
  if (t[0] == '[') {
    size_t close = t.find(']');
    line.kind = IniLine::Kind::Section;
    line.name = std::string(TrimBlanks(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    return line;
  }
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = IniLine::Kind::Entry;
  line.name = std::string(TrimBlanks(t.substr(0, eq)));
  std::string_view v = TrimBlanks(t.substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  line.value = std::string(v);
  return line;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    bytes.remove_prefix(3);
  bool sawEnd = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t nl = bytes.find('\n', i);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    size_t textEnd = end;
    if (textEnd > i && bytes[textEnd - 1] == '\r') --textEnd;
    if (!sawEnd && nl != std::string_view::npos) {
      doc.lineEnd = textEnd < end ? "\r\n" : "\n";
      sawEnd = true;
    }
    doc.lines.push_back(ParseLine(bytes.substr(i, textEnd - i)));
    i = nl == std::string_view::npos ? bytes.size() : nl + 1;
  }
  return doc;
}

bool IniDocument::Load(const char* windowsPath, IniDocument& out) {
  std::string bytes;
  if (!ReadWholeFile(windowsPath, bytes)) {
    out = IniDocument{};
    return false;
  }
  out = Parse(bytes);
  return true;
}

int IniDocument::FindSection(std::string_view section, int startLine) const {
  for (int i = startLine; i < static_cast<int>(lines.size()); ++i)
    if (lines[i].kind == IniLine::Kind::Section && EqualsNoCase(lines[i].name, section)) return i;
  return -1;
}

int IniDocument::SectionEnd(int header) const {
  int i = header + 1;
  while (i < static_cast<int>(lines.size()) && lines[i].kind != IniLine::Kind::Section) ++i;
  return i;
}

int IniDocument::FindKey(int header, std::string_view key) const {
  int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines[i].kind == IniLine::Kind::Entry && EqualsNoCase(lines[i].name, key)) return i;
  return -1;
}

const std::string* IniDocument::Value(std::string_view section, std::string_view key) const {
  for (int h = FindSection(section); h >= 0; h = FindSection(section, h + 1)) {
    int k = FindKey(h, key);
    if (k >= 0) return &lines[k].value;
  }
  return nullptr;
}

std::string FoldCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const IniLine& l : lines)
    if (l.kind == IniLine::Kind::Section && seen.insert(FoldCase(l.name)).second) names.push_back(l.name);
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (int h = FindSection(section); h >= 0; h = FindSection(section, h + 1)) {
    int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i)
      if (lines[i].kind == IniLine::Kind::Entry && seen.insert(FoldCase(lines[i].name)).second)
        names.push_back(lines[i].name);
  }
  return names;
}

std::string IniDocument::Text() const {
  std::string out;
  for (const IniLine& l : lines) {
    out += l.text;
    out += lineEnd;
  }
  return out;
}

}  // namespace platform

namespace {

// The parsed profile files last read, so that a group of reads of one file parses it once. An
// entry answers for the file while it has the same identity (device and inode), size and change
// times. A file changed shortly before it was read could change again within the same tick of
// the file system's clock without its times showing it; for such a file the bytes are read
// again and compared before the parse is used.
// A parsed file with a compact list of its lines' kinds and folded-name hashes, so that a read
// walks that list instead of the lines themselves; it finds what IniDocument::Value finds (the
// first key of the name in the first section of that name that has it).
struct ParsedProfile {
  explicit ParsedProfile(std::string_view bytes) : doc(platform::IniDocument::Parse(bytes)) {
    names.reserve(doc.lines.size());
    for (const platform::IniLine& l : doc.lines) names.push_back({Hash(l.name), l.kind});
  }
  const std::string* Value(std::string_view section, std::string_view key) const {
    using Kind = platform::IniLine::Kind;
    const uint32_t s = Hash(section), k = Hash(key);
    bool inSection = false;
    for (size_t i = 0; i < names.size(); ++i) {
      const Name& n = names[i];
      if (n.kind == Kind::Section)
        inSection = n.hash == s && platform::EqualsNoCase(doc.lines[i].name, section);
      else if (inSection && n.kind == Kind::Entry && n.hash == k && platform::EqualsNoCase(doc.lines[i].name, key))
        return &doc.lines[i].value;
    }
    return nullptr;
  }
  // FNV-1a over the name with ASCII capitals made small.
  static uint32_t Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
  }

  struct Name {
    uint32_t hash;
    platform::IniLine::Kind kind;
  };
  platform::IniDocument doc;
  std::vector<Name> names;  // one per line
};

struct CachedProfile {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  timespec readAt{};  // when the bytes were read
  std::string bytes;  // while the file is not settled
  std::shared_ptr<const ParsedProfile> doc;

  bool Matches(const struct stat& st) const {
    return device == st.st_dev && inode == st.st_ino && size == st.st_size && Same(modified, st.st_mtim) &&
           Same(changed, st.st_ctim);
  }
  // The file's times lie far enough before the read that a later change shows in them.
  bool Settled() const {
    constexpr time_t kClockSlack = 2;  // seconds
    return modified.tv_sec + kClockSlack < readAt.tv_sec && changed.tv_sec + kClockSlack < readAt.tv_sec;
  }
  static bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
};

constexpr size_t kCachedProfiles = 4;
struct ProfileCache {
  std::mutex lock;
  std::vector<CachedProfile> entries;  // the most recently read last
};
// Never destroyed: reads from the destructors of statics still find it.
ProfileCache& Profiles() {
  static auto* cache = new ProfileCache;
  return *cache;
}

// The parsed file, or null when it cannot be read.
std::shared_ptr<const ParsedProfile> LoadProfile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  FILE* f = fopen_win(fileName, "rb");
  if (f == nullptr) return nullptr;
  ProfileCache& cache = Profiles();
  std::vector<CachedProfile>& entries = cache.entries;
  struct stat st {};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool known = fstat(fileno(f), &st) == 0;
  std::unique_lock lock(cache.lock);
  auto entry = std::find_if(entries.begin(), entries.end(), [&](const CachedProfile& c) { return known && c.Matches(st); });
  if (entry != entries.end() && entry->Settled()) {
    std::string().swap(entry->bytes);  // the times tell a change from now on
    std::shared_ptr<const ParsedProfile> doc = entry->doc;
    lock.unlock();
    fclose(f);
    return doc;
  }
  lock.unlock();
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool bad = ferror(f) != 0;
  fclose(f);
  if (bad) return nullptr;
  if (!known) return std::make_shared<const ParsedProfile>(bytes);

  lock.lock();
  entry = std::find_if(entries.begin(), entries.end(), [&](const CachedProfile& c) { return c.Matches(st); });
  if (entry != entries.end() && entry->bytes == bytes) {
    entry->readAt = now;  // the same bytes: the parse holds, and from now on the times tell
    return entry->doc;
  }
  lock.unlock();
  CachedProfile fresh;
  fresh.device = st.st_dev, fresh.inode = st.st_ino, fresh.size = st.st_size;
  fresh.modified = st.st_mtim, fresh.changed = st.st_ctim, fresh.readAt = now;
  fresh.doc = std::make_shared<const ParsedProfile>(bytes);
  fresh.bytes = std::move(bytes);
  std::shared_ptr<const ParsedProfile> doc = fresh.doc;
  lock.lock();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CachedProfile& c) { return c.device == fresh.device && c.inode == fresh.inode; }),
                  entries.end());
  if (entries.size() == kCachedProfiles) entries.erase(entries.begin());
  entries.push_back(std::move(fresh));
  return doc;
}

// Copies a list of names, each zero-ended, with a closing zero.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  DWORD pos = 0;
  for (const std::string& n : names) {
    if (pos + n.size() + 1 > size - 1) {
      // Cut: as much as fits, then the two closing zeros. The names so far may already reach
      // size - 1, leaving no room for any of this one.
      DWORD room = pos < size - 2 ? size - 2 - pos : 0;
      if (room > 0) memcpy(buffer + pos, n.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    memcpy(buffer + pos, n.data(), n.size());
    pos += static_cast<DWORD>(n.size());
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return pos;
}

DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  if (size == 0) return 0;
  size_t n = value.size() < size - 1 ? value.size() : size - 1;
  if (n > 0) memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  if (buffer == nullptr) return 0;
  const std::shared_ptr<const ParsedProfile> doc = LoadProfile(fileName);
  if (section == nullptr) return CopyList(doc ? doc->doc.SectionNames() : std::vector<std::string>{}, buffer, size);
  if (key == nullptr) return CopyList(doc ? doc->doc.KeyNames(section) : std::vector<std::string>{}, buffer, size);
  const std::string* value = doc ? doc->Value(section, key) : nullptr;
  if (value != nullptr) return CopyValue(*value, buffer, size);
  std::string_view def = defaultValue ? std::string_view(defaultValue) : std::string_view();
  while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.remove_suffix(1);
  return CopyValue(def, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return static_cast<UINT>(defaultValue);
  const std::shared_ptr<const ParsedProfile> doc = LoadProfile(fileName);
  if (!doc) return static_cast<UINT>(defaultValue);
  const std::string* value = doc->Value(section, key);
  if (value == nullptr || value->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(static_cast<INT>(std::strtol(value->c_str(), nullptr, 10)));
}
