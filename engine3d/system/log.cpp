// The engine log.
#include "engine3d/system/log.h"

#include <cstdio>

TSysLog::TSysLog() { name[0] = 0; }

namespace {
bool gLogAlive = false;  // constant-initialised, so valid before and after the log's lifetime
}

TSysLog::TSysLog(const char* fileName) {
  if (this == pLog) gLogAlive = true;
  std::snprintf(name, sizeof name, "%s", fileName ? fileName : "");
}

TSysLog::~TSysLog() {
  if (this == pLog) gLogAlive = false;
  if (stream.Opened()) stream.Close();
}

bool LogAlive() { return gLogAlive; }

void TSysLog::WriteLine(const char* format, va_list args) {
  char line[512];
  int n = std::vsnprintf(line, sizeof line, format, args);
  if (n < 0) n = 0;
  if (n > 511) n = 511;
  line[n] = '\n';
  std::lock_guard<std::mutex> hold(lock);
  if (!stream.Opened() && !openTried) {
    openTried = 1;
    stream.Open(name, smWrite);
  }
  if (!stream.Opened()) return;  // the file could not be created: lines are dropped
  stream.Write(line, n + 1);
  stream.Commit();
}

#define MORV_LOG_FORWARD(format) \
  va_list args;                  \
  va_start(args, format);        \
  WriteLine(format, args);       \
  va_end(args)

void TSysLog::Add(int, const char* format, ...) { MORV_LOG_FORWARD(format); }
void TSysLog::Add(const char* format, ...) { MORV_LOG_FORWARD(format); }
void TSysLog::Error(int, const char* format, ...) { MORV_LOG_FORWARD(format); }
void TSysLog::Error(const char* format, ...) { MORV_LOG_FORWARD(format); }

// Built early among the engine's statics so that everything built later can write to it.
__attribute__((init_priority(2007))) static TSysLog aSysLog("morv.log");
TLog* const pLog = &aSysLog;
