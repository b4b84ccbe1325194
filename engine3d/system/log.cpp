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

namespace {

// Copies text into out (room for limit characters) with every control character escaped:
// "\n", "\r" and "\t" as such, the others as "\xHH". Names read from data files end up in
// log lines; one holding a line break would otherwise write lines of its own. Returns the
// characters written; an escape that does not fit whole is dropped with the rest.
int EscapeControls(const char* text, int length, char* out, int limit) {
  static const char kHex[] = "0123456789ABCDEF";
  int n = 0;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char escape[4];
    int size = 0;
    if (c == '\n' || c == '\r' || c == '\t') {
      escape[0] = '\\', escape[1] = c == '\n' ? 'n' : c == '\r' ? 'r' : 't', size = 2;
    } else if (c < 0x20 || c == 0x7F) {
      escape[0] = '\\', escape[1] = 'x', escape[2] = kHex[c >> 4], escape[3] = kHex[c & 15], size = 4;
    } else {
      escape[0] = static_cast<char>(c), size = 1;
    }
    if (n + size > limit) break;
    for (int k = 0; k < size; ++k) out[n++] = escape[k];
  }
  return n;
}

}  // namespace

void TSysLog::WriteLine(const char* format, va_list args) {
  char text[512];
  int length = std::vsnprintf(text, sizeof text, format, args);
  if (length < 0) length = 0;
  if (length > 511) length = 511;
  // A text that ends in its own line break ("...\n" or "...\r\n") ends the line there.
  if (length > 0 && text[length - 1] == '\n') --length;
  if (length > 0 && text[length - 1] == '\r') --length;
  char line[512];
  const int n = EscapeControls(text, length, line, 511);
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
