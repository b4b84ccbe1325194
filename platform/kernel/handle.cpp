/*
 * Maps handle values to shared kernel objects in one process-wide, mutex-guarded table, and keeps
 * a last-error code per thread. The table holds one reference to an object from AddHandle until
 * CloseHandle; a lookup hands out another, so an object in use outlives its handle. Waiting uses a
 * separate lock and condition, so waiters don't block lookups.
 */
#include "platform/kernel/handle.h"

#include <cerrno>
#include <unordered_map>

#include "platform/kernel/handle_table.h"

namespace platform::detail {
namespace {

struct Table {
  std::mutex lock;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
};

Table& TheTable() {
  static Table* table = new Table;  // lives to the very end: threads may close handles late
  return *table;
}

thread_local DWORD lastError = 0;

}  // namespace

// The handle is the object's own address, so it is unique while the object lives but may come back
// for a later object. It must be read before the move empties the pointer.
HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  HANDLE handle = object.get();
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  t.objects[handle] = std::move(object);
  return handle;
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

std::mutex& WaitLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

std::condition_variable& WaitCondition() {
  static std::condition_variable* cv = new std::condition_variable;
  return *cv;
}

void NotifyWaiters() { WaitCondition().notify_all(); }

// Several causes share a code: EISDIR, EROFS and any unlisted errno all give ERROR_ACCESS_DENIED
// (5), so 5 alone doesn't prove a permission problem.
void SetLastErrorFromErrno(int err) {
  DWORD code;
  switch (err) {
    case 0: code = ERROR_SUCCESS; break;
    case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: code = ERROR_ACCESS_DENIED; break;
    case EEXIST: code = ERROR_ALREADY_EXISTS; break;
    case ENOTEMPTY: code = ERROR_DIR_NOT_EMPTY; break;
    case ENOSPC: code = ERROR_DISK_FULL; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    case EBADF: code = ERROR_INVALID_HANDLE; break;
    case ENAMETOOLONG: code = ERROR_INVALID_NAME; break;
    case EINVAL: code = ERROR_INVALID_PARAMETER; break;
    default: code = ERROR_ACCESS_DENIED; break;
  }
  lastError = code;
}

}  // namespace platform::detail

DWORD GetLastError() { return platform::detail::lastError; }
void SetLastError(DWORD code) { platform::detail::lastError = code; }

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<platform::detail::KernelObject> released;
  {
    auto& t = platform::detail::TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(handle);
    if (it == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Moved out first so that erase destroys nothing under the lock: a destructor that used the
    // table would deadlock on this non-recursive mutex.
    released = std::move(it->second);
    t.objects.erase(it);
  }
  // The object is destroyed here, outside the table lock, unless a running thread or a waiter
  // still holds it.
  released.reset();
  return TRUE;
}
