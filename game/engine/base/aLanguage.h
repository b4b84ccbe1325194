// Languages: the list the game definition registers at start-up and the active one.
#pragma once

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aString.h"

class aLanguage {
public:
    aLanguage() = default;
    ~aLanguage();
    aLanguage(const aLanguage&) = delete;
    aLanguage& operator=(const aLanguage&) = delete;

    bool Init(int id, const char* name, const char* dirName, int flag);

    int id = 0;
    aString* name = nullptr;     // also the language's key in the multi-language files
    aString* dirName = nullptr;  // folder name for the language's files
    int flag = 0;
};

class aLanguageHandler {
public:
    aLanguageHandler() = default;
    ~aLanguageHandler();
    aLanguageHandler(const aLanguageHandler&) = delete;
    aLanguageHandler& operator=(const aLanguageHandler&) = delete;

    // Refuses an id already registered.
    bool AddLanguage(int id, const char* name, const char* dirName, int flag);
    // The name text; "" when the language has no name; null for an id not registered.
    const char* GetLanguageName(int id) const;
    // The first language whose name equals name without regard to case becomes active.
    bool SetActLanguage(const char* name);

    aDynArray<aLanguage> languages;
    int activeLanguage = 0;  // id; 0 until one is set

private:
    aLanguage* Find(int id) const;
};
