// The base services of the story interface: what other code reads of them besides the
// operations (the result texts, the loading progress) and the readers of their text files,
// which take byte buffers so that they can be called on any bytes.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace asaBase {

// The outcome of a look-up in the multi-language file "ames.ini": the operation's result and
// the two fields of the active language's line (both empty unless found).
struct MultiLanMessage {
    int result = 0;
    std::string first;
    std::string second;
    const char* report = nullptr;  // why the look-up failed, null when it did not
};

// Finds key as a white-space separated word, then takes the first of the (at most 7) lines
// below it that begins with the three characters of language: the text between its last two
// '#' is the first field, the text after the last '#' the second. A key the file lacks gives
// result 1 with empty fields.
MultiLanMessage FindMultiLanMessage(const char* data, size_t size, const char* key, const char* language);

// The second field with every "%d" replaced by the number; nothing else of the text is read as
// a format.
std::string FormatNumber(const std::string& text, int number);

// The object names of an "aObj.ini" buffer: records of a decimal object id on a line of its own
// followed by 7 language lines; the first field of the language's line names the object.
std::vector<std::pair<int, std::string>> ReadObjectNames(const char* data, size_t size, const char* language);

// The disc number written in "cd.ini" (-1 when it holds none).
int ReadDiscNumber(const char* data, size_t size);

// The result texts of the last GetMultiLanMes (index 0 the first field, 1 the second).
const std::string& MultiLanText(int index);

// The loading page's progress: the value, the additions counted, whether it runs, and how many
// times the page was drawn for it.
struct LoadingProgress {
    float progress = 0;
    int counter = 0;
    int active = 0;
    int redraws = 0;
};
LoadingProgress& Loading();
// Base cost of one creation of each kind (0 variable, 1 location, 2 -, 3 object, 4 box
// collider, 5 sphere collider, 6 sound) and the count each space 0 .. 8 is expected to make.
float LoadingCost(int kind);
int LoadingCount(int space, int kind);

}  // namespace asaBase
