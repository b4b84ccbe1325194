// Fatal and warning boxes.
#include "engine3d/globals/macros.h"

#include <cstdio>
#include <cstdlib>

#include "platform/win/messagebox.h"

char* FormatKernelMessage(char* out, const char* text, const char* detail, const char* file, int line) {
  // snprintf cuts longer text at 255 characters and still terminates it. Null strings are replaced
  // by empty ones because %s needs a valid pointer.
  std::snprintf(out, 256, "%s%s (file '%s' line: %d)", text ? text : "", detail ? detail : "", file ? file : "",
                line);
  return out;
}

void KernelAbort(const char* text, const char* detail, const char* file, int line) {
  char message[256];
  // The call returns only once the box is closed, so the process lives until then.
  MessageBoxA(nullptr, FormatKernelMessage(message, text, detail, file, line), nullptr, MB_OK);
  std::abort();
}

void KernelWarning(const char* text, const char* detail, const char* file, int line) {
  char message[256];
  MessageBoxA(nullptr, FormatKernelMessage(message, text, detail, file, line), nullptr, MB_OK);
}
