// Readers of the subtitle and mouth-animation files of dialogue lines.
#include "game/engine/control/aDialogFiles.h"

#include <cctype>
#include <climits>

namespace aDialogFiles {
namespace {

// Plain comparisons work for bytes above 127 too, where the C library's isspace needs an unsigned
// value.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// Formatted reading of decimal numbers over a buffer, as the C library's "%d" does.
class NumberReader {
public:
    NumberReader(const char* data, size_t size) : data_(data), size_(data ? size : 0) {}
    // On failure value is unchanged and the position stays at the offending character, past any
    // white space.
    bool Next(int& value) {
        while (pos_ < size_ && IsSpace(data_[pos_])) ++pos_;
        size_t p = pos_;
        bool negative = false;
        if (p < size_ && (data_[p] == '+' || data_[p] == '-')) negative = data_[p++] == '-';
        if (p >= size_ || !IsDigit(data_[p])) return false;
        long long v = 0;
        while (p < size_ && IsDigit(data_[p])) {
            v = v * 10 + (data_[p++] - '0');
            // Capping at each digit prevents overflow on long numbers, and one above INT_MAX
            // leaves room for INT_MIN: "-2147483648" is exact, "3000000000" becomes 2147483647.
            if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
        }
        if (negative) v = -v;
        value = int(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
        pos_ = p;
        return true;
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

// "1500,00:01.50 Hello#There" gives time 1500, first "Hello" and second "There". On failure out is
// not touched.
bool ParseLyricLine(const std::string& line, aDialogLyric& out, std::string* error) {
    size_t p = 0;
    while (p < line.size() && IsSpace(line[p])) ++p;
    // An empty or blank line fails here, and with it the whole file in ReadLyrics.
    if (p >= line.size() || !IsDigit(line[p])) return Fail(error, "aDialog::ParseLyricLine -> Error Parsing line -> ");
    uint64_t time = 0;
    while (p < line.size() && IsDigit(line[p])) {
        time = time * 10 + uint64_t(line[p++] - '0');
        if (time > UINT32_MAX) time = UINT32_MAX;
    }
    // The time code is checked for its separators and skipped; its digits may be absent and don't
    // affect the time.
    if (p < line.size() && line[p] == ',') {
        ++p;
        while (p < line.size() && IsDigit(line[p])) ++p;
        if (p >= line.size() || line[p] != ':')
            return Fail(error, "aDialog::ParseLyricLine -> Error Parsing line TC min -> ");
        ++p;
        while (p < line.size() && IsDigit(line[p])) ++p;
        if (p >= line.size() || line[p] != '.')
            return Fail(error, "aDialog::ParseLyricLine -> Error Parsing line TC sec -> ");
        ++p;
        while (p < line.size() && IsDigit(line[p])) ++p;
    }
    while (p < line.size() && IsSpace(line[p])) ++p;
    std::string text = line.substr(p);
    for (char& c : text)
        if (static_cast<unsigned char>(c) == 160) c = ' ';
    out.time = uint32_t(time);
    // Only the first "#" splits; later ones remain in the second text.
    const size_t hash = text.find('#');
    if (hash == std::string::npos) {
        out.first = std::move(text);
        out.second.clear();
    } else {
        out.first = text.substr(0, hash);
        out.second = text.substr(hash + 1);
    }
    return true;
}

// On failure out keeps the lines parsed before the bad one. Empty input succeeds with no lines.
bool ReadLyrics(const char* data, size_t size, std::vector<aDialogLyric>& out, std::string* error) {
    out.clear();
    if (!data) size = 0;
    size_t start = 0;
    int number = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        if (end == size) break;  // bytes after the last line end are not a line
        std::string line(data + start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        aDialogLyric lyric;
        std::string reason;
        if (!ParseLyricLine(line, lyric, &reason)) {
            if (error) *error = reason + "line " + std::to_string(number);
            return false;
        }
        out.push_back(std::move(lyric));
    }
    return true;
}

// On failure out may hold the speakers read so far.
bool ReadAnimation(const char* data, size_t size, aDialogAnimationFile& out, std::string* error) {
    out = {};
    NumberReader in(data, size);
    int count = 0;
    if (!in.Next(count)) return Fail(error, "aDialog::ReadDialogAnimation -> Eror reading hmLevels -> ");
    // A count of zero or less reads no speakers, and the keys start right after it.
    for (int i = 0; i < count; ++i) {
        aDialogLevelRecord r;
        if (!in.Next(r.levelId) || !in.Next(r.objectId) || !in.Next(r.presentation))
            return Fail(error, "aDialog::ReadDialogAnimation -> Eror reading levels -> ");
        out.levels.push_back(r);
    }
    for (;;) {
        int start = 0, end = 0, level = 0;
        // An incomplete last triple is dropped, and text that isn't a number ends the keys without
        // failing the file.
        if (!in.Next(start) || !in.Next(end) || !in.Next(level)) break;
        out.keys.push_back({uint32_t(start), uint32_t(end), level});
    }
    return true;
}

}  // namespace aDialogFiles
