/*
 * Runs threads, child processes and events as shared objects behind handles, with one wait loop
 * for them. The end of a thread or child passes through EndingObject::Finish and events change
 * through SetEventState; both write the state under the common WaitLock() and notify after
 * signalling, so a waiter in WaitForMultipleObjects cannot test an old state and sleep through the
 * change. The background threads hold their own reference to the object, so a caller may close its
 * handle early. Critical sections and the interlocked calls stand apart and use a recursive mutex
 * and atomic built-ins.
 */
#include "platform/kernel/thread.h"

#include <cstdio>
#include <unistd.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/kernel/handle_table.h"

extern char** environ;

namespace platform::detail {
namespace {

// A thread or process: signalled once it has ended.
struct EndingObject : KernelObject {
  // Goes to true once and is not cleared by a wait, so later waits on an ended thread or child
  // succeed at once.
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
  bool Waitable() const override { return true; }
  bool Signaled() const override { return ended; }
  void Finish(DWORD code) {
    {
      std::lock_guard<std::mutex> guard(WaitLock());
      ended = true;
      exitCode = code;
    }
    NotifyWaiters();
  }
};

struct ThreadObject : EndingObject {};
struct ProcessObject : EndingObject {
  // Set before the reaping thread starts, which can therefore read it without a lock.
  pid_t pid = -1;
};

struct EventObject : KernelObject {
  bool manual = false;
  bool state = false;
  bool Waitable() const override { return true; }
  bool Signaled() const override { return state; }
  void Consume() override {
    // Runs with WaitLock() held, in the same step that found the event signalled, so two waiters
    // cannot both take one SetEvent.
    if (!manual) state = false;
  }
};

// Ids start at 1 because 0 in threadId means that the thread has none yet.
std::atomic<DWORD> nextThreadId{1};
thread_local DWORD threadId = 0;

}  // namespace
}  // namespace platform::detail

using namespace platform::detail;

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t, LPTHREAD_START_ROUTINE fn, LPVOID parameter, DWORD,
                    DWORD* threadIdOut) {
  if (fn == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto t = std::make_shared<ThreadObject>();
  // Drawn before the start, so that the new thread and the caller get the same id.
  DWORD id = nextThreadId.fetch_add(1);
  try {
    std::thread([t, fn, parameter, id] {
      threadId = id;
      DWORD code = fn(parameter);
      t->Finish(code);
    }).detach();
  } catch (...) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadIdOut) *threadIdOut = id;
  return AddHandle(std::move(t));
}

DWORD GetCurrentThreadId() {
  // A thread not started by CreateThread, such as the main one, draws its id on its first call and
  // keeps it.
  if (threadId == 0) threadId = nextThreadId.fetch_add(1);
  return threadId;
}

namespace {
BOOL ExitCodeOf(HANDLE h, DWORD* exitCode) {
  auto e = FindHandleOf<EndingObject>(h);
  if (!e || exitCode == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(WaitLock());
  *exitCode = e->ended ? e->exitCode : STILL_ACTIVE;
  return TRUE;
}
}  // namespace

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) { return ExitCodeOf(thread, exitCode); }
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) { return ExitCodeOf(process, exitCode); }

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCSTR) {
  auto e = std::make_shared<EventObject>();
  // No lock is needed here: other threads cannot reach the event before AddHandle.
  e->manual = manualReset != FALSE;
  e->state = initialState != FALSE;
  return AddHandle(std::move(e));
}

namespace {
BOOL SetEventState(HANDLE h, bool state) {
  auto e = FindHandleOf<EventObject>(h);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> guard(WaitLock());
    e->state = state;
  }
  if (state) NotifyWaiters();
  return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }
BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // These references keep the objects alive if another thread closes a handle during the wait.
  std::vector<std::shared_ptr<KernelObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto o = FindHandle(handles[i]);
    if (!o || !o->Waitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(o));
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> lock(WaitLock());
  for (;;) {
    if (waitAll) {
      if (std::all_of(objects.begin(), objects.end(), [](auto& o) { return o->Signaled(); })) {
        // Nothing is consumed until all are signalled together, so a waitAll that times out leaves
        // its auto-reset events as they were.
        for (auto& o : objects) o->Consume();
        return WAIT_OBJECT_0;
      }
    } else {
      // With objects 2 and 5 signalled, the result is WAIT_OBJECT_0 + 2 and only object 2 is
      // consumed; 5 stays for a later wait.
      for (DWORD i = 0; i < count; ++i) {
        if (objects[i]->Signaled()) {
          objects[i]->Consume();
          return WAIT_OBJECT_0 + i;
        }
      }
    }
    // Stands after the tests, so a time-out of zero still polls the objects once.
    if (milliseconds == 0) return WAIT_TIMEOUT;
    // Each wake leads back to the tests, since it may be spurious or meant for another waiter.
    if (milliseconds == INFINITE) {
      WaitCondition().wait(lock);
    } else if (WaitCondition().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last look: the state may have changed together with the time-out.
      milliseconds = 0;
    }
  }
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  if (section) section->lock = new std::recursive_mutex;
}
// The section must be initialised first. The owning thread may enter again, and must leave as
// often as it entered.
void EnterCriticalSection(CRITICAL_SECTION* section) { static_cast<std::recursive_mutex*>(section->lock)->lock(); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  return static_cast<std::recursive_mutex*>(section->lock)->try_lock() ? TRUE : FALSE;
}
void LeaveCriticalSection(CRITICAL_SECTION* section) { static_cast<std::recursive_mutex*>(section->lock)->unlock(); }
void DeleteCriticalSection(CRITICAL_SECTION* section) {
  if (section == nullptr) return;
  delete static_cast<std::recursive_mutex*>(section->lock);
  section->lock = nullptr;
}

// Returns the value before the exchange, while the two calls below return the value after the
// change: from 4, InterlockedIncrement gives 5.
LONG InterlockedExchange(volatile LONG* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedIncrement(volatile LONG* target) { return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(volatile LONG* target) { return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST); }

namespace platform {

HANDLE StartProcess(const std::vector<std::string>& argv, const char* workingFolder) {
  if (argv.empty() || argv[0].empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (workingFolder != nullptr) posix_spawn_file_actions_addchdir_np(&actions, workingFolder);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawn returns its error number instead of setting errno, so rc is what gets
    // translated.
    SetLastErrorFromErrno(rc);
    return nullptr;
  }
  auto p = std::make_shared<ProcessObject>();
  p->pid = pid;
  std::thread([p] {
    int status = 0;
    while (waitpid(p->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that exits with 3 gives 3; one killed by signal 9 gives 128 + 9 = 137.
    DWORD code = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                   : static_cast<DWORD>(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    p->Finish(code);
  }).detach();
  return AddHandle(std::move(p));
}

}  // namespace platform

namespace platform {

size_t ResidentMemoryBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  // The second field of statm counts pages: 2560 resident pages of 4096 bytes give 10485760.
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace platform
