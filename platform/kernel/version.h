// The system version query. This system is none of the Windows platforms: the platform id is
// VER_PLATFORM_HOST, which code written for Windows treats as an unsupported system.
#pragma once

#include "platform/windef.h"

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr DWORD VER_PLATFORM_HOST = 0x100;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};

// Needs dwOSVersionInfoSize = sizeof(OSVERSIONINFOA) (148).
BOOL GetVersionExA(OSVERSIONINFOA* info);

namespace platform::testing {

// The platform id GetVersionExA reports (VER_PLATFORM_HOST unless a test sets another).
void SetReportedPlatform(DWORD platformId);

}  // namespace platform::testing
