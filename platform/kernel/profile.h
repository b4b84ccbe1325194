// Private-profile (INI) reading with the Windows rules, and the parsed form of an INI file that
// the profile writer shares.
//
// Rules: section and key names match without regard to ASCII case; blanks and tabs around
// section names, keys and values are dropped; a value enclosed in a matching pair of double or
// single quotes loses the quotes; lines starting with ';' are comments; the first section of a
// name and the first key of a name count (further sections of the same name are searched
// after it); a missing file, section or key gives the default; text results are cut to the
// buffer. The file name is a Windows path (platform/kernel/path.h); a bare name is taken from
// the game folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/windef.h"

// Copies the value (or, with a null key, the section's key names; with a null section, the
// section names; each ended by a zero, the list ended by a second zero) into buffer.
// Returns the number of characters copied without the terminating zero: size - 1 when a value
// was cut, size - 2 when a list was cut. A null default is the empty text; trailing blanks of
// the default are dropped.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
// The value read as a signed decimal number from its leading characters (0 when it starts with
// no digit); the default when the key is missing or its value is empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);

namespace platform {

struct IniLine {
  enum class Kind { Other, Section, Entry };
  Kind kind = Kind::Other;
  std::string text;   // the line as in the file, without its line end
  std::string name;   // section name or key, trimmed
  std::string value;  // entry value, trimmed, quotes stripped
};

class IniDocument {
 public:
  static IniDocument Parse(std::string_view bytes);
  // Reads a file by Windows path; false when it cannot be read (the document is then empty).
  static bool Load(const char* windowsPath, IniDocument& out);

  // Index of the first header line of the section, -1 when absent.
  int FindSection(std::string_view section, int startLine = 0) const;
  // Index one past the last line belonging to the section whose header is at `header`.
  int SectionEnd(int header) const;
  // Index of the key's line in the section at `header`, -1 when absent.
  int FindKey(int header, std::string_view key) const;
  // The value of section/key across the sections of that name; null when absent.
  const std::string* Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The file text again, each line ended by the line end the file used (CR LF when it had none).
  std::string Text() const;

  std::vector<IniLine> lines;
  std::string lineEnd = "\r\n";
};

bool EqualsNoCase(std::string_view a, std::string_view b);
// The text with ASCII capitals made small, the form in which EqualsNoCase names are equal.
std::string FoldCase(std::string_view s);
std::string_view TrimBlanks(std::string_view s);

}  // namespace platform
