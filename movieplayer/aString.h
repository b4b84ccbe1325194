// The movie library's owned text: a zero-terminated copy kept in a block of its own.
#pragma once

#include <cstdint>

class aString {
public:
    explicit aString(const char* source);
    ~aString();
    aString(const aString&) = delete;
    aString& operator=(const aString&) = delete;

    // Replaces the copy (the library's file reader names its file again on a new open).
    bool SetString(const char* source);
    const char* Text() const { return text ? text : ""; }
    int Length() const { return int(length); }

    void* memory = nullptr;
    char* text = nullptr;
    uint32_t length = 0;

private:
    void Release();
};
