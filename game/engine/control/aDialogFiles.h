// The two files of a spoken dialogue line: the subtitle file ".dia" (timed subtitle lines) and
// the mouth-animation file ".dan" (speakers and the times at which each one speaks). The
// readers take byte buffers, so they can be called on any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One subtitle line: its time in milliseconds from the start of the dialogue and the two
// subtitle texts (the second may be empty).
struct aDialogLyric {
    uint32_t time = 0;
    std::string first;
    std::string second;
};

// A speaker: level id, the object that speaks and the index of its presentation.
struct aDialogLevelRecord {
    int levelId = 0;
    int objectId = 0;
    int presentation = 0;
};

// An interval in which one speaker talks.
struct aDialogKey {
    uint32_t start = 0;
    uint32_t end = 0;
    int levelId = 0;
};

struct aDialogAnimationFile {
    std::vector<aDialogLevelRecord> levels;
    std::vector<aDialogKey> keys;
};

namespace aDialogFiles {

// Parses one subtitle line: optional white space, the time in milliseconds, optionally a comma
// and a time code digits ':' digits '.' digits, optional white space, the text; "#" separates
// the first subtitle line from the second, and byte 160 becomes a blank. False (with the
// reason in *error) when the line does not have that form.
bool ParseLyricLine(const std::string& line, aDialogLyric& out, std::string* error = nullptr);

// Parses a whole ".dia" file: lines end at LF (a CR before it is dropped when present); bytes
// after the last LF are ignored. Every line must parse: the first that does not fails the
// file, with the reason and the line number in *error.
bool ReadLyrics(const char* data, size_t size, std::vector<aDialogLyric>& out, std::string* error = nullptr);

// Parses a ".dan" file: the count of speakers, that many records of three numbers (level id,
// object id, presentation index), then keys of three numbers (start, end, level id) up to the
// end or the first that cannot be read. False when the count or a speaker record is missing.
bool ReadAnimation(const char* data, size_t size, aDialogAnimationFile& out, std::string* error = nullptr);

}  // namespace aDialogFiles
