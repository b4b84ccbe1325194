// Execution contexts with private stacks for the engine's script coroutines: a fiber runs a
// function on a stack of its own, gives control back to whoever resumed it, and is resumed just
// after that point. The stack never moves, so pointers into it stay valid while the fiber is
// suspended. One thread at a time drives a fiber.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct Fiber;
using FiberEntry = void (*)(void* argument);

// A fiber with a stack of at least stackBytes (rounded up to whole pages) and an inaccessible
// page below it, so that overrunning the stack stops the program instead of writing elsewhere.
// Null when the memory cannot be had.
Fiber* FiberCreate(size_t stackBytes);
void FiberDelete(Fiber* fiber);
// Arms the fiber to call entry(argument) from the top of its stack at the next FiberResume.
// entry must end with FiberFinish, never return.
void FiberStart(Fiber* fiber, FiberEntry entry, void* argument);
// Runs the fiber until it calls FiberYield or FiberFinish.
void FiberResume(Fiber* fiber);
// Inside the fiber: back to the resumer; returns when the fiber is resumed.
void FiberYield(Fiber* fiber);
// Inside the fiber: back to the resumer for good. The registers saved by the last FiberYield
// are kept, so that copying back the stack bytes of that moment and resuming continues after
// that yield once more.
[[noreturn]] void FiberFinish(Fiber* fiber);
// Highest address of the stack (exclusive) and the bytes in use below it at the last yield.
uint8_t* FiberStackTop(Fiber* fiber);
size_t FiberStackUsedAtYield(Fiber* fiber);
// Copies stack bytes of a suspended fiber without the address checker's objections (the bytes
// include the guard areas of suspended frames).
void FiberCopyStack(void* destination, const void* source, size_t n);

}  // namespace platform
