// File access of the engine streams.
#include "engine3d/stream/hostfile.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/kernel/path.h"

FILE* OpenHostFile(const char* windowsPath, const char* mode) {
  if (!windowsPath || !*windowsPath) return nullptr;
  const bool create = mode[0] == 'w' || mode[0] == 'a';
  platform::HostPath host =
      platform::TranslatePath(windowsPath, create ? platform::PathUse::Create : platform::PathUse::Open);
  if (!host.ok) return nullptr;
  FILE* f = std::fopen(host.path.c_str(), mode);
  if (f && create) platform::NotePathChanged(host.path);
  return f;
}

int64_t HostFileTime(FILE*, const char* windowsPath) {
  platform::HostPath host = platform::TranslatePath(windowsPath, platform::PathUse::Open);
  if (!host.ok) return -1;
  std::error_code ec;
  auto stamp = std::filesystem::last_write_time(host.path, ec);
  if (ec) return -1;
  auto sys = std::filesystem::file_time_type::clock::to_sys(stamp);
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}
