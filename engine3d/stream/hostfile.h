// The engine streams' access to files through the platform layer.
#pragma once

#include <cstdint>
#include <cstdio>

// Opens a Windows-style path with a C runtime mode ("rb", "wb", "rb+"); null when the path is
// refused, missing or cannot be created.
FILE* OpenHostFile(const char* windowsPath, const char* mode);
// Modification time, in seconds since 1970, of the file opened on windowsPath; -1 when unknown.
int64_t HostFileTime(FILE* file, const char* windowsPath);
