/*
 * Keeps the registered languages in one owning list and remembers the id of the active one.
 * AddLanguage fills the list, and the other calls walk it from the front, so a language has to be
 * added before it can be named or made active. Lookups that fail are logged.
 */
#include "game/engine/base/aLanguage.h"

#include "game/engine/base/aErr.h"
#include "platform/kernel/profile.h"

aLanguage::~aLanguage() {
    delete name;
    delete dirName;
}

bool aLanguage::Init(int languageId, const char* languageName, const char* directory, int languageFlag) {
    delete name;
    delete dirName;
    // The texts are copied into strings this object owns, which the destructor or the next Init
    // deletes.
    name = new aString(languageName);
    dirName = new aString(directory);
    id = languageId;
    flag = languageFlag;
    return true;
}

aLanguageHandler::~aLanguageHandler() { languages.DeleteAll(); }

aLanguage* aLanguageHandler::Find(int id) const {
    for (int i = 0; i < languages.GetTop(); ++i) {
        aLanguage* l = languages.Get(i);
        if (l && l->id == id) return l;
    }
    return nullptr;
}

bool aLanguageHandler::AddLanguage(int id, const char* name, const char* dirName, int flag) {
    if (Find(id)) {
        aErr::Log1(0, "aLanguageHandler::AddLanguage -> ID already exist -> ", id);
        return false;
    }
    auto* l = new aLanguage;
    if (!l->Init(id, name, dirName, flag)) {
        aErr::Log(0, "aLanguageHandler::AddLanguage -> Init failed");
        delete l;
        return false;
    }
    // From here the list owns the object, and the handler's destructor deletes it through
    // DeleteAll.
    languages.Add(l);
    return true;
}

const char* aLanguageHandler::GetLanguageName(int id) const {
    const aLanguage* l = Find(id);
    if (l == nullptr) {
        aErr::Log1(0, "aLanguageHandler::GetLanguageName -> ID does not exist -> ", id);
        return nullptr;
    }
    // The pointer leads into the language's own string, so it lasts no longer than that string.
    return l->name ? l->name->Text() : "";
}

bool aLanguageHandler::SetActLanguage(const char* name) {
    for (int i = 0; name && i < languages.GetTop(); ++i) {
        const aLanguage* l = languages.Get(i);
        if (l && l->name && platform::EqualsNoCase(l->name->Text(), name)) {
            activeLanguage = l->id;
            return true;
        }
    }
    // A null name skips the loop and ends here too; activeLanguage keeps its former id.
    aErr::Log1(0, "aLanguageHandler::SetActLanguage -> Name does not exist -> ", name ? name : "(null)");
    return false;
}
