// The game's growable array of pointers to heap objects of one type. It owns only its block of
// slots; whether elements are destroyed on removal is chosen per call. Grows by 10 slots,
// keeping at least three free slots before every insertion, and never shrinks.
//
// Destroying an element follows the owner rule of the tracked allocator: an element that others
// still hold (extra owners) loses one owner instead, and a pointer that is not a block of the
// allocator is left alone.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine3d/globals/memory.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aString.h"

class aFileIo;  // the game's file object

template <class T>
class aDynArray {
public:
    static constexpr int kStep = 10;
    static constexpr int kAppend = 400000000;  // an insert position that always appends

    aDynArray() { Grow(kStep); }
    ~aDynArray() { FreeBlock(); }
    aDynArray(const aDynArray&) = delete;
    aDynArray& operator=(const aDynArray&) = delete;

    // Stores item at the insert position (appends unless that lies below the count).
    // A negative position is refused: the item is not stored and false is returned.
    bool Add(T* item) { return InsertAt(item, insertPos); }

    bool InsertAt(T* item, int position) {
        if (position < 0) {
            aErr::Log1(0, "aDynArray<T>::InsertAt -> negative position -> ", position);
            return false;
        }
        if (capacity - count < 3) Grow(kStep);
        if (position < count) {
            std::memmove(items + position + 1, items + position, sizeof(T*) * size_t(count - position));
            items[position] = item;
        } else {
            items[count] = item;
        }
        ++count;
        return true;
    }

    // Opens a null slot at position (0..count); the elements from position on move up by one.
    bool InsertGap(int position) {
        if (position < 0 || position > count) {
            aErr::Log1(0, "aDynArray<T>::InsertGap -> position out of range -> ", position);
            return false;
        }
        if (count == capacity) Grow(kStep);
        std::memmove(items + position + 1, items + position, sizeof(T*) * size_t(count - position));
        items[position] = nullptr;
        ++count;
        return true;
    }

    T* Get(int index) const { return index >= 0 && index < count ? items[index] : nullptr; }
    int GetTop() const { return count; }

    // Removes the element at index (nothing when out of range); destroy non-zero also runs its
    // destructor and frees it.
    void RemoveAt(int index, int destroy) {
        if (index < 0 || index >= count) return;
        if (destroy) Destroy(items[index]);
        std::memmove(items + index, items + index + 1, sizeof(T*) * size_t(count - index - 1));
        --count;
        items[count] = nullptr;
    }

    void ClearUnused() {
        for (int i = count; i < capacity; ++i) items[i] = nullptr;
    }

    // Enlarges the block by n slots; the slots from count on are null.
    void Grow(int n) {
        if (n <= 0) return;
        T** fresh = static_cast<T**>(__new__(sizeof(T*) * size_t(capacity + n)));
        if (items) {
            std::memcpy(fresh, items, sizeof(T*) * size_t(capacity));
            __delete__(items);
        }
        items = fresh;
        capacity += n;
        ClearUnused();
    }

    // Destroys and frees every element, then frees the slot block.
    void DeleteAll() {
        for (int i = 0; i < count; ++i) {
            Destroy(items[i]);
            items[i] = nullptr;
        }
        FreeBlock();
    }

    // Saves (mode 2) or reloads (mode 1) the elements through their own LoadSave: a 32-bit
    // count, then each element's record in slot order. Loading needs the stored count to
    // equal the present one (the elements already exist). Returns 1 on success, 0 on failure.
    int LoadSave(aFileIo* file, int mode, int tick) {
        if (!file) {
            aErr::Log(0, "aDynArray<T>:::LoadSave -> fp == NULL");
            return 0;
        }
        const bool reading = mode == 1;
        uint32_t stored = uint32_t(count);
        if (reading) {
            if (!aReadUInt32(file, stored)) {
                aErr::Log(0, "aDynArray<T>::LoadSave -> Reading error -> howMany");
                return 0;
            }
            if (int32_t(stored) != count) {
                aErr::Log1(0, "aDynArray<T>::LoadSave -> Reading error -> howMany != GetTop() -> ", count);
                return 0;
            }
        } else if (!aWriteUInt32(file, stored)) {
            aErr::Log(0, "aDynArray<T>::LoadSave -> Writing error -> howMany");
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (!items[i] || !items[i]->LoadSave(file, mode, tick)) {
                aErr::Log1(0, reading ? "aDynArray<T>::LoadSave -> Reading error -> Instance -> "
                                      : "aDynArray<T>::LoadSave -> Writing error -> Instance -> ",
                           i);
                return 0;
            }
        }
        return 1;
    }

    int capacity = 0;          // slots in the block
    int count = 0;             // elements in slots 0 .. count - 1, no holes
    int insertPos = kAppend;   // where Add stores: below count inserts, otherwise appends
    T** items = nullptr;       // the slot block, from the engine allocator
    int deleteOnRemove = 0;    // the removal mode owners pass to RemoveAt

private:
    static void Destroy(T* item) {
        if (!item) return;
        const int owners = __getinstancecount__(item);
        if (owners == 0)
            delete item;
        else if (owners > 0)
            __delete__(item);
    }

    void FreeBlock() {
        if (items) __delete__(items);
        items = nullptr;
        capacity = 0;
        count = 0;
    }
};
