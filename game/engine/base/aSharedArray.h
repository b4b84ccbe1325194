// Reference-counted buffers: a handle is one pointer to a shared header; copies of a handle
// share the header and its data, which are freed when the last handle lets go.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// The shared header: four words.
struct aSharedHeader {
    int refs;    // handles holding the header; 1 when created
    int count;   // elements in the data block (for a text: characters and the terminating zero)
    int blocks;  // (count + 15) / 16 - 1; 0 without data
    void* data;  // the element block, or null
};

// The handle part that every shared buffer has in common.
class xArray {
public:
    xArray() = default;
    xArray(const xArray& other) : header(other.header) { AddRef(); }
    xArray(xArray&& other) noexcept : header(other.header) { other.header = nullptr; }
    xArray& operator=(const xArray& other) {
        if (header != other.header) {
            Release();
            header = other.header;
            AddRef();
        }
        return *this;
    }
    xArray& operator=(xArray&& other) noexcept {
        if (this != &other) {
            if (header != other.header) Release();
            else if (header) --header->refs;  // two references to one header become one
            header = other.header;
            other.header = nullptr;
        }
        return *this;
    }
    ~xArray() { Release(); }

    // Drops this handle's reference; the last one frees the data and the header. The handle
    // is null afterwards in every case.
    void Release();

    aSharedHeader* Header() const { return header; }
    bool IsNull() const { return header == nullptr; }
    int RefCount() const { return header ? header->refs : 0; }
    int Count() const { return header ? header->count : 0; }

protected:
    void AddRef() {
        if (header) ++header->refs;
    }
    void NewHeader();                     // releases, then a fresh header: refs 1, no data
    void SetData(size_t bytes, int count);  // frees the data, then a zeroed block of bytes

    aSharedHeader* header = nullptr;
};

template <class T>
class aSharedArray : public xArray {
    static_assert(std::is_trivially_copyable_v<T>, "shared buffers hold plain data");

public:
    // A new header with reference count 1, count 0 and no data.
    void CreateEmpty() { NewHeader(); }

    // n 0: nothing happens; otherwise a new header with a data block of n elements.
    void Create(int n) {
        if (n <= 0) return;
        NewHeader();
        SetData(size_t(n) * sizeof(T), n);
    }

    // Frees the current data, then allocates n bytes (or n 4-byte words); n 0 leaves no data.
    void AllocBytes(int n) { Alloc(n, 1); }
    void AllocWords(int n) { Alloc(n, 4); }

    // Frees the data block; the header stays with count 0.
    void FreeData() {
        if (header) SetData(0, 0);
    }

    // Copies n elements of source into the data from element index first on, never past the
    // count; n < 0 means up to the count. Nothing on a null handle.
    void CopyInto(const T* source, int n, int first = 0) {
        if (!header || !header->data || !source || first < 0 || first >= header->count) return;
        const int room = header->count - first;
        if (n < 0 || n > room) n = room;
        std::memcpy(static_cast<T*>(header->data) + first, source, size_t(n) * sizeof(T));
    }

    T* Data() const { return header ? static_cast<T*>(header->data) : nullptr; }

private:
    void Alloc(int n, size_t unit) {
        if (!header) NewHeader();
        if (n < 0) n = 0;
        SetData(size_t(n) * unit, n);
    }
};

// The character instance: a zero-terminated text.
class aSharedString : public aSharedArray<char> {
public:
    aSharedString() = default;
    aSharedString(const char* text) { Assign(text, -1); }

    // Releases the current header; a null text gives the empty string; otherwise length -1
    // means the text's own length, and the first length characters are taken.
    void Assign(const char* text, int length = -1);

    // A new string: this text followed by other and a terminating zero.
    aSharedString Concat(const char* other) const;

    // Exact comparison; a null handle equals only a null text and vice versa.
    bool Equals(const char* text) const;

    // The text; a null handle reads as "".
    const char* Text() const {
        const char* d = Data();
        return d ? d : "";
    }
};

// A record of four words whose second and third are buffer handles, as the 3D layer keeps them
// in arrays. Copies share both buffers; destroying the record releases the third word's buffer,
// then the second's.
template <class Second, class Third>
struct aTwoBufferRecord {
    static_assert(std::is_base_of_v<xArray, Second> && std::is_base_of_v<xArray, Third>,
                  "the two middle words are buffer handles");
    int32_t first = 0;
    Second second;
    Third third;
    int32_t fourth = 0;

    aTwoBufferRecord() = default;
    aTwoBufferRecord(const aTwoBufferRecord&) = default;
    aTwoBufferRecord& operator=(const aTwoBufferRecord&) = default;
    ~aTwoBufferRecord() {
        third.Release();
        second.Release();
    }
};

// Four 32-bit components: a rectangle (x, y, x2, y2) or a colour (red, green, blue, alpha).
struct ekglQuad {
    float c[4] = {0, 0, 0, 0};

    // Writes value into the components first, first + 1, ..., at most count of them (count 0
    // means up to the fourth), never past the fourth.
    void Fill(float value, int count, int first) {
        if (first < 0 || first > 3) return;
        const int last = count <= 0 ? 4 : (first + count < 4 ? first + count : 4);
        for (int i = first; i < last; ++i) c[i] = value;
    }
    void Copy(const ekglQuad& other) { std::memcpy(c, other.c, sizeof c); }
    void Set(float a, float b, float d, float e) {
        c[0] = a;
        c[1] = b;
        c[2] = d;
        c[3] = e;
    }
};
