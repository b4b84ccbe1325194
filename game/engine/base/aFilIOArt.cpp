/*
 * Serves an archive member from memory with file-like calls. Open gets the whole member from the
 * art handler, and the object then owns that memory until Close, which Open and the destructor
 * both call. Read copies from the current position and moves it on, while GetBuffer gives direct
 * access at the same position.
 */
#include "game/engine/base/aFilIOArt.h"

#include <cstring>
#include <string>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aString.h"
#include "game/engine/base/aart.h"

aFileIoArt::aFileIoArt() = default;

aFileIoArt::~aFileIoArt() { Close(); }

void aFileIoArt::Close() {
    if (data) __delete__(data);
    data = nullptr;
    memberSize = blockSize = position = 0;
    delete name;
    name = nullptr;
    sourceLetter = 0;
    spaceId = 0;
    unusedByte = 0;
    readCount = 1;
}

const char* aFileIoArt::GetName() const { return name ? name->Text() : "NO NAME"; }

bool aFileIoArt::Open(const char* memberName, char letter, int space, int kind) {
    Close();
    // Set before the lookup so that the report of a failed one can name the member.
    name = new aString(memberName);
    sourceLetter = letter;
    spaceId = uint8_t(space);
    readCount = 1;
    aArtHandler* handler = aArtHandler::Instance();
    data = handler ? handler->GetData(memberName, space, kind) : nullptr;
    if (data == nullptr) {
        const std::string detail = std::to_string(space) + " " + GetName();
        aErr::Log1(0, "aFileIoArt::Open -> datbuf == 0 -> ", detail.c_str());
        return false;
    }
    memberSize = blockSize = aArtLastRecSize;
    position = 0;
    return true;
}

bool aFileIoArt::Init(int) { return true; }

void aFileIoArt::SetBlockSize(int n) {
    // A size above the member's is ignored and the old one stays.
    if (n <= memberSize) blockSize = n;
}

bool aFileIoArt::ReadBuf(int) {
    // The count starts at 1, so one call passes and later ones are refused until Close or Open
    // resets it.
    if (readCount >= 2) {
        aErr::Log1(0, "aFileIoArt::ReadBuf -> ILLIGAL !!!!!!!!!!!!!!! -> ", GetName());
        return false;
    }
    ++readCount;
    return true;
}

uint8_t* aFileIoArt::GetBuffer() {
    if (data == nullptr) {
        aErr::Log1(0, "aFileIoArt::GetBuffer bufpos == NULL -> ", GetName());
        return nullptr;
    }
    return data + position;
}

bool aFileIoArt::Read(void* destination, int n) {
    // Adding in 64 bits keeps a huge n from wrapping round and passing the test. A request that
    // goes past the end copies nothing and leaves the position alone.
    if (n < 0 || int64_t(position) + n > memberSize) return false;
    if (data == nullptr) {
        aErr::Log1(0, "aFileIoArt::Read -> datbuf == NULL -> ", GetName());
        return false;
    }
    if (n > 0) std::memcpy(destination, data + position, size_t(n));
    position += n;
    return true;
}
