#include "movieplayer/aGlobalMem.h"

#include <cstdlib>

#include "engine3d/globals/memory.h"

void* aGlobalAlloc(size_t size) { return std::calloc(1, size ? size : 1); }

void aGlobalFree(void* block) { std::free(block); }

// The library carries its own copy of the game's file reader, which allocates through the
// engine's allocator; the library links no engine, so these serve it (hidden, like everything
// but the exports).
void* __new__(size_t size) { return std::calloc(1, size ? size : 1); }
void __delete__(void* p) { std::free(p); }
