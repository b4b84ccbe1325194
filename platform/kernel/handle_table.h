// Internal to platform/kernel: the table behind every kernel handle and the one lock and
// condition under which waitable objects change state.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/kernel/handle.h"

namespace platform::detail {

struct KernelObject {
  virtual ~KernelObject() = default;
  // Waitable objects: called with WaitLock() held.
  virtual bool Waitable() const { return false; }
  virtual bool Signaled() const { return false; }
  // A satisfied wait consumes the signal of an auto-reset event.
  virtual void Consume() {}
};

// Registers an object and returns its handle (never null, never INVALID_HANDLE_VALUE).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);
template <class T>
std::shared_ptr<T> FindHandleOf(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindHandle(handle));
}

std::mutex& WaitLock();
// Wakes every waiter; call after a state change made under WaitLock().
void NotifyWaiters();
std::condition_variable& WaitCondition();

// Maps the errno of a failed host call to a last-error code and stores it.
void SetLastErrorFromErrno(int err);

}  // namespace platform::detail
