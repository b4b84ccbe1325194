// The game's error reporter: every failure path passes a text naming the class, the operation
// and the reason, optionally with up to four numbers, and then returns its failure value.
// Nothing in the game depends on where the texts go; here they are written to the engine's log
// (one line each, standard error stays for what the player must read) and the last one is kept
// so that a caller or a test can see it.
#pragma once

#include <cstdint>
#include <string>

#include "game/engine/base/aRooObj.h"

class aString;

class aErr : public aBaseObject {
public:
    aErr();
    ~aErr() override;
    aErr(const aErr&) = delete;
    aErr& operator=(const aErr&) = delete;

    // Callers pass level 0 or 10000.
    static void Log(int level, const char* text);
    static void Log1(int level, const char* text, int value);
    static void Log1(int level, const char* text, const char* detail);
    static void Log2(int level, const char* text, int value1, int value2);
    static void Log3(int level, const char* text, int value1, int value2, int value3);
    static void Log4(int level, const char* text, int value1, int value2, int value3, int value4);

    // printf formatting into a 512-byte buffer local to the call; the result is dropped.
    // Returns the length of the (possibly cut) text.
    static int Format(int first, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static int Format2(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // A function told every finished report line (a test watching what a scenario reports);
    // answers the one it replaces. Null: none.
    using Observer = void (*)(const char* line);
    static Observer Observe(Observer observer);

    // The first line reported once ReportCount() had passed `since` (taken before a call that
    // failed), without the reporter's "aClass::Function -> " head: what the failed call's
    // innermost step said was wrong. Empty when nothing was reported since (or too much).
    static std::string FirstReportSince(unsigned since);
    // A subject (a file) with what its failed step reported since `since`: "subject: cause", or
    // the cause alone when it names the subject itself; the subject alone without a cause.
    static std::string Explained(const std::string& subject, unsigned since);

    // A fault the program cannot go on with (the location a chapter starts in cannot be shown).
    // The program sets the handler that tells the player and ends; without one (tests) the
    // call does nothing. Answers the handler it replaces.
    using CriticalHandler = void (*)(const char* text);
    static CriticalHandler SetCriticalHandler(CriticalHandler handler);
    static void Critical(const char* text);

    // The last reported line (without line end) and the number of reports so far.
    static const char* LastText();
    static unsigned ReportCount();

    // A file the program cannot go on without could not be opened (error: errno of the open).
    // Returns the player's text for it ("Cannot find file fl.ini", or "Cannot read file ..."
    // with the system's reason when the file is there but unreadable); the first such text
    // since the start is kept for the critical error box.
    static const char* NoteFileFault(const char* fileName, int error);
    // The same text, for a file the program can do without (nothing is kept).
    static const char* FileFaultText(const char* fileName, int error);
    static const char* FileFault();  // "" when none was noted
    static void ClearFileFault();

    aString* messageText = nullptr;  // unused; released by the destructor when set
    uint8_t echo = 1;                // 1: reports are written to the engine log
    uint8_t keepLast = 1;            // 1: the last report is kept for LastText()
};

// While one lives, the reports made on its thread are not written to the log (they are still
// counted, observed and kept): a retry of what was reported already.
class aErrUnlogged {
public:
    aErrUnlogged();
    ~aErrUnlogged();
    aErrUnlogged(const aErrUnlogged&) = delete;
    aErrUnlogged& operator=(const aErrUnlogged&) = delete;
};

// The one reporter of the program, constructed before main runs.
extern aErr gErr;
