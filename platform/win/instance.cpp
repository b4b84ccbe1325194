// The single-instance lock over flock(2): the kernel drops it when the process ends, however it
// ends, so a crashed game never blocks the next start.
#include "platform/win/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {
int gLockFd = -1;
}

BOOL AcquireInstanceLock(LPCSTR name) {
  if (gLockFd >= 0) return TRUE;
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  if (!folder || !*folder) folder = "/tmp";
  std::string file = std::string(folder) + "/";
  for (const char* p = name ? name : "program"; *p; ++p)
    file += (*p == '/' || *p == ' ') ? '_' : *p;
  file += "-" + std::to_string(static_cast<long>(getuid())) + ".lock";
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return TRUE;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? FALSE : TRUE;
  }
  gLockFd = fd;
  return TRUE;
}

void ReleaseInstanceLock() {
  if (gLockFd < 0) return;
  flock(gLockFd, LOCK_UN);
  close(gLockFd);
  gLockFd = -1;
}
