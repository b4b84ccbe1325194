// String atoms of the 3D layer: every name (texture, bone, frame names) is kept once in a table
// of 1024 buckets; a handle is the one stored copy, compared by pointer.
#pragma once

class xString {
public:
    xString() = default;
    explicit xString(const char* text);  // the atom of text (made when new)
    const char* Text() const { return text ? text : ""; }
    bool IsNull() const { return text == nullptr; }
    bool operator==(const xString& o) const { return text == o.text; }
    bool operator!=(const xString& o) const { return text != o.text; }

private:
    const char* text = nullptr;
};

class xStrings {
public:
    static constexpr int kBuckets = 1024;
    // The stored copy of text; null for a null text.
    static const char* Intern(const char* text);
    // Number of atoms held.
    static int Count();
    // Releases the buckets and the global name list; every handle made before is void after.
    static void FreeAll();
};
