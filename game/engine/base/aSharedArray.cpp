#include "game/engine/base/aSharedArray.h"

#include <cassert>

#include "engine3d/globals/memory.h"

namespace {

int BlocksFor(int count) { return count > 0 ? (count + 15) / 16 - 1 : 0; }

}  // namespace

void xArray::Release() {
    aSharedHeader* h = header;
    header = nullptr;
    if (!h) return;
    // A header is freed when its last handle lets go, so a live header always has a holder.
    assert(h->refs > 0);
    if (--h->refs == 0) {
        if (h->data) __delete__(h->data);
        __delete__(h);
    }
}

void xArray::NewHeader() {
    Release();
    header = static_cast<aSharedHeader*>(__new__(sizeof(aSharedHeader)));
    header->refs = 1;
    header->count = 0;
    header->blocks = 0;
    header->data = nullptr;
}

void xArray::SetData(size_t bytes, int count) {
    if (header->data) __delete__(header->data);
    header->data = bytes ? __new__(bytes) : nullptr;
    header->count = bytes ? count : 0;
    header->blocks = bytes ? BlocksFor(count) : 0;
}

void aSharedString::Assign(const char* text, int length) {
    // A length beyond the text's end stops at its terminating zero.
    const int len = !text ? 0 : (length < 0 ? int(std::strlen(text)) : int(strnlen(text, size_t(length))));
    // Copy before releasing: text may live in the buffer this handle holds.
    aSharedString fresh;
    fresh.Create(len + 1);
    if (len) std::memcpy(fresh.Data(), text, size_t(len));
    fresh.Data()[len] = '\0';
    *this = static_cast<aSharedString&&>(fresh);
}

aSharedString aSharedString::Concat(const char* other) const {
    const char* a = Text();
    const char* b = other ? other : "";
    const size_t la = std::strlen(a), lb = std::strlen(b);
    aSharedString out;
    out.Create(int(la + lb + 1));
    std::memcpy(out.Data(), a, la);
    std::memcpy(out.Data() + la, b, lb);
    out.Data()[la + lb] = '\0';
    return out;
}

bool aSharedString::Equals(const char* text) const {
    if (!header || !text) return !header && !text;
    return std::strcmp(Text(), text) == 0;
}
