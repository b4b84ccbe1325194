// Growable array over the tracked allocator, the shared buffer reallocation, the fixed bucket
// table and the name hash.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine3d/globals/macros.h"
#include "engine3d/globals/memory.h"

// Takes a zeroed block of newBytes, copies min(oldBytes, newBytes) bytes of old into it and
// releases old (one owner only, so other owners keep a valid block). newBytes 0 releases old and
// returns null.
void* ReallocateArrayBuffer(void* old, unsigned long newBytes, unsigned long oldBytes);

// Releases one item of an owning pointer array: the last owner destroys it (delete, which goes
// back to the allocator), another owner only drops its share, and a pointer that is not a
// tracked block is left alone. Returns true when the slot should become null.
template <class U>
bool ReleaseOwnedItem(U* item) {
  if (!item) return false;
  int c = __getinstancecount__(item);
  if (c < 0) return false;
  if (c == 0)
    delete item;
  else
    __delete__(item);
  return true;
}

template <class T>
class TArray {
 public:
  TArray() = default;
  TArray(const TArray& other) {
    if (other.count > 0) {
      data = static_cast<T*>(ReallocateArrayBuffer(nullptr, Bytes(other.count), 0));
      std::memcpy(static_cast<void*>(data), static_cast<const void*>(other.data), Bytes(other.count));
      count = capacity = other.count;
    }
  }
  TArray& operator=(const TArray& other) {
    if (this != &other) {
      Free();
      new (this) TArray(other);
    }
    return *this;
  }
  ~TArray() { Free(); }

  void SetCapacity(int n) {
    if (n < 0) n = 0;
    data = static_cast<T*>(ReallocateArrayBuffer(data, Bytes(n), Bytes(capacity)));
    const int old = capacity;
    capacity = n;
    if (count > n) count = n;
    if constexpr (!std::is_trivially_default_constructible_v<T>) {
      for (int i = old; i < n; ++i) new (&data[i]) T();
    }
  }
  void Reserve(int n) {
    if (capacity < count + n) SetCapacity(count + n);
  }
  void Append(const T* buffer, int n) {
    if (n <= 0) return;
    Reserve(n);
    std::memcpy(static_cast<void*>(data + count), static_cast<const void*>(buffer), Bytes(n));
    count += n;
  }
  int Add(const T& item) {
    if (count >= capacity) {
      T copy = item;  // item may live in this array's storage
      SetCapacity(2 * count + 4);
      data[count] = copy;
    } else {
      data[count] = item;
    }
    return count++;
  }
  void Clear(int flag = 0) {
    count = 0;
    if (flag) Free();
  }
  void Free() { SetCapacity(0); }

  // Owning pointer arrays only.
  void DeleteItems(int flag = 1) {
    static_assert(std::is_pointer_v<T>, "DeleteItems needs an array of pointers");
    if (flag) {
      for (int i = 0; i < count; ++i)
        if (ReleaseOwnedItem(data[i])) data[i] = nullptr;
    }
    count = 0;
  }
  void DeleteAll() {
    DeleteItems(1);
    Free();
  }

  int Count() const { return count; }
  int Capacity() const { return capacity; }
  T* Data() { return data; }
  const T* Data() const { return data; }
  T& operator[](int i) { return data[i]; }
  const T& operator[](int i) const { return data[i]; }

  T* data = nullptr;
  int count = 0;
  int capacity = 0;

 private:
  static unsigned long Bytes(int n) { return static_cast<unsigned long>(n) * sizeof(T); }
};

// Name hash: one mix per 12-byte group of the name, summed; signed characters and arithmetic
// right shifts. "abc" hashes to 0x7E5065A4.
int32_t HashMix(int32_t a, int32_t b, int32_t c);
int32_t NameHash(const char* name);

// size buckets of TArray<T>, followed by the last hash computed for a lookup. size must be a
// power of two; any other size stops the program.
template <class T, int size>
class THash {
 public:
  THash() {
    int bits = 0;
    for (unsigned v = static_cast<unsigned>(size); v; v >>= 1) bits += v & 1;
    if (bits != 1)
      KernelAbort("THash<class,size> error: size not power of 2.", "", "globals\\templates\\thash", __LINE__);
  }
  static constexpr int Size() { return size; }
  static int Bucket(int32_t hash) { return static_cast<int>(static_cast<uint32_t>(hash) & (size - 1)); }
  TArray<T>& operator[](int i) { return buckets[i]; }
  const TArray<T>& operator[](int i) const { return buckets[i]; }

  TArray<T> buckets[size];
  int32_t lastHash = 0;
};
