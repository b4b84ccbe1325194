/*
 * Turns each failure text and its numbers into one line, counts it, shows it to the observer,
 * keeps it and writes it to the log. Callers can take ReportCount before an operation and
 * afterwards ask FirstReportSince or Explained for the first cause reported. File faults go a
 * separate way: NoteFileFault keeps the first text until it is cleared, without making a report.
 * State is shared by all threads under locks or atomics, while returned texts lie in buffers of
 * the calling thread.
 */
#include "game/engine/base/aErr.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine3d/system/log.h"
#include "game/engine/base/aString.h"
#include "platform/kernel/file.h"

aErr gErr;

namespace {

constexpr int kLineSize = 512;

// Guards gLast, gRecent and gRecentNumber together, so a reader never sees a line paired with
// another report's number.
std::mutex gLastLock;
char gLast[kLineSize];
std::atomic<unsigned> gReports{0};
std::atomic<aErr::Observer> gObserver{nullptr};
std::atomic<aErr::CriticalHandler> gCritical{nullptr};
// A depth and not a flag, so nested aErrUnlogged objects work: logging resumes on this thread when
// the last one ends.
thread_local int gQuiet = 0;

// The latest lines, by report number, for FirstReportSince.
constexpr unsigned kRecent = 16;
char gRecent[kRecent][kLineSize];
unsigned gRecentNumber[kRecent];  // the report number each slot holds (0: none yet)

// One finished report line: the text, then the values, each after a blank unless the text
// already ends in one.
void Report(int level, const char* text, const char* detail, int nValues, const int* values) {
    // snprintf returns the length the full text would have had, so len can pass the buffer size
    // once a text is cut. Each later append therefore tests len first; without that, the remaining
    // size would wrap to a huge number.
    char line[kLineSize];
    int len = std::snprintf(line, sizeof line, "%s", text ? text : "(null)");
    if (detail && len < kLineSize) len += std::snprintf(line + len, sizeof line - len, "%s", detail);
    for (int i = 0; i < nValues && len < kLineSize; ++i) {
        // "size -> " with 5 gives "size -> 5", and "size" with 3 and 4 gives "size 3 4".
        const bool blank = len > 0 && line[len - 1] == ' ';
        len += std::snprintf(line + len, sizeof line - len, blank ? "%d" : " %d", values[i]);
    }
    const unsigned number = gReports.fetch_add(1, std::memory_order_relaxed) + 1;
    // Called before the lock is taken, so an observer may call LastText without a deadlock; it
    // still gets the previous line there.
    if (aErr::Observer observe = gObserver.load()) observe(line);
    if (gErr.keepLast) {
        std::lock_guard<std::mutex> hold(gLastLock);
        std::memcpy(gLast, line, sizeof gLast);
        // The slots form a ring: report 17 goes to slot 1 and replaces report 1.
        std::memcpy(gRecent[number % kRecent], line, sizeof line);
        gRecentNumber[number % kRecent] = number;
    }
    // Comes after the copies above, because the slashes are changed in the line itself; the kept
    // texts retain the game's own spelling.
    if (gErr.echo && gQuiet == 0 && LogAlive()) {
        // The log shows host paths with '/', also those the game built with '\\'.
        for (char* c = line; *c; ++c)
            if (*c == '\\') *c = '/';
        pLog->Add(level, "aErr(%d): %s", level, line);
    }
}

int FormatLocal(const char* format, va_list args) {
    char buffer[kLineSize];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return 0;
    // A cut text counts as 511 characters, the most the buffer holds beside its end mark.
    return n < kLineSize ? n : kLineSize - 1;
}

}  // namespace

aErr::aErr() : echo(1), keepLast(1) {}

aErrUnlogged::aErrUnlogged() { ++gQuiet; }
aErrUnlogged::~aErrUnlogged() { --gQuiet; }

aErr::~aErr() {
    delete messageText;
    messageText = nullptr;
    // Reports made after this point (from other destructors at exit) stay silent.
    echo = 0;
    keepLast = 0;
}

aErr::Observer aErr::Observe(Observer observer) { return gObserver.exchange(observer); }

void aErr::Log(int level, const char* text) { Report(level, text, nullptr, 0, nullptr); }

void aErr::Log1(int level, const char* text, int value) { Report(level, text, nullptr, 1, &value); }

void aErr::Log1(int level, const char* text, const char* detail) {
    Report(level, text, detail ? detail : "(null)", 0, nullptr);
}

