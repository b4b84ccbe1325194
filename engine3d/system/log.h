// The engine's log ("morv.log") behind pLog.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>

#include "engine3d/stream/stream.h"

#define MORV_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Abstract log. enabled is 1 while the object lives (0 before construction and after
// destruction), so late writers such as the allocator stay silent once the log is gone.
class TLog {
 public:
  TLog() : enabled(1) {}
  TLog(const TLog&) = default;
  TLog& operator=(const TLog&) = default;
  virtual ~TLog() { enabled = 0; }
  virtual void Add(int level, const char* format, ...) MORV_PRINTF(3, 4) = 0;
  virtual void Add(const char* format, ...) MORV_PRINTF(2, 3) = 0;
  virtual void Error(int level, const char* format, ...) MORV_PRINTF(3, 4) = 0;
  virtual void Error(const char* format, ...) MORV_PRINTF(2, 3) = 0;

  int enabled;
};

// Writes each line, then one line feed, and flushes: the file is complete after every call.
// Lines hold at most 511 characters; the rest of a longer text is dropped. The file is created
// (or truncated) by the first line, not when the object is built, so a program that loads the
// library and leaves without writing (a second copy of the game) leaves an existing log alone.
// A line the same as the one before it is not written again: the next different line (or the
// end) is preceded by one line giving the number of repeats. The file holds at most sizeLimit
// bytes: when it is full it is renamed to "<name>.1", which so keeps the run's start, and a new
// file goes on; when that one is full too it starts over (the ".1" file is kept). The ".1" file
// of an earlier run is removed by the first line.
class TSysLog : public TLog {
 public:
  TSysLog();
  explicit TSysLog(const char* fileName);  // the file is created or truncated by the first line
  TSysLog(const TSysLog&) = delete;  // one owner per open file
  TSysLog& operator=(const TSysLog&) = delete;
  ~TSysLog() override;

  void Add(int level, const char* format, ...) override MORV_PRINTF(3, 4);
  void Add(const char* format, ...) override MORV_PRINTF(2, 3);
  void Error(int level, const char* format, ...) override MORV_PRINTF(3, 4);
  void Error(const char* format, ...) override MORV_PRINTF(2, 3);

  void WriteLine(const char* format, va_list args);
  // Writes the count of repeats of the last line that is still pending, if any.
  void FlushRepeats();

  static constexpr long kSizeLimit = 2L * 1024 * 1024;

  std::string name;  // the whole path, however long (a cut one would name another file)
  TFileStream stream;
  int openTried = 0;  // the first line tried to open the file (a stream opened from outside is used as it is)
  std::mutex lock;    // lines come from the loading screen's thread too
  long sizeLimit = kSizeLimit;
  long written = 0;   // bytes in the file now
  int rotated = 0;    // the run's start was moved to "<name>.1"
  char last[512];     // the last line written, with its line feed
  int lastLength = 0;
  long repeats = 0;   // times the last line came again since it was written

 private:
  void Put(const char* text, int n);
  void PutRepeats();
};

// The engine's log, opened on "morv.log" in the current folder when the library loads.
extern TLog* const pLog;

// True while the object behind pLog exists: objects destroyed after it at unload (the frame
// manager is the last) must not write to it.
bool LogAlive();
