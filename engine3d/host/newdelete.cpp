// Global allocation and release operators of every program that links the engine library:
// all C++ allocations of the program and of the library go through the tracked allocator, so a
// block may be allocated on one side and released on the other. This unit is compiled into each
// such program (the definition in the program takes precedence over any other one).
#include <cstddef>
#include <new>

#include "engine3d/globals/memory.h"

namespace {
void* NewOrThrow(std::size_t size) {
  void* p = __new__(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return NewOrThrow(size); }
void* operator new[](std::size_t size) { return NewOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return __new__(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return __new__(size); }

void operator delete(void* p) noexcept {
  if (p) __delete__(p);
}
void operator delete[](void* p) noexcept {
  if (p) __delete__(p);
}
void operator delete(void* p, std::size_t) noexcept {
  if (p) __delete__(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  if (p) __delete__(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  if (p) __delete__(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  if (p) __delete__(p);
}
