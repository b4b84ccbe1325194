// The movie library's error reporter: the game's reporter type, whose reports here are lines
// of the library's error log.
#include "game/engine/base/aErr.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "movieplayer/aErrorLog.h"
#include "platform/kernel/file.h"

namespace {

// Set by the reporter's construction, cleared by the first line written (also when that
// line's open fails).
uint8_t gFirstLine = 1;
// Keeps the latest line even if the log file could not be opened.
char gLastLine[256] = {};
unsigned gReports = 0;

const char* Safe(const char* text) { return text ? text : "(null)"; }

// A line is cut at 255 characters; a cut line still ends with its line feed.
int WriteLine(char* line, int formatted) {
    if (formatted < 0) line[0] = 0;
    // The caller's buffer must hold 256 bytes. A 300-character result was cut by snprintf to
    // indexes 0 to 254, so the line feed replaces the last character kept. At exactly 255 this
    // rewrites what is already there.
    if (formatted >= 255) {
        line[254] = '\n';
        line[255] = 0;
    }
    // Counting and copying come before the open, so LastText and ReportCount work without a
    // writable directory.
    ++gReports;
    std::snprintf(gLastLine, sizeof gLastLine, "%s", line);
    const char* mode = gFirstLine ? "wt" : "at";
    gFirstLine = 0;
    FILE* f = fopen_win(kMovieErrorLog, mode);
    if (f == nullptr) return 0;
    std::fputs(line, f);
    return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace

aErr gErr;

// The flag is shared by the whole file, so constructing any aErr, not just gErr, makes the next
// line empty the log.
aErr::aErr() { gFirstLine = 1; }
aErr::~aErr() = default;

int aMovieLog(int code, const char* text) {
    char line[256];
    // The line is formatted while the arguments are evaluated, so WriteLine receives it finished
    // along with its length.
    return WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s\n", long(code), Safe(text)));
}

void aMovieLogRestart() { gFirstLine = 1; }

// The level filters nothing; it is printed as the code of the line.
void aErr::Log(int level, const char* text) { aMovieLog(level, text); }

void aErr::Log1(int level, const char* text, int value) {
    char line[256];
    WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s %ld\n", long(level), Safe(text), long(value)));
}

void aErr::Log1(int level, const char* text, const char* detail) {
    char line[256];
    WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s %s\n", long(level), Safe(text), Safe(detail)));
}

void aErr::Log2(int level, const char* text, int value1, int value2) {
    char line[256];
    WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s %d, %d\n", long(level), Safe(text), value1, value2));
}

void aErr::Log3(int level, const char* text, int value1, int value2, int value3) {
    char line[256];
    WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s %d, %d, %d\n", long(level), Safe(text), value1,
                                  value2, value3));
}

void aErr::Log4(int level, const char* text, int value1, int value2, int value3, int value4) {
    char line[256];
    WriteLine(line, std::snprintf(line, sizeof line, "Error %ld: %s %d, %d, %d, %d\n", long(level), Safe(text), value1,
                                  value2, value3, value4));
}

int aErr::Format(int first, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    aMovieLog(first, text);
    // Gives the length of the text held here, not of the logged line: 600 characters return 511,
    // while with code 0 the log line has room for 245 of them.
    return n < 0 ? 0 : (n < int(sizeof text) ? n : int(sizeof text) - 1);
}

int aErr::Format2(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    aMovieLog(0, text);
    return n < 0 ? 0 : (n < int(sizeof text) ? n : int(sizeof text) - 1);
}

// The pointer stays the same, but the next report changes the text behind it.
const char* aErr::LastText() { return gLastLine; }
// Counts from loading on; aMovieLogRestart does not reset it.
unsigned aErr::ReportCount() { return gReports; }
