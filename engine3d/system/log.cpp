// The engine log.
#include "engine3d/system/log.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/file.h"

TSysLog::TSysLog() = default;

namespace {
bool gLogAlive = false;  // constant-initialised, so valid before and after the log's lifetime
}

TSysLog::TSysLog(const char* fileName) {
  if (this == pLog) gLogAlive = true;
  name = fileName ? fileName : "";
}

TSysLog::~TSysLog() {
  if (this == pLog) gLogAlive = false;
  FlushRepeats();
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
    DeleteFileA((name + ".1").c_str());
    stream.Open(name.c_str(), smWrite);
  }
  if (!stream.Opened()) return;  // the file could not be created: lines are dropped
  // A stream opened anew from outside (a test capturing the lines) starts without a last line.
  if (const long at = std::ftell(stream.file); at != written) {
    lastLength = 0, repeats = 0;
    written = at < 0 ? 0 : at;
  }
  if (n + 1 == lastLength && std::memcmp(line, last, size_t(n + 1)) == 0) {
    ++repeats;
    return;
  }
  PutRepeats();
  Put(line, n + 1);
  std::memcpy(last, line, size_t(n + 1));
  lastLength = n + 1;
}

void TSysLog::FlushRepeats() {
  std::lock_guard<std::mutex> hold(lock);
  if (stream.Opened()) PutRepeats();
}

void TSysLog::PutRepeats() {
  if (repeats == 0) return;
  char text[96];
  const int n = std::snprintf(text, sizeof text, "(the line above came %ld more time%s)\n", repeats,
                              repeats == 1 ? "" : "s");
  repeats = 0;
  Put(text, n);
}

void TSysLog::Put(const char* text, int n) {
  if (written + n > sizeLimit && written > 0) {
    // Full: the run's start is kept in "<name>.1" once; later the current file starts over.
    stream.Close();
    const std::string start = name + ".1";
    if (!rotated) rotated = MoveFileExA(name.c_str(), start.c_str(), MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
    written = 0;
    if (stream.Open(name.c_str(), smWrite) != 0) return;
    char note[160];
    const int k = std::snprintf(note, sizeof note, "(the log was full; the run's start is in %s)\n", start.c_str());
    stream.Write(note, k);
    written += k;
  }
  stream.Write(text, n);
  stream.Commit();
  written += n;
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
