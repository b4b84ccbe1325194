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
int gFolderLockFd = -1;

// Locks the open file for this process; FALSE only when another process holds it.
BOOL LockOrClose(int fd, int* held) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return taken ? FALSE : TRUE;
  }
  *held = fd;
  return TRUE;
}
}  // namespace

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
  return LockOrClose(fd, &gLockFd);
}

BOOL AcquireFolderInstanceLock() {
  if (gFolderLockFd >= 0) return TRUE;
  // A folder can be locked like a file: the lock lives on the folder's inode, so two paths to
  // one folder meet, and the folder holds nothing afterwards.
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return TRUE;
  return LockOrClose(fd, &gFolderLockFd);
}

void ReleaseInstanceLock() {
  for (int* fd : {&gLockFd, &gFolderLockFd}) {
    if (*fd < 0) continue;
    flock(*fd, LOCK_UN);
    close(*fd);
    *fd = -1;
  }
}
