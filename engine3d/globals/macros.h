// Fatal and warning boxes that name the call site.
#pragma once

// Shows "<text><detail> (file '<file>' line: <line>)" (at most 255 characters) in a message box
// without owner, default caption and an OK button, then ends the process with abort().
[[noreturn]] void KernelAbort(const char* text, const char* detail, const char* file, int line);
// The same box; returns to the caller.
void KernelWarning(const char* text, const char* detail, const char* file, int line);

// Formats the box text of both functions into out (at least 256 bytes); returns out.
char* FormatKernelMessage(char* out, const char* text, const char* detail, const char* file, int line);
