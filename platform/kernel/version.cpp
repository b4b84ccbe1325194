/*
 * Answers the version query with version 1.0 and a platform id held in an atomic, so a test can
 * change it while other threads ask.
 */
#include "platform/kernel/version.h"

#include <cstring>

#include "platform/kernel/handle.h"

#include <atomic>

static_assert(sizeof(OSVERSIONINFOA) == 148);

namespace {
std::atomic<DWORD> reportedPlatform{VER_PLATFORM_HOST};
}

void platform::testing::SetReportedPlatform(DWORD platformId) { reportedPlatform = platformId; }

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memset(info, 0, sizeof *info);
  // The clearing above wiped the size too.
  info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  info->dwMajorVersion = 1;
  info->dwPlatformId = reportedPlatform;
  return TRUE;
}