void aErr::Log2(int level, const char* text, int value1, int value2) {
    const int v[] = {value1, value2};
    Report(level, text, nullptr, 2, v);
}

void aErr::Log3(int level, const char* text, int value1, int value2, int value3) {
    const int v[] = {value1, value2, value3};
    Report(level, text, nullptr, 3, v);
}

void aErr::Log4(int level, const char* text, int value1, int value2, int value3, int value4) {
    const int v[] = {value1, value2, value3, value4};
    Report(level, text, nullptr, 4, v);
}

int aErr::Format(int, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = FormatLocal(format, args);
    va_end(args);
    return n;
}

int aErr::Format2(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = FormatLocal(format, args);
    va_end(args);
    return n;
}

// Returns a copy, so reports from other threads cannot change the text while it is read. The next
// call on the same thread overwrites it.
const char* aErr::LastText() {
    static thread_local char copy[kLineSize];
    std::lock_guard<std::mutex> hold(gLastLock);
    std::memcpy(copy, gLast, sizeof copy);
    return copy;
}

unsigned aErr::ReportCount() { return gReports.load(std::memory_order_relaxed); }

std::string aErr::FirstReportSince(unsigned since) {
    std::string line;
    {
        std::lock_guard<std::mutex> hold(gLastLock);
        const unsigned first = since + 1;
        // With since 5 the wanted report is 6, in slot 6. Once report 22 has taken that slot the
        // numbers differ and the answer is empty, not a wrong line. Reports of all threads share
        // the count, so the line may come from another thread.
        if (gRecentNumber[first % kRecent] != first) return std::string();
        line = gRecent[first % kRecent];
    }
    // "aClass::Function -> what" or "aClass::Function - what": the head names only the place.
    const size_t place = line.find("::");
    // The "::" must stand before the first blank, so that one further on in a message is not taken
    // for a head. "aCursorImage::Init -> hcu Init FAILED -> 5" gives "hcu Init FAILED -> 5". The
    // arrow is tried over the whole line before the dash.
    if (place != std::string::npos && line.find(' ') > place) {
        for (const char* separator : {" -> ", " - "}) {
            const size_t at = line.find(separator);
            if (at != std::string::npos && at > place) return line.substr(at + std::strlen(separator));
        }
    }
    return line;
}

std::string aErr::Explained(const std::string& subject, unsigned since) {
    const std::string cause = FirstReportSince(since);
    if (cause.empty()) return subject;
    // Paths are compared as the log shows them, with '/'.
    auto slashed = [](std::string text) {
        for (char& c : text)
            if (c == '\\') c = '/';
        return text;
    };
    // Only the comparison uses the changed slashes: subject "gfx\a.bmp" is found in a cause naming
    // "gfx/a.bmp", and the cause is returned as reported.
    if (!subject.empty() && slashed(cause).find(slashed(subject)) != std::string::npos) return cause;
    return subject + ": " + cause;
}

aErr::CriticalHandler aErr::SetCriticalHandler(CriticalHandler handler) { return gCritical.exchange(handler); }

void aErr::Critical(const char* text) {
    // The handler is read once into a local, so replacing it on another thread cannot make it null
    // between test and call.
    if (CriticalHandler handler = gCritical.load()) handler(text ? text : "");
}

namespace {
std::mutex gFaultLock;
char gFault[kLineSize];
}  // namespace

const char* aErr::FileFaultText(const char* fileName, int error) {
    static thread_local char text[kLineSize];
    if (!fileName) fileName = "(null)";
    const std::string reason = platform::FileFaultReason(error);
    if (reason == platform::kFileMissing)
        std::snprintf(text, sizeof text, "Cannot find file %s", fileName);
    else
        std::snprintf(text, sizeof text, "Cannot read file %s (%s)", fileName, reason.c_str());
    return text;
}

const char* aErr::NoteFileFault(const char* fileName, int error) {
    const char* text = FileFaultText(fileName, error);
    std::lock_guard<std::mutex> hold(gFaultLock);
    // An empty first character means that no fault is held. Later faults still get their text
    // returned but do not replace the first, until ClearFileFault empties the buffer.
    if (gFault[0] == 0) std::memcpy(gFault, text, sizeof gFault);
    return text;
}

const char* aErr::FileFault() {
    static thread_local char copy[kLineSize];
    std::lock_guard<std::mutex> hold(gFaultLock);
    std::memcpy(copy, gFault, sizeof copy);
    return copy;
}

void aErr::ClearFileFault() {
    std::lock_guard<std::mutex> hold(gFaultLock);
    gFault[0] = 0;
}
