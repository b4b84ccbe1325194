/*
 * Keeps the game's fonts in a list searched by numeric id, and the paths of the font files it has
 * registered with the system. Both ways of adding a font go through AddFont, which lets in only an
 * initialised font with a new id. Lookups start at GetFontPtr, and calls that need one kind of
 * font go through FontOfKind before they cast. The handler owns the fonts and the path strings and
 * deletes them in its destructor.
 */
#include "game/engine/base/aFontHandler.h"

#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontImageCode.h"
#include "game/engine/base/aFontNormal.h"
#include "game/engine/base/aString.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/time.h"
#include "platform/win/window.h"

namespace {

constexpr int kLevel = 10000;

// Tells the top-level windows that the system's set of fonts has changed; SendMessageA returns
// only after they have handled it.
void BroadcastFontChange() { SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }

// Appends a font that passed its Init, or destroys it and reports; the texts name the operation.
template <class F, class InitFn>
bool AddFont(aDynArray<aFont>* fonts, const aFontHandler& handler, int32_t id, const char* duplicateText,
             const char* newText, const char* initText, InitFn init) {
    // GetFontPtr stops at the first match, so a second font with the same id could never be
    // reached.
    if (handler.GetFontPtr(id)) {
        aErr::Log1(kLevel, duplicateText, id);
        return false;
    }
    F* font = fonts ? new F : nullptr;
    if (!font) {
        aErr::Log(kLevel, newText);
        return false;
    }
    // The font joins the list only after its Init succeeds, so lookups never meet a half-made one.
    if (!init(*font)) {
        aErr::Log(kLevel, initText);
        delete font;
        return false;
    }
    // From here the list holds the font and the handler's destructor deletes it.
    fonts->Add(font);
    return true;
}

// The font with the id when it is of the kind, else null with the matching report.
aFont* FontOfKind(const aFontHandler& handler, int32_t id, int32_t kind, const char* absentText,
                  const char* wrongText) {
    aFont* font = handler.GetFontPtr(id);
    if (!font) {
        aErr::Log1(kLevel, absentText, id);
        return nullptr;
    }
    // The callers cast the result to the class that belongs to the kind, so a font of another kind
    // must not get through.
    if (font->kind != kind) {
        aErr::Log2(0, wrongText, id, font->kind);
        return nullptr;
    }
    return font;
}

}  // namespace

aFontHandler::aFontHandler() : fonts(new aDynArray<aFont>), resources(new aDynArray<aString>) {}

aFontHandler::~aFontHandler() {
    if (fonts) {
        // Takes the first entry until none is left, deleting each font before its slot is removed.
        // The fonts go before the font files are unregistered.
        while (fonts->GetTop() > 0) {
            delete fonts->Get(0);
            fonts->RemoveAt(0, 0);
        }
        delete fonts;
        fonts = nullptr;
    }
    if (resources) {
        RemoveAllResources();
        delete resources;
        resources = nullptr;
    }
}

bool aFontHandler::AddResource(const char* path) {
    // AddFontResourceA returns the number of fonts added, so 0 means failure.
    if (!path || AddFontResourceA(path) == 0) {
        aErr::Log1(kLevel, "aFontHandler::AddResource -> Font is not Added -> ", path ? path : "");
        return false;
    }
    Sleep(100);
    BroadcastFontChange();
    // The path is kept because RemoveAllResources must give the system the same path to unregister
    // the file.
    if (resources) resources->Add(new aString(path));
    return true;
}

bool aFontHandler::RemoveAllResources() {
    if (!resources) {
        aErr::Log(kLevel, "aFontHandler::RemoveAllResources -> res == NULL");
        return false;
    }
    // The first pass unregisters the files and still needs the strings; only the second pass
    // deletes them. Entries without a path are skipped here but still removed below.
    for (int i = 0; i < resources->GetTop(); ++i) {
        const aString* path = resources->Get(i);
        if (!path || !path->text) continue;
        Sleep(100);
        RemoveFontResourceA(path->Text());
        Sleep(100);
        BroadcastFontChange();
    }
    while (resources->GetTop() > 0) {
        delete resources->Get(0);
        resources->RemoveAt(0, 0);
    }
    return true;
}

bool aFontHandler::Add(int32_t id, const char* face, int32_t height, int32_t weight, int32_t underline,
                       int32_t italic, int32_t strikeOut, int32_t charset) {
    // The lambda carries the arguments to Init, so AddFont can serve both font classes although
    // their Init parameters differ.
    return AddFont<aFontNormal>(fonts, *this, id, "aFontHandler::Add -> ID already exist -> ",
                                "aFontHandler::Add -> New failed", "aFontHandler::Add -> Init failed",
                                [&](aFontNormal& f) {
                                    return f.Init(id, face, height, weight, underline, italic, strikeOut, charset);
                                });
}

bool aFontHandler::AddImageFont(int32_t id, int32_t lineHeight, int32_t spacing) {
    return AddFont<aFontImageCode>(fonts, *this, id, "aFontHandler::Add (1) -> ID already exist -> ",
                                   "aFontHandler::Add (1) -> New failed", "aFontHandler::Add (1) -> Init failed",
                                   [&](aFontImageCode& f) { return f.Init(id, lineHeight, spacing); });
}

aFont* aFontHandler::GetFontPtr(int32_t id) const {
    if (!fonts) {
        aErr::Log(kLevel, "aFontHandler::GetFontPtr -> fon == NULL");
        return nullptr;
    }
    for (int i = 0; i < fonts->GetTop(); ++i) {
        aFont* font = fonts->Get(i);
        if (font && font->id == id) return font;
    }
    // An unknown id is not reported here, because AddFont expects this result for every new id;
    // callers report it where it matters.
    return nullptr;
}

HFONT aFontHandler::GetFontHandler(int32_t id) const {
    aFont* font = FontOfKind(*this, id, aFont::kKindGdi, "aFontHandler::GetFontHandler -> ID does not exist -> ",
                             "aFontHandler::GetFontHandler -> Wrong font Type -> ");
    return font ? static_cast<aFontNormal*>(font)->handle : nullptr;
}

aFontSize aFontHandler::GetTextSize(int32_t id, const char* text) const {
    aFont* font = GetFontPtr(id);
    // An unknown id gives a size of 0 by 0, which looks the same as a text without extent.
    return font ? font->GetTextExtent(text) : aFontSize{};
}

bool aFontHandler::RenderImage(int32_t id, const char* text, uint8_t* pixels) const {
    aFont* font = FontOfKind(*this, id, aFont::kKindImage, "aFontHandler::RenderImage -> ID does not exist -> ",
                             "aFontHandler::RenderImage -> Wrong font Type -> ");
    // Without a matching font the drawing call is skipped and the result is false.
    return font && static_cast<aFontImageCode*>(font)->RenderImage(text, pixels);
}
