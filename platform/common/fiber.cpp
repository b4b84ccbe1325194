// Fibers over the C library's user contexts, with the address checker told of every switch.
#include "platform/common/fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>

#if !defined(__x86_64__)
#error "FiberStackUsedAtYield reads the x86-64 stack pointer register of the saved context"
#endif

#if defined(BW_ASAN)
#include <sanitizer/common_interface_defs.h>
#define BW_FIBER_ASAN 1
#else
#define BW_FIBER_ASAN 0
#endif

namespace platform {

// The three contexts stay apart so that finishing never overwrites `context`, which FiberStart
// arms and FiberYield refreshes.
struct Fiber {
  ucontext_t context;  // the fiber's registers while it is suspended
  ucontext_t resumer;  // the resumer's registers while the fiber runs
  ucontext_t finished; // where FiberFinish leaves the fiber's last registers
  uint8_t* mapping = nullptr;
  size_t mappingBytes = 0;
  uint8_t* stackBottom = nullptr;
  size_t stackBytes = 0;
  FiberEntry entry = nullptr;
  void* argument = nullptr;
  void* fakeStack = nullptr;
  const void* resumerBottom = nullptr;
  size_t resumerBytes = 0;
};

namespace {

void BeforeSwitch(void** save, const void* bottom, size_t bytes) {
#if BW_FIBER_ASAN
  __sanitizer_start_switch_fiber(save, bottom, bytes);
#else
  (void)save, (void)bottom, (void)bytes;
#endif
}

void AfterSwitch(void* save, const void** bottom, size_t* bytes) {
#if BW_FIBER_ASAN
  __sanitizer_finish_switch_fiber(save, bottom, bytes);
#else
  (void)save, (void)bottom, (void)bytes;
#endif
}

// makecontext passes int-sized arguments, so the Fiber pointer arrives as two 32-bit halves:
// 0x00007F12 and 0x34567890 rejoin as 0x7F1234567890.
void Trampoline(unsigned high, unsigned low) {
  Fiber* f = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(high) << 32) | low);
  // A first entry has no earlier fake stack to restore, hence null; the resumer's stack bounds
  // recorded here are what the first yield hands back.
  AfterSwitch(nullptr, &f->resumerBottom, &f->resumerBytes);
  f->entry(f->argument);
  FiberFinish(f);
}

}  // namespace

Fiber* FiberCreate(size_t stackBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, a request for 10000 bytes gives 12288, and the mapping takes 16384 with
  // the guard page.
  const size_t bytes = (stackBytes + page - 1) / page * page;
  void* m = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  // The stack grows downward, so the guard is the lowest page of the mapping and the usable stack
  // starts just above it.
  mprotect(m, page, PROT_NONE);
  Fiber* f = new Fiber;
  f->mapping = static_cast<uint8_t*>(m);
  f->mappingBytes = bytes + page;
  f->stackBottom = f->mapping + page;
  f->stackBytes = bytes;
  return f;
}

void FiberDelete(Fiber* f) {
  if (!f) return;
  munmap(f->mapping, f->mappingBytes);
  delete f;
}

void FiberStart(Fiber* f, FiberEntry entry, void* argument) {
  f->entry = entry;
  f->argument = argument;
  // makecontext only modifies a context that getcontext has already filled in.
  getcontext(&f->context);
  f->context.uc_stack.ss_sp = f->stackBottom;
  f->context.uc_stack.ss_size = f->stackBytes;
  f->context.uc_link = nullptr;
  const uintptr_t p = reinterpret_cast<uintptr_t>(f);
  makecontext(&f->context, reinterpret_cast<void (*)()>(&Trampoline), 2, static_cast<unsigned>(p >> 32),
              static_cast<unsigned>(p & 0xFFFFFFFFu));
}

void FiberResume(Fiber* f) {
  // Held on the resumer's own stack, so nested resumes of different fibers each keep their own
  // handle.
  void* save = nullptr;
  BeforeSwitch(&save, f->stackBottom, f->stackBytes);
  swapcontext(&f->resumer, &f->context);
  AfterSwitch(save, nullptr, nullptr);
}

void FiberYield(Fiber* f) {
  BeforeSwitch(&f->fakeStack, f->resumerBottom, f->resumerBytes);
  swapcontext(&f->context, &f->resumer);
  // The bounds are taken afresh because the next resume may come from a different stack.
  AfterSwitch(f->fakeStack, &f->resumerBottom, &f->resumerBytes);
}

void FiberFinish(Fiber* f) {
  // Passing a slot instead of null keeps the checker from destroying the fake stack, which a later
  // resume through the last yield still needs.
  BeforeSwitch(&f->fakeStack, f->resumerBottom, f->resumerBytes);
  swapcontext(&f->finished, &f->resumer);
  std::abort();  // a finished fiber is only ever resumed through its last yield
}

uint8_t* FiberStackTop(Fiber* f) { return f->stackBottom + f->stackBytes; }

size_t FiberStackUsedAtYield(Fiber* f) {
  const uintptr_t sp = static_cast<uintptr_t>(f->context.uc_mcontext.gregs[REG_RSP]);
  const uintptr_t top = reinterpret_cast<uintptr_t>(FiberStackTop(f));
  const uintptr_t bottom = reinterpret_cast<uintptr_t>(f->stackBottom);
  // A saved pointer 512 bytes below the top gives 512; one outside this stack gives 0.
  return sp >= bottom && sp <= top ? top - sp : 0;
}

__attribute__((no_sanitize_address)) void FiberCopyStack(void* destination, const void* source, size_t n) {
  // Volatile access keeps the compiler from turning the loop into a memcpy call, which the address
  // checker would intercept.
  volatile uint8_t* d = static_cast<volatile uint8_t*>(destination);
  const volatile uint8_t* s = static_cast<const volatile uint8_t*>(source);
  for (size_t i = 0; i < n; ++i) d[i] = s[i];
}

}  // namespace platform
