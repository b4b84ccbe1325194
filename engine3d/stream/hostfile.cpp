// File access of the engine streams.
#include "engine3d/stream/hostfile.h"

#include "platform/kernel/file.h"

// Passes file opening and modification time lookups to the platform layer by Windows path; a null
// or empty path opens nothing.
FILE* OpenHostFile(const char* windowsPath, const char* mode) {
  if (!windowsPath || !*windowsPath) return nullptr;
  return fopen_win(windowsPath, mode);
}

// Looks the path up anew; the open file is not consulted.
int64_t HostFileTime(FILE*, const char* windowsPath) {
  StatWin st;
  if (stat_win(windowsPath, &st) != 0) return -1;
  return st.modifyTime;
}
