// The movie library's memory blocks: fixed and zero-filled, as every buffer of the library is.
#pragma once

#include <cstddef>

void* aGlobalAlloc(size_t size);  // null when the block cannot be had
void aGlobalFree(void* block);    // null is ignored
