#include "game/engine/base/aString.h"

#include <cstring>

#include "engine3d/globals/memory.h"

namespace {

// A zero-filled buffer of n bytes from the engine allocator.
char* NewBuffer(size_t n) { return static_cast<char*>(__new__(n)); }

char* CopyText(const char* source, size_t len) {
    char* buffer = NewBuffer(len + 1);
    if (len) std::memcpy(buffer, source, len);
    buffer[len] = '\0';
    return buffer;
}

}  // namespace

aString::aString() : text(NewBuffer(1)), length(0) {}

aString::aString(const char* source) {
    const size_t len = source ? std::strlen(source) : 0;
    text = CopyText(source, len);
    length = static_cast<int>(len);
}

aString::aString(const aString& other) : text(CopyText(other.Text(), other.length)), length(other.length) {}

aString& aString::operator=(const aString& other) {
    if (this != &other) SetString(other.Text());
    return *this;
}

aString::~aString() {
    if (text) __delete__(text);
    text = nullptr;
    length = 0;
}

bool aString::SetString(const char* source) {
    const size_t len = source ? std::strlen(source) : 0;
    // Copy first: source may point into the buffer that is about to be released.
    char* fresh = CopyText(source, len);
    if (text) __delete__(text);
    text = fresh;
    length = static_cast<int>(len);
    return true;
}
