// Threads, events, waits, critical sections, interlocked exchange and child processes.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/handle.h"
#include "platform/windef.h"

struct SECURITY_ATTRIBUTES;

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_TIMEOUT = 0x102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// Starts fn(parameter) on a new thread. The handle is signalled when the thread ends; closing it
// does not stop the thread. Stack size and creation flags are ignored (threads start at once).
HANDLE CreateThread(SECURITY_ATTRIBUTES* security, size_t stackSize, LPTHREAD_START_ROUTINE fn, LPVOID parameter,
                    DWORD creationFlags, DWORD* threadId);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD GetCurrentThreadId();

// Events. The name is ignored (no events are shared between processes). A wait satisfied by an
// auto-reset event resets it, so SetEvent releases exactly one waiter.
HANDLE CreateEventA(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Waits on events, threads and processes. WaitForMultipleObjects returns WAIT_OBJECT_0 + the
// lowest index of a signalled object (waitAll false), or WAIT_OBJECT_0 when all are signalled
// at the same moment (waitAll true); WAIT_TIMEOUT when the time is up; WAIT_FAILED for a bad
// handle.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Recursive lock owned by the caller's struct.
struct CRITICAL_SECTION {
  void* lock = nullptr;
};
void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

LONG InterlockedExchange(volatile LONG* target, LONG value);
LONG InterlockedIncrement(volatile LONG* target);
LONG InterlockedDecrement(volatile LONG* target);

namespace platform {

// Starts the program argv[0] (a host path, used as given: no shell, no search of PATH) with the
// arguments argv[1...], in the folder workingFolder (the current one when null), with this
// process's environment and no inherited handles beyond standard input, output and error.
// Returns a handle that is signalled when the child ends (WaitForSingleObject), or null when it
// cannot be started. The child is always reaped.
HANDLE StartProcess(const std::vector<std::string>& argv, const char* workingFolder = nullptr);

// The bytes of this process's memory that are resident now (0 when the system does not say).
size_t ResidentMemoryBytes();

}  // namespace platform

// The exit code of an ended child (STILL_ACTIVE while it runs; 128 + signal when it was killed).
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
