/*
 * Keeps an owned copy of a text, freeing the old block before it allocates the new one.
 */
#include "movieplayer/aString.h"

#include <cstring>

#include "game/engine/base/aErr.h"
#include "movieplayer/aGlobalMem.h"

aString::aString(const char* source) { SetString(source); }

aString::~aString() { Release(); }

void aString::Release() {
    aGlobalFree(memory);
    memory = nullptr;
    text = nullptr;
    length = 0;
}

bool aString::SetString(const char* source) {
    // Release would free a source that is this object's own text. A null source goes on and
    // becomes an empty text.
    if (source == text && text != nullptr) return true;
    Release();
    const size_t n = source ? std::strlen(source) : 0;
    memory = aGlobalAlloc(n + 1);
    if (memory == nullptr) {
        aErr::Log(0, "aString::aString GlobalAlloc failed");
        aErr::Log1(0, "aString::aString -> Can not copy string -> ", source ? source : "(null)");
        return false;
    }
    text = static_cast<char*>(memory);
    length = uint32_t(n);
    if (n) std::memcpy(text, source, n);
    text[n] = 0;
    return true;
}
