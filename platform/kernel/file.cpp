/*
 * Carries out Win32 file calls and C-style helpers on Windows paths with POSIX descriptors. A path
 * is translated to a host path, then the operation acts on the entry relative to an opened folder,
 * and changes are reported back so that cached directory listings stay current. Failures are
 * delivered through both the Win32 last error and errno, because callers of either style share the
 * same route. Open files live in the handle table as shared objects that own their descriptor.
 * Text-mode streams add a layer that converts line ends over a raw binary stream.
 */
#include "platform/kernel/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cstring>

#include "platform/kernel/handle_table.h"
#include "platform/kernel/path.h"

namespace platform::detail {
namespace {

// Owns the descriptor: it is closed when the last shared pointer goes, whether that is held by the
// handle table or by a call still in progress.
struct FileObject : KernelObject {
  int fd = -1;
  ~FileObject() override {
    if (fd >= 0) close(fd);
  }
};

// Translates a path, reporting refusals through the last error and errno; listed tells whether
// the entry is there as far as the calling thread's run of trusted look-ups goes.
bool Translate(const char* given, PathUse use, std::string& host, bool* listed = nullptr) {
  if (given == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    errno = EINVAL;
    return false;
  }
  HostPath p = TranslatePath(given, use);
  if (!p.ok) {
    // The three kinds of failure stay apart in the last error but share ENOENT in errno.
    // FileFaultReason relies on ERROR_INVALID_NAME to tell a refusal from a missing file.
    SetLastError(p.failure == PathFailure::FileMissing ? ERROR_FILE_NOT_FOUND
                 : p.failure == PathFailure::Refused   ? ERROR_INVALID_NAME
                                                       : ERROR_PATH_NOT_FOUND);
    errno = ENOENT;
    return false;
  }
  host = std::move(p.path);
  if (listed) *listed = p.listed;
  return true;
}

// Runs op on the translated path; when the file system changed behind the cached listing
// (the entry vanished), the listing is dropped and the path translated once more.
template <class Op>
bool WithHostPath(const char* given, PathUse use, Op op) {
  // op can run twice, so whatever it captures must be overwritten on the second run rather than
  // added to. It must also leave its reason in errno when it returns false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string host;
    if (!Translate(given, use, host)) return false;
    // Cleared so that an op failing without setting errno is not taken for an earlier ENOENT and
    // retried.
    errno = 0;
    if (op(host)) return true;
    int err = errno;
    if (err != ENOENT || attempt == 1) {
      SetLastErrorFromErrno(err);
      // Put back after the conversion, since callers such as fopen_win and access_win hand errno
      // on to their own callers.
      errno = err;
      return false;
    }
    // Translated again from fresh listings, a link swapped in on the way is refused by name.
    NotePathChanged(host);
    ForgetListingsOnTheWay(host);
  }
  return false;
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
  // -1 stands for no descriptor, so the result of a failed open can be passed straight in.
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Runs op(folder, name) on the entry a host path names, relative to its checked folder (see
// OpenEntryFolder); false with errno when the folder cannot be opened or is refused.
template <class Op>
bool AtEntry(const std::string& host, bool followLink, Op op) {
  std::string name;
  const Descriptor folder(OpenEntryFolder(host, name, followLink));
  if (folder.fd < 0) return false;
  return op(folder.fd, name.c_str());
}

// stat of the entry a host path names, a link followed only where it stays inside.
bool StatEntry(const std::string& host, struct stat& st) {
  // The link is followed while the folder is being opened; AT_SYMLINK_NOFOLLOW then keeps fstatat
  // from following one by itself at the last step.
  return AtEntry(host, true,
                 [&](int folder, const char* name) { return fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0; });
}

// The shared pointer returned keeps the descriptor open until the calling function ends, even if
// the handle is closed meanwhile by another thread.
std::shared_ptr<FileObject> FindFile(HANDLE h) {
  auto f = FindHandleOf<FileObject>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

}  // namespace
}  // namespace platform::detail

using namespace platform::detail;
using platform::PathUse;

// Share mode, security attributes, file attributes and template handle are accepted but have no
// effect. Access without GENERIC_READ or GENERIC_WRITE opens for reading.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
  int flags = 0;
  bool read = (desiredAccess & GENERIC_READ) != 0;
  bool write = (desiredAccess & GENERIC_WRITE) != 0;
  flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  // Create suits the dispositions that may make the file, where the last name need not exist yet;
  // the two that need an existing file switch to Open.
  PathUse use = PathUse::Create;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: use = PathUse::Open; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; use = PathUse::Open; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  int fd = -1;
  bool existed = false;
  bool ok = WithHostPath(fileName, use, [&](const std::string& host) {
    struct stat st {};
    // Looked up before opening, because afterwards a file just made could not be told from an old
    // one. The answer decides both the listing update and ERROR_ALREADY_EXISTS.
    existed = StatEntry(host, st);
    // Without this test a read-only open of a folder would succeed on Linux and yield a handle
    // whose reads fail.
    if (existed && S_ISDIR(st.st_mode)) {
      errno = EISDIR;  // a folder is no file (denied access, as on Windows)
      return false;
    }
    fd = platform::OpenInside(host, flags, 0644);
    if (fd >= 0 && !existed) platform::NotePathChanged(host);
    return fd >= 0;
  });
  if (!ok) return INVALID_HANDLE_VALUE;
  auto f = std::make_shared<FileObject>();
  f->fd = fd;
  // The last error is set on success too: a caller of OPEN_ALWAYS or CREATE_ALWAYS learns from it
  // whether the file was there before.
  SetLastError(existed && (disposition == OPEN_ALWAYS || disposition == CREATE_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return AddHandle(std::move(f));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD readOut, LPOVERLAPPED overlapped) {
  if (readOut) *readOut = 0;
  auto f = FindFile(file);
  if (!f) return FALSE;
  if (overlapped != nullptr || (buffer == nullptr && toRead > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char* p = static_cast<char*>(buffer);
  DWORD total = 0;
  // A short read is not the end of the file, so reading goes on until the request is filled or
  // read returns 0. With 100 bytes asked and 30 left, the passes give 30 and 0, and the call
  // succeeds with a count of 30.
  while (total < toRead) {
    ssize_t n = read(f->fd, p + total, toRead - total);
    if (n < 0) {
      // A signal arrived before any data was moved; the same request is simply repeated.
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(errno);
      if (readOut) *readOut = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (readOut) *readOut = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD writtenOut, LPOVERLAPPED overlapped) {
  if (writtenOut) *writtenOut = 0;
  auto f = FindFile(file);
  if (!f) return FALSE;
  if (overlapped != nullptr || (buffer == nullptr && toWrite > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const char* p = static_cast<const char*>(buffer);
  DWORD total = 0;
  // write may take fewer bytes than offered, so the rest is offered again from p + total. On an
  // error the count still tells how much went out before it.
  while (total < toWrite) {
    ssize_t n = write(f->fd, p + total, toWrite - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(errno);
      if (writtenOut) *writtenOut = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (writtenOut) *writtenOut = total;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  auto f = FindFile(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  // The low half goes through uint32_t so that its top bit is not spread over the high half. Low
  // bits 0x80000000 with a high half of 0 mean +2147483648; without distanceHigh the same bits are
  // a signed -2147483648.
  int64_t dist = distanceHigh ? (static_cast<int64_t>(*distanceHigh) << 32) | static_cast<uint32_t>(distance)
                              : static_cast<int64_t>(distance);
  int64_t base;
  if (method == FILE_BEGIN) {
    base = 0;
  } else if (method == FILE_CURRENT) {
    base = lseek(f->fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    // The end is taken from fstat, which leaves the file position alone should a later check
    // refuse the move.
    struct stat st {};
    if (fstat(f->fd, &st) != 0) {
      SetLastErrorFromErrno(errno);
      return INVALID_SET_FILE_POINTER;
    }
    base = st.st_size;
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t target = base + dist;
  if (base < 0 || target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  // A target beyond the end is accepted; the file grows when something is written there or
  // SetEndOfFile is called.
  if (lseek(f->fd, target, SEEK_SET) < 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so a caller needs a
  // cleared last error to tell success from failure.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(target & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  auto f = FindFile(file);
  if (!f) return INVALID_FILE_SIZE;
  struct stat st {};
  if (fstat(f->fd, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_FILE_SIZE;
  }
  // A size of 5368709120 bytes (0x140000000) is split into a high half of 1 and a returned low
  // half of 1073741824.
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
  // Cleared for the same reason as in SetFilePointer: a low half of 0xFFFFFFFF may be a real size.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(st.st_size) & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE file) {
  auto f = FindFile(file);
  if (!f) return FALSE;
  if (fsync(f->fd) != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL SetEndOfFile(HANDLE file) {
  auto f = FindFile(file);
  if (!f) return FALSE;
  // The current position becomes the new size, so SetFilePointer has to come first. A position
  // short of the end cuts the file; one beyond it extends the file with zeros.
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName) {
  bool ok = WithHostPath(fileName, PathUse::Open, [](const std::string& host) {
    // With links not followed, deleting a link removes the link and leaves its target. Flag 0
    // makes unlinkat refuse folders, which belong to RemoveDirectoryA.
    if (!AtEntry(host, false, [](int folder, const char* name) { return unlinkat(folder, name, 0) == 0; }))
      return false;
    platform::NotePathChanged(host);
    return true;
  });
  return ok ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  bool ok = WithHostPath(pathName, PathUse::Create, [](const std::string& host) {
    // An entry already bearing the name, folder or not, makes mkdirat fail with EEXIST, so the
    // call returns FALSE. Parent folders are not made.
    if (!AtEntry(host, false, [](int folder, const char* name) { return mkdirat(folder, name, 0755) == 0; }))
      return false;
    platform::NotePathChanged(host);
    return true;
  });
  return ok ? TRUE : FALSE;
}

BOOL RemoveDirectoryA(LPCSTR pathName) {
  bool ok = WithHostPath(pathName, PathUse::Open, [](const std::string& host) {
    // AT_REMOVEDIR accepts empty folders alone; one with entries left in it fails and stays
    // untouched.
    if (!AtEntry(host, false,
                 [](int folder, const char* name) { return unlinkat(folder, name, AT_REMOVEDIR) == 0; }))
      return false;
    platform::NotePathChanged(host);
    return true;
  });
  return ok ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
  // Both names act relative to their checked folders: the entry itself is moved (a link as a
  // link), and a link swapped in for a folder on the way is refused.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string from, to, fromName, toName;
    if (!Translate(existingName, PathUse::Open, from)) return FALSE;
    if (!Translate(newName, PathUse::Create, to)) return FALSE;
    const Descriptor fromFolder(platform::OpenEntryFolder(from, fromName, false));
    // The second folder is not opened once the first has failed, so errno still holds the first
    // failure when it is read below.
    const Descriptor toFolder(fromFolder.fd < 0 ? -1 : platform::OpenEntryFolder(to, toName, false));
    if (fromFolder.fd < 0 || toFolder.fd < 0) {
      // Copied at once, as the calls that refresh the listings may change errno.
      const int error = errno;
      if (error == ENOENT && attempt == 0) {
        for (const std::string* p : {&from, &to}) {
          platform::NotePathChanged(*p);
          platform::ForgetListingsOnTheWay(*p);
        }
        continue;
      }
      SetLastErrorFromErrno(error);
      return FALSE;
    }
    struct stat st {};
    // When both names translate to the same host path, the entry found would be the source itself,
    // so that case goes on to the rename. A link at the target counts as existing even if it leads
    // nowhere.
    if (from != to && fstatat(toFolder.fd, toName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (flags & MOVEFILE_REPLACE_EXISTING) == 0) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    // Contents are flushed before the rename, so that after a crash the new name does not stand
    // for data that had not reached the disk.
    if (flags & MOVEFILE_WRITE_THROUGH) {
      const Descriptor file(openat(fromFolder.fd, fromName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      // ELOOP from O_NOFOLLOW means the entry is a link. Its target is then opened through
      // OpenInside to be flushed, while the rename below still moves the link.
      const int fd = file.fd >= 0 ? file.fd : errno == ELOOP ? platform::OpenInside(from, O_RDONLY) : -1;
      // Takes ownership of the second descriptor when there is one; when fd is the one file
      // already owns, it holds -1 so that nothing is closed twice.
      const Descriptor followed(fd == file.fd ? -1 : fd);
      if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
      }
      if (fsync(fd) != 0) {
        SetLastErrorFromErrno(errno);
        return FALSE;
      }
    }
    if (renameat(fromFolder.fd, fromName.c_str(), toFolder.fd, toName.c_str()) != 0) {
      SetLastErrorFromErrno(errno);
      return FALSE;
    }
    platform::NotePathChanged(from);
    platform::NotePathChanged(to);
    if (flags & MOVEFILE_WRITE_THROUGH) {
      // Flushing the folder makes the renamed entry itself durable. Its outcome does not change
      // the result, because the move has already happened.
      const Descriptor folder(openat(toFolder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (folder.fd >= 0) fsync(folder.fd);
    }
    return TRUE;
  }
  return FALSE;
}

// Without flags an existing target is refused with ERROR_ALREADY_EXISTS instead of being replaced.
BOOL MoveFileA(LPCSTR existingName, LPCSTR newName) { return MoveFileExA(existingName, newName, 0); }

// A nonzero unique builds the name without touching the disk; with 0, numbers are tried until a
// new empty file is made. The name is the folder, up to three characters of the prefix,
// hexadecimal digits and ".tmp". Returns the number used, 0 on failure.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
  if (pathName == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = pathName;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  const std::string prefix = std::string(prefixString ? prefixString : "").substr(0, 3);
  // A start that differs between processes and between calls; collisions are retried.
  static std::atomic<unsigned> counter{0};
  const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u +
                        static_cast<unsigned>(time(nullptr)) + counter.fetch_add(7919);
  for (unsigned attempt = 0; attempt < 0x10000; ++attempt) {
    // A search number stays within 16 bits, and 0 becomes 1 because a return of 0 means failure: a
    // sum of 0x20000 gives 1. A number supplied by the caller is returned whole, though just its
    // low 16 bits appear in the name.
    const UINT number = unique ? unique : ((seed + attempt) & 0xFFFF) | (((seed + attempt) & 0xFFFF) ? 0 : 1);
    char name[16];
    snprintf(name, sizeof name, "%X.tmp", number & 0xFFFF);
    std::string candidate = folder + prefix + name;
    // The terminator counts towards MAX_PATH, which bounds what is copied into the caller's
    // buffer.
    if (candidate.size() + 1 > MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    if (unique) {  // only the name is made
      memcpy(tempFileName, candidate.c_str(), candidate.size() + 1);
      return unique;
    }
    // Stays 0 when the path cannot be translated, which ends the search below with the last error
    // already set.
    int error = 0;
    bool ok = WithHostPath(candidate.c_str(), PathUse::Create, [&](const std::string& host) {
      // O_EXCL makes testing for the name and taking it a single step, so two processes cannot
      // both claim the same file.
      int fd = platform::OpenInside(host, O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd < 0) {
        error = errno;
        return false;
      }
      close(fd);
      platform::NotePathChanged(host);
      return true;
    });
    if (ok) {
      memcpy(tempFileName, candidate.c_str(), candidate.size() + 1);
      return number;
    }
    // A taken name is the one failure worth another number; a missing folder or denied access
    // would fail the same way again.
    if (error != EEXIST) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

int RemoveLeftoverTempFiles(LPCSTR pathName, LPCSTR prefixString) {
  const std::string prefix = std::string(prefixString ? prefixString : "").substr(0, 3);
  auto ours = [&](int, const char* name) {
    const size_t length = strlen(name);
    // The bounds allow one to four digits plus ".tmp", matching what GetTempFileNameA makes. With
    // prefix "abc", "abc1F.tmp" (9 characters) passes and "abcXY.tmp" fails the digit test.
    // Checking the length first also keeps the pointer arithmetic below within the name.
    if (length < prefix.size() + 5 || length > prefix.size() + 8) return false;
    if (strncasecmp(name, prefix.c_str(), prefix.size()) != 0 || strcasecmp(name + length - 4, ".tmp") != 0)
      return false;
    for (size_t i = prefix.size(); i < length - 4; ++i)
      if (!isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
  };
  int removed = 0;
  WithHostPath(pathName ? pathName : "", PathUse::Open, [&](const std::string& host) {
    removed = platform::RemoveFilesNamed(host, ours);
    // True even when nothing was removed, so an empty or unreadable folder counts as 0 and causes
    // no retry.
    return true;
  });
  return removed;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  struct stat st {};
  bool writable = false;
  bool ok = WithHostPath(fileName, PathUse::Open, [&](const std::string& host) {
    return AtEntry(host, true, [&](int folder, const char* name) {
      if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      writable = faccessat(folder, name, W_OK, AT_SYMLINK_NOFOLLOW) == 0;
      return true;
    });
  });
  if (!ok) return INVALID_FILE_ATTRIBUTES;
  DWORD attrs = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  // Read-only as a file's own mark: no write permission for anyone, or none for this user
  // (root may write to every file, so the permission test alone never finds one).
  if ((st.st_mode & 0222) == 0 || !writable) attrs |= FILE_ATTRIBUTE_READONLY;
  return attrs;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  std::string folder = platform::GameFolder();
  size_t len = folder.size();
  // The two results count differently: the size needed includes the terminator, the length copied
  // does not. For a folder of 7 characters a buffer of 7 returns 8, and a buffer of 8 returns 7.
  if (buffer == nullptr || bufferLength < len + 1) return static_cast<DWORD>(len + 1);
  memcpy(buffer, folder.c_str(), len + 1);
  return static_cast<DWORD>(len);
}

// Answers for the running program alone, so module must be null. The result is the host's path as
// the system gives it, not a Windows path.
DWORD GetModuleFileNameA(HINSTANCE module, LPSTR fileName, DWORD size) {
  if (module != nullptr || fileName == nullptr || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  char tmp[4096];
  // readlink adds no terminator; one byte is held back for it.
  ssize_t len = readlink("/proc/self/exe", tmp, sizeof tmp - 1);
  if (len < 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  size_t n = static_cast<size_t>(len);
  // A path that does not fit is cut and terminated, and size itself is returned: 10 characters
  // into a buffer of 8 store 7 and return 8.
  if (n + 1 > size) {
    memcpy(fileName, tmp, size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INVALID_PARAMETER);
    return size;
  }
  memcpy(fileName, tmp, n);
  fileName[n] = '\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(n);
}

// ---------------------------------------------------------------------------------------------
// Text mode over a raw stream.

namespace {

// Belongs to the text stream, along with the raw stream it points to; TextClose releases both.
struct TextCookie {
  FILE* raw = nullptr;
  bool atEof = false;  // a Ctrl-Z ended the text
};

ssize_t TextRead(void* c, char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  if (t->atEof || size == 0) return 0;
  size_t out = 0;
  while (out < size) {
    int ch = getc(t->raw);
    if (ch == EOF) break;
    // Ctrl-Z ends the text even if bytes follow. The mark is kept in the cookie so that later
    // reads also report the end, until a seek clears it.
    if (ch == 0x1A) {
      t->atEof = true;
      break;
    }
    if (ch == '\r') {
      // The following byte is taken from the raw stream, so a CR LF pair is joined even where the
      // caller's buffer ends. A lone CR is kept and the byte after it pushed back: "A\r\nB\rC"
      // reads as "A\nB\rC".
      int next = getc(t->raw);
      if (next == '\n') {
        ch = '\n';
      } else if (next != EOF) {
        ungetc(next, t->raw);
      }
    }
    buf[out++] = static_cast<char>(ch);
  }
  // An error after some bytes were read is held over, so that those bytes are delivered first.
  if (out == 0 && ferror(t->raw)) return -1;
  return static_cast<ssize_t>(out);
}

ssize_t TextWrite(void* c, const char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  // The result counts the caller's bytes and leaves out the added CRs: "a\n" puts three bytes into
  // the raw stream and returns 2.
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && putc('\r', t->raw) == EOF) return i == 0 ? -1 : static_cast<ssize_t>(i);
    if (putc(buf[i], t->raw) == EOF) return i == 0 ? -1 : static_cast<ssize_t>(i);
  }
  return static_cast<ssize_t>(size);
}

// Offsets count raw bytes, so a CR LF pair is two although it reads as one character.
int TextSeek(void* c, off64_t* offset, int whence) {
  auto* t = static_cast<TextCookie*>(c);
  if (fseeko(t->raw, *offset, whence) != 0) return -1;
  t->atEof = false;
  *offset = ftello(t->raw);
  return 0;
}

int TextClose(void* c) {
  auto* t = static_cast<TextCookie*>(c);
  int r = fclose(t->raw);
  // Freed even if fclose reports an error, since the stream is gone either way.
  delete t;
  return r;
}

}  // namespace

FILE* fopen_win(const char* windowsPath, const char* mode) {
  if (windowsPath == nullptr || mode == nullptr || mode[0] == '\0') {
    errno = EINVAL;
    return nullptr;
  }
  bool binary = strchr(mode, 'b') != nullptr;
  bool creates = mode[0] == 'w' || mode[0] == 'a';
  const bool update = strchr(mode, '+') != nullptr;
  // The raw stream is binary whatever was asked, as line ends are converted in the layer above:
  // "r+" becomes "r+b" and "wt" becomes "wb".
  std::string rawMode;
  rawMode += mode[0];
  if (update) rawMode += '+';
  rawMode += 'b';
  int flags = update ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
  // Creating and truncating must be asked for here, because fdopen does neither on a descriptor
  // that is already open.
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  FILE* raw = nullptr;
  bool ok = WithHostPath(windowsPath, creates ? PathUse::Create : PathUse::Open, [&](const std::string& host) {
    struct stat st {};
    bool existed = StatEntry(host, st);
    if (existed && S_ISDIR(st.st_mode)) {
      errno = EISDIR;  // a folder is no file (denied access, as on Windows)
      return false;
    }
    const int fd = platform::OpenInside(host, flags, 0666);
    if (fd < 0) return false;
    raw = fdopen(fd, rawMode.c_str());
    if (raw == nullptr) {
      // close may overwrite errno, and WithHostPath reads it right after this returns.
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    if (!existed) platform::NotePathChanged(host);
    return true;
  });
  if (!ok) return nullptr;
  if (binary) return raw;
  auto* cookie = new TextCookie;
  cookie->raw = raw;
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  FILE* text = fopencookie(cookie, rawMode.c_str(), io);
  if (text == nullptr) {
    // No text stream exists to call TextClose, so both parts are released by hand.
    fclose(raw);
    delete cookie;
  }
  return text;
}

int access_win(const char* windowsPath, int mode) {
  if (mode == 0 && platform::TrustingListings()) {
    // Whether it is there: a listing of the run of trusted look-ups answers (and a name not
    // found is not there either).
    std::string host;
    bool listed = false;
    if (!Translate(windowsPath, PathUse::Open, host, &listed)) return -1;
    // A name translated but not listed falls through to the real test on the file system.
    if (listed) return 0;
  }
  int how = F_OK;
  // Bit 2 asks for writing and bit 4 for reading, so 6 tests both; with neither, existence alone
  // is tested.
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  bool ok = WithHostPath(windowsPath, PathUse::Open, [&](const std::string& host) {
    return AtEntry(host, true,
                   [&](int folder, const char* name) { return faccessat(folder, name, how, AT_SYMLINK_NOFOLLOW) == 0; });
  });
  return ok ? 0 : -1;
}

int remove_win(const char* windowsPath) {
  bool ok = WithHostPath(windowsPath, PathUse::Open, [](const std::string& host) {
    const bool removed = AtEntry(host, false, [](int folder, const char* name) {
      // Linux reports EISDIR when unlinkat meets a folder, and the second call then removes it if
      // it is empty. DeleteFileA has no such second step.
      return unlinkat(folder, name, 0) == 0 || (errno == EISDIR && unlinkat(folder, name, AT_REMOVEDIR) == 0);
    });
    if (!removed) return false;
    platform::NotePathChanged(host);
    return true;
  });
  return ok ? 0 : -1;
}

int mkdir_win(const char* windowsPath) { return CreateDirectoryA(windowsPath, nullptr) ? 0 : -1; }

int stat_module(StatWin* out) {
  char path[4096];
  const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
  // Checked before the terminator is written, as a length of -1 would index in front of the array.
  if (len < 0 || out == nullptr) return -1;
  path[len] = '\0';
  struct stat st {};
  if (stat(path, &st) != 0) return -1;
  out->mode = S_ISDIR(st.st_mode) ? STATWIN_IFDIR : S_ISREG(st.st_mode) ? STATWIN_IFREG : 0;
  out->size = st.st_size;
  out->modifyTime = st.st_mtim.tv_sec;
  return 0;
}

int stat_win(const char* windowsPath, StatWin* out) {
  struct stat st {};
  bool ok = WithHostPath(windowsPath, PathUse::Open, [&](const std::string& host) { return StatEntry(host, st); });
  if (!ok || out == nullptr) return -1;
  out->mode = S_ISDIR(st.st_mode) ? STATWIN_IFDIR : S_ISREG(st.st_mode) ? STATWIN_IFREG : 0;
  out->size = st.st_size;
  out->modifyTime = st.st_mtim.tv_sec;
  return 0;
}

namespace platform {

bool ReadWholeFile(const char* windowsPath, std::string& bytes, std::string* error) {
  // Cleared before opening, so old contents do not survive a failed open. After a read error the
  // bytes read so far remain, so the result must be checked before they are used.
  bytes.clear();
  FILE* f = fopen_win(windowsPath, "rb");
  if (f == nullptr) {
    if (error) *error = std::string("cannot open \"") + (windowsPath ? windowsPath : "") + "\"";
    return false;
  }
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool bad = ferror(f) != 0;
  fclose(f);
  if (bad) {
    if (error) *error = std::string("cannot read \"") + windowsPath + "\"";
    return false;
  }
  return true;
}

// Takes the errno of a failed call and must run before anything else changes the last error, which
// is what separates a refused path from a missing one.
std::string FileFaultReason(int error) {
  if (error == ENOENT && GetLastError() == ERROR_INVALID_NAME) {
    const std::string why = LastRefusal();
    return "refused: " + (why.empty() ? std::string("it, or a link on its way, leads outside the game folder") : why);
  }
  if (error == ENOENT || error == ENOTDIR) return kFileMissing;
  if (error == EISDIR) return "it is a folder, not a file";
  return strerror(error);
}

int RemoveFilesNamed(const std::string& hostFolder, const std::function<bool(int folder, const char* name)>& ours) {
  // The folder is opened where it really lies inside, and its entries are looked at and removed
  // relative to it, so that no link swapped in leads the removal elsewhere.
  const int folder = OpenFolderInside(hostFolder, O_RDONLY);
  if (folder < 0) return 0;
  // fdopendir takes over its descriptor and closedir closes it. The duplicate leaves folder open
  // under this function's own control for the calls made relative to it.
  const int listed = dup(folder);
  DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) close(listed);
    close(folder);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    struct stat st {};
    // Regular files alone go on to the name test: links are not followed, and folders, "." and
    // ".." among them, are passed over.
    if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file that cannot be removed is skipped without an error, so the count covers the files
    // really gone.
    if (!ours(folder, entry->d_name) || unlinkat(folder, entry->d_name, 0) != 0) continue;
    NotePathChanged(hostFolder + "/" + entry->d_name);
    ++removed;
  }
  closedir(dir);
  close(folder);
  return removed;
}

}  // namespace platform
