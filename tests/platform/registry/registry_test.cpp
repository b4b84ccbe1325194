/*
 * Checks a registry that holds nothing: opens and queries find no key, enumeration ends at once, a
 * write is refused, and closing fails for a null handle alone of the two tried. The version call
 * must likewise succeed while naming neither Windows platform.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include "platform/kernel/handle.h"
#include "platform/kernel/version.h"

namespace {

TEST(Registry, EveryKeyIsAbsentAndNothingIsWritten) {
  // Starts non-null so that the null check after the failed open proves the call cleared it.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\MEDIA\\0000", &key),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(key, nullptr);
  char name[16] = "x";
  EXPECT_EQ(RegEnumKeyA(HKEY_LOCAL_MACHINE, 0, name, sizeof name), static_cast<LONG>(ERROR_NO_MORE_ITEMS));
  EXPECT_STREQ(name, "");
  DWORD value = 1;
  EXPECT_NE(RegSetValueExA(HKEY_LOCAL_MACHINE, "VxD", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            static_cast<LONG>(ERROR_SUCCESS));
  DWORD type = 99, size = 4;
  EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "VxD", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(RegCloseKey(nullptr), static_cast<LONG>(ERROR_INVALID_HANDLE));
}

TEST(Registry, TheSystemIsNoWindowsPlatform) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_NE(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_NE(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  // The caller's size field is checked: 10 bytes cannot hold the structure, so the call fails.
  info.dwOSVersionInfoSize = 10;
  EXPECT_FALSE(GetVersionExA(&info));
}

}  // namespace
