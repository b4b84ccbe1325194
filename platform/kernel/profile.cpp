#include "platform/kernel/profile.h"

#include <cstdlib>
#include <cstring>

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

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const IniLine& l : lines) {
    if (l.kind != IniLine::Kind::Section) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || EqualsNoCase(n, l.name);
    if (!seen) names.push_back(l.name);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  for (int h = FindSection(section); h >= 0; h = FindSection(section, h + 1)) {
    int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
      if (lines[i].kind != IniLine::Kind::Entry) continue;
      bool seen = false;
      for (const auto& n : names) seen = seen || EqualsNoCase(n, lines[i].name);
      if (!seen) names.push_back(lines[i].name);
    }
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
  platform::IniDocument doc;
  bool loaded = fileName != nullptr && platform::IniDocument::Load(fileName, doc);
  if (section == nullptr) return CopyList(loaded ? doc.SectionNames() : std::vector<std::string>{}, buffer, size);
  if (key == nullptr) return CopyList(loaded ? doc.KeyNames(section) : std::vector<std::string>{}, buffer, size);
  const std::string* value = loaded ? doc.Value(section, key) : nullptr;
  if (value != nullptr) return CopyValue(*value, buffer, size);
  std::string_view def = defaultValue ? std::string_view(defaultValue) : std::string_view();
  while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.remove_suffix(1);
  return CopyValue(def, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return static_cast<UINT>(defaultValue);
  platform::IniDocument doc;
  if (!platform::IniDocument::Load(fileName, doc)) return static_cast<UINT>(defaultValue);
  const std::string* value = doc.Value(section, key);
  if (value == nullptr || value->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(static_cast<INT>(std::strtol(value->c_str(), nullptr, 10)));
}
