// Story interface, base services: fonts, cursors, nested waits, drag queries, the locations'
// visibility caches, the loading page, multi-language texts, object names from a language file
// and the disc check.
#include "game/engine/storyApi/asaBase.h"

#include <cstring>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aScanToStr.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aLanguage.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aDraCnt.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/kernel/file.h"

namespace asaBase {
namespace {

// A key or an object id is followed by a block of language lines, and both readers below take at
// most this many of them.
constexpr int kLanguageLines = 7;
// Length without the line ending. FindMultiLanMessage gives up on a longer line, while
// ReadObjectNames cuts it and goes on.
constexpr size_t kLongestLine = 253;

// Compares plain char values, so bytes above 127, which may be negative as char, count as part of
// a word.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A cursor over the lines and words of a text buffer.
class TextReader {
public:
    // The buffer is not copied and must outlive the reader. Null data counts as empty whatever
    // size says.
    TextReader(const char* data, size_t size) : data_(data), size_(data ? size : 0) {}
    bool AtEnd() const { return pos_ >= size_; }
    // The next white-space separated word; false at the end.
    bool Word(std::string& word) {
        while (pos_ < size_ && IsSpace(data_[pos_])) ++pos_;
        const size_t start = pos_;
        while (pos_ < size_ && !IsSpace(data_[pos_])) ++pos_;
        word.assign(data_ + start, pos_ - start);
        // The position stays on the white space after the word, so a Line call right after Word
        // returns the rest of the same line. For "KEY\r\nEng#a#b", Word gives "KEY", the next Line
        // gives an empty string, and the one after that gives "Eng#a#b".
        return pos_ > start;
    }
    // The rest of the current line, without its CR LF or LF; false at the end.
    bool Line(std::string& line) {
        // An empty line is still a line and returns true. A final LF does not produce one more
        // empty line.
        if (pos_ >= size_) return false;
        const size_t start = pos_;
        while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
        line.assign(data_ + start, pos_ - start);
        if (pos_ < size_) ++pos_;
        // One CR is dropped, and only at the end of the line; a CR inside the text stays.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The two fields of a language line: between the last two '#', and after the last one.
bool SplitFields(const std::string& line, std::string& first, std::string& second) {
    // Searching from the right lets the part before the two fields contain '#' itself. For
    // "Eng#Door#Open", last is 8 and before is 3, which gives "Door" and "Open". A line ending in
    // '#' gives an empty second field.
    const size_t last = line.rfind('#');
    // With the last '#' at position 0 there is no room for another before it, and last - 1 would
    // wrap around and search the whole line again.
    if (last == std::string::npos || last == 0) return false;
    const size_t before = line.rfind('#', last - 1);
    if (before == std::string::npos) return false;
    first = line.substr(before + 1, last - before - 1);
    second = line.substr(last + 1);
    return true;
}

// The texts of the latest GetMultiLanMes call. MultiLanText hands out references to these strings,
// so a kept reference shows the next message after the next call.
std::string gMultiLanText[2];

// Never returns null, so callers can build a std::string from it directly. A name shorter than
// three characters matches no language line in the readers.
const char* ActiveLanguageName() {
    aLanguageHandler* lh = gApplication ? gApplication->GetLanguageHandler() : nullptr;
    if (!lh) {
        aErr::Log(0, "aStoryApi::GetLanNam ->  lh == NULL");
        return "";
    }
    const char* name = lh->GetLanguageName(lh->activeLanguage);
    return name ? name : "";
}

// Callers append the file name without a separator, so the configured text has to bring its own.
std::string RootPath() {
    const aConfig* config = aConfig::Active();
    return config ? config->rootPath.Text() : "";
}

}  // namespace

// Finds the key as a separate word, then looks through the lines after it for the language. A key
// that is not in the data also gives result 1, but with a report and empty fields, so report is
// what tells a missing key from a found message.
MultiLanMessage FindMultiLanMessage(const char* data, size_t size, const char* key, const char* language) {
    MultiLanMessage m;
    TextReader in(data, size);
    std::string word;
    const std::string wanted = key ? key : "";
    for (;;) {
        // The search goes word by word over the whole buffer, language lines included, and the
        // first match wins. A key must therefore be unique as a word; a key with white space in it
        // can never match, and neither can an empty or null one.
        if (!in.Word(word)) {
            m.result = 1;
            m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> ";
            return m;
        }
        if (word == wanted) break;
    }
    std::string line;
    in.Line(line);  // the rest of the key's own line
    const std::string lang = language ? language : "";
    for (int i = 0; i < kLanguageLines && in.Line(line); ++i) {
        if (line.size() > kLongestLine) {
            m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Line too long -> ";
            return m;
        }
        // A blank or very short line ends the search, even when it stands before the line of the
        // wanted language, so a message block cannot contain blank lines.
        if (line.size() < 3) {
            m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Wrong Line -> ";
            return m;
        }
        // Only the first three characters count, and case matters: the language "English" takes
        // the first line that starts with "Eng". Languages sharing those three letters cannot be
        // told apart.
        if (line.compare(0, 3, lang, 0, 3) != 0 || lang.size() < 3) continue;
        if (!SplitFields(line, m.first, m.second)) {
            m.first.clear();
            m.second.clear();
            m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Missing two # # -> ";
            return m;
        }
        m.result = 1;
        return m;
    }
    // Reached when the block or the data ended without a line for the language.
    m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Language -> ";
    return m;
}

// Replaces each literal "%d" and copies everything else, so the text is never used as a printf
// format. With 5, "%d of %d" becomes "5 of 5", while "%5d" and "%s" stay as they are.
std::string FormatNumber(const std::string& text, int number) {
    std::string out;
    const std::string value = std::to_string(number);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += value;
            // Steps over the 'd'; the loop's own increment steps over the '%'.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A record is a line with the object id followed by seven language lines. The first field of the
// matching line becomes the name and the second is dropped. Names come back in file order,
// repeated ids included.
std::vector<std::pair<int, std::string>> ReadObjectNames(const char* data, size_t size, const char* language) {
    std::vector<std::pair<int, std::string>> names;
    TextReader in(data, size);
    const std::string lang = language ? language : "";
    std::string line;
    while (in.Line(line)) {
        size_t p = 0;
        while (p < line.size() && IsSpace(line[p])) ++p;
        if (p == line.size()) continue;  // blank lines between records
        char* end = nullptr;
        // The number ends at the first character that is not a digit, so text after the id on its
        // line is ignored.
        const long id = std::strtol(line.c_str() + p, &end, 10);
        // No digits were read, so the place in the records is lost. Reading stops here, and the
        // names gathered so far are still returned.
        if (end == line.c_str() + p) {
            aErr::Log1(0, "aStoryApi::AddObjectsFromFile -> Wrong Line format, no object id -> ", line.c_str());
            break;
        }
        // All seven lines are consumed even after a match or a bad line, which is why the body
        // uses continue and not break: the outer loop must land on the next id. In a record with
        // six lines, the next record's id line would be swallowed as the seventh.
        for (int i = 0; i < kLanguageLines && in.Line(line); ++i) {
            // A line of up to 254 characters passes here. A longer one is cut to 254 and still
            // parsed, so it may lose the end of its second field or even a '#'.
            if (line.size() > kLongestLine + 1) {
                aErr::Log1(0, "aStoryApi::AddObjectsFromFile -> Line too long -> ", int(id));
                line.resize(kLongestLine + 1);
            }
            if (line.size() < 3) {
                aErr::Log1(0, "aStoryApi::AddObjectsFromFile -> Can not find Language -> Wrong Line -> ", int(id));
                continue;
            }
            if (lang.size() < 3 || line.compare(0, 3, lang, 0, 3) != 0) continue;
            std::string first, second;
            if (!SplitFields(line, first, second)) {
                aErr::Log1(0, "aStoryApi::AddObjectsFromFilee -> Missing two # #  -> Wrong Line format-> ", int(id));
                continue;
            }
            names.emplace_back(int(id), first);
        }
    }
    return names;
}

int ReadDiscNumber(const char* data, size_t size) {
    // The copy supplies the terminating zero that strtol needs, as the buffer comes with a size
    // only.
    std::string text(data ? data : "", data ? size : 0);
    const char* s = text.c_str();
    while (*s && IsSpace(*s)) ++s;
    char* end = nullptr;
    const long value = std::strtol(s, &end, 10);
    // -1 stands for text that does not start with a number; "2\r\n" gives 2.
    return end == s ? -1 : int(value);
}

// Any index other than 0 selects the second text, so no value reads outside the array.
const std::string& MultiLanText(int index) { return gMultiLanText[index == 0 ? 0 : 1]; }

// One state for the whole program, created on first use and shared by the LoaPro functions and the
// drawing step.
LoadingProgress& Loading() {
    static LoadingProgress state;
    return state;
}

namespace {
// The share of the bar for each kind of loading step, in percent; the seven shares add up to 100.
constexpr float kLoadingCost[7] = {5.0f, 40.0f, 0.0f, 35.0f, 5.0f, 5.0f, 10.0f};
// How many steps of each kind are expected, with a row per space and a column per kind. Changing
// what a space loads calls for a new count here, or its bar runs short or past its share.
constexpr int kLoadingCount[9][7] = {
    {1, 1, 1, 1, 1, 1, 1},         {66, 260, 0, 297, 82, 172, 1027}, {73, 0, 112, 44, 146, 11, 395},
    {195, 0, 137, 91, 198, 45, 236}, {195, 0, 137, 91, 198, 45, 236}, {120, 0, 71, 30, 121, 1, 90},
    {21, 0, 20, 11, 50, 29, 75},   {9, 2, 5, 1, 3, 0, 21},           {1, 1, 1, 1, 1, 1, 1},
};
}  // namespace

float LoadingCost(int kind) { return kind >= 0 && kind < 7 ? kLoadingCost[kind] : 0.0f; }
// 0 means that no steps are expected or that an index is out of range, so callers must test it
// before dividing.
int LoadingCount(int space, int kind) {
    return space >= 0 && space < 9 && kind >= 0 && kind < 7 ? kLoadingCount[space][kind] : 0;
}

}  // namespace asaBase

namespace asa {
namespace {
// Null while there is no application; the cursor functions that use it then do nothing or return
// 0.
aCursorHandler* Cursors() { return gApplication ? gApplication->GetCursorHandler() : nullptr; }
}  // namespace

// ---- cursors

int CurAdd(int cursorId, const char* imageFile, int kind, int loadNow, int rootKind, int loadFrom) {
    aCursorHandler* ch = Cursors();
    if (!ch) {
        aErr::Log(0, "aStoryApi::CurAdd (String) -> ASV_cur == NULL");
        return 0;
    }
    // Animated cursors are refused before the handler is asked, so nothing is registered under the
    // id.
    if (kind == kCursorAnimation) {
        aErr::Log(0, "aStoryApi::CurAdd -> This is NOT function for ADD ANIMATED CURSOR");
        return 0;
    }
    return ch->Add(cursorId, 0, imageFile ? imageFile : "", kind, loadNow, 0, 0, 0, rootKind, loadFrom) ? 1 : 0;
}

void CurSet(int cursorId) {
    if (aCursorHandler* ch = Cursors()) ch->Set(cursorId);
}

int CurSetOff(int cursorId, int x, int y) {
    aCursorHandler* ch = Cursors();
    return ch && ch->SetOffset(cursorId, x, y) ? 1 : 0;
}

void CurSetSho(int flag) {
    // Any non-zero flag is stored as 1, so CurIsSho reports 0 or 1 for values set here.
    if (aCursorHandler* ch = Cursors()) ch->shown = flag ? 1 : 0;
}

int CurIsSho() {
    aCursorHandler* ch = Cursors();
    return ch ? ch->shown : 0;
}

int CurSetPos(int x, int y) {
    // Goes to the engine application and not to the cursor handler; the result is 1 even when
    // there is none.
    if (CEkglApplication* a = EngineGetApplication()) a->SetCursorPos(x, y);
    return 1;
}

// ---- fonts

int AddFon(int fontId, const char* face, int height, int weight, int underline, int italic, int strikeOut,
           int charset) {
    // This overload describes a font by its face name and style; the one with three parameters
    // registers an image font by line height and spacing.
    aFontHandler* fh = gApplication ? gApplication->GetFontHandler() : nullptr;
    if (!fh || !fh->Add(fontId, face ? face : "", height, weight, underline, italic, strikeOut, charset)) {
        aErr::Log1(0, "aStoryApi::AddFon -> AddFont FAILED -> ", fontId);
        return 0;
    }
    return 1;
}

int AddFon(int fontId, int lineHeight, int spacing) {
    aFontHandler* fh = gApplication ? gApplication->GetFontHandler() : nullptr;
    if (!fh || !fh->AddImageFont(fontId, lineHeight, spacing)) {
        aErr::Log1(0, "aStoryApi::AddFon -> AddFont FAILED (1) -> ", fontId);
        return 0;
    }
    return 1;
}

int FonAddRes(const char* fontFile) {
    aFontHandler* fh = gApplication ? gApplication->GetFontHandler() : nullptr;
    if (!fh || !fontFile || !fh->AddResource(fontFile)) {
        aErr::Log1(0, "aStoryApi::FonAddRes -> Font is not Added -> ", fontFile ? fontFile : "(null)");
        return 0;
    }
    return 1;
}

int DiaSetFon(int fontId) {
    if (aDialog* d = gApplication ? gApplication->GetDialogHandler() : nullptr) d->SetFont(fontId);
    return 1;
}

// ---- random numbers

int GetRandom(int n) { return gApplication ? gApplication->Random(n) : 0; }

// ---- nested waits

// Frames go on (drawing, the message pump, timers) until the time has passed or WaitBreak ends
// the loop. A wait inside a running nested loop (a fade, another wait, the disc prompt) returns
// at once: only one nested loop runs at a time.
int Wait(int milliseconds) {
    // A negative time becomes 0, since converting -1 to unsigned would give 4294967295 ms, a wait
    // of about 49 days. The result is 1 whether the loop ran or was skipped, so callers cannot
    // rely on the time having passed.
    if (!EngineIsLoopRunning()) EngineRunLoopFor(milliseconds < 0 ? 0u : unsigned(milliseconds));
    return 1;
}

// The running nested loop ends at its next turn.
int WaitBreak() {
    // Without a running loop the request is dropped and does not carry over to a later Wait.
    if (EngineIsLoopRunning()) EngineStopLoop(0);
    return 1;
}

// ---- drag queries

namespace {
aDraCnt* Drag() { return gApplication ? gApplication->GetDragHandler() : nullptr; }
}  // namespace

int DraSetMod(int mode) {
    // Still returns 1 without a drag handler, unlike DraSetRec, which returns 0.
    if (aDraCnt* d = Drag()) d->mode = mode;
    return 1;
}

int DraSetRec(int left, int top, int right, int bottom) {
    aDraCnt* d = Drag();
    if (!d) return 0;
    d->SetHotSpot(left, top, right, bottom);
    return 1;
}

// Screen y grows downwards, so going from 200 to 180 is a move up. With a handler, exactly one of
// the three answers per axis is 1; without one, all of them are 0.
int DraMovUp() { return Drag() && Drag()->currentY < Drag()->previousY ? 1 : 0; }
int DraMovNoY() { return Drag() && Drag()->currentY == Drag()->previousY ? 1 : 0; }
int DraMovDown() { return Drag() && Drag()->currentY > Drag()->previousY ? 1 : 0; }
int DraMovLeft() { return Drag() && Drag()->currentX < Drag()->previousX ? 1 : 0; }
int DraMovNoX() { return Drag() && Drag()->currentX == Drag()->previousX ? 1 : 0; }
int DraMovRight() { return Drag() && Drag()->currentX > Drag()->previousX ? 1 : 0; }
// 0 can mean no movement as well as no drag handler.
int DraGetDelX() { return Drag() ? Drag()->GetDX() : 0; }
int DraGetDelY() { return Drag() ? Drag()->GetDY() : 0; }

// ---- the visibility caches of the locations

// Every location of the active chapter's spaces, in turn the only active one and the current
// one, reads its background's visibility cache or builds and writes it; the automatic camera
// named like the background gets it again. The last location handled stays active.
int ClearLocationCache() {
    autoCamera* cameras = gApplication ? gApplication->GetCameraHandler() : nullptr;
    // Comes before the rebuild, so the cameras hold no old visibility data while the caches are
    // made; AttachVisibility below hands it out again.
    if (cameras) cameras->ReleaseVisibility();
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aEpizode* chapter = zh ? zh->GetActiveEpizode() : nullptr;
    if (!chapter) {
        aErr::Log(0, "aStoryApi::ClearLocationCache -> Can not Clear Cache ep == NULL");
        return 0;
    }
    // gApplication needs no test here, because a chapter can only have been found through it.
    aLocationHandler* lh = gApplication->GetLocationHandler();
    if (!lh) return 1;
    for (int z = 0; z < chapter->GetZoneCount(); ++z) {
        const aZone* space = chapter->GetZoneAt(z);
        if (!space) continue;
        for (int i = 0; i < lh->GetLocationCount(); ++i) {
            aLocation* l = lh->GetLocationByIndex(i);
            // All locations are scanned once per space, so the work follows the order of spaces in
            // the chapter and not the order of the location list.
            if (!l || l->zone != space->id) continue;
            // Switching all off first is what makes the next location the only active one. This
            // also happens for a location without a background, so the one left active can differ
            // from gCurrentMainLocation.
            lh->SetAllInActive();
            lh->SetActive(l->id, 0);
            aVisualObjectImage* background = l->GetBgr();
            if (!background) continue;
            // The image is tested only after Alloc; a background that still has none is skipped
            // and gets no cache.
            background->Alloc();
            if (!background->GetImage()) continue;
            gCurrentMainLocation = l;
            l->UpdateVisibilityCache(0);
            if (cameras) cameras->AttachVisibility(background->GetNameText(), l->id);
        }
    }
    return 1;
}

// ---- visuals, languages, action keys

aVisualObject* GetVisObjPtr(int objectId, int presentation, int visual) {
    // Walks from object to presentation to visual. The first two steps log a failure, while the
    // result of the last is passed on without a report.
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    aObject* o = oh ? oh->GetObjectPtr(objectId) : nullptr;
    if (!o) {
        aErr::Log1(0, "aStoryApi::GetVisObjPtr -> Object with that ID does not exsist -> ", objectId);
        return nullptr;
    }
    aPresentation* p = o->GetPresentation(presentation);
    if (!p) {
        aErr::Log1(0, "aStoryApi::GetVisObjPtr -> Presentation  with that ID does not exist -> ", presentation);
        return nullptr;
    }
    return p->GetVisual(visual);
}

int AddLanguage(int id, const char* name, const char* directory, int flag) {
    aLanguageHandler* lh = gApplication ? gApplication->GetLanguageHandler() : nullptr;
    if (!lh) {
        aErr::Log(0, "aStoryApi::AddLanguage ->  lh == NULL -> ");
        return 0;
    }
    return lh->AddLanguage(id, name, directory, flag) ? 1 : 0;
}

int SetActLanguage(const char* name) {
    aLanguageHandler* lh = gApplication ? gApplication->GetLanguageHandler() : nullptr;
    if (!lh) {
        aErr::Log(0, "aStoryApi::SetActLanguage ->  lh == NULL -> ");
        return 0;
    }
    return lh->SetActLanguage(name ? name : "") ? 1 : 0;
}

namespace {
// Keeps the text alive after GetActionKey returns. The pointer handed out is good until the next
// call, so a caller that needs two key names at once must copy the first.
std::string gActionText;
}  // namespace

// The text belongs to the action's row and is not shared with GetActionKey's buffer.
const char* GetActionName(int actionId) {
    aActionRow* row = aKeyboardMapper::FindAction(actionId);
    return row ? row->displayName : "";
}

const char* GetActionKey(int actionId, int which) {
    // Cleared first, so the early returns below give an empty text and not the key of an earlier
    // call.
    gActionText.clear();
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    // The mapper's own table is preferred; gActionTable serves when there is no mapper.
    aActionRow* row = aKeyboardMapper::FindAction(actionId, mapper ? mapper->table : gActionTable);
    if (which != 1 && which != 2) {
        aErr::Log1(0, "aStoryApi::GetActionKey -> Wrong firstOrSecond -> ", which);
        return gActionText.c_str();
    }
    if (!row || !mapper) return gActionText.c_str();
    // The second binding can be a mouse input in place of a key, and mouseFlag tells which. The
    // first binding is read as a key whatever the flag says.
    if (which == 2 && row->mouseFlag) {
        const char* n = ScanCodeToName(row->mouseInput, mapper->mouseNames);
        gActionText = n ? n : "";
    } else {
        gActionText = mapper->KeyName(which == 1 ? row->key1 : row->key2);
    }
    return gActionText.c_str();
}

// ---- the loading page

namespace {

constexpr int kLoadingPage = 9602;
constexpr int kLoadingObject = 5018;

// The loading page and its object, when the global space made them.
bool LoadingPageExists() {
    // Both must exist before the page is shown or hidden; otherwise progress is still counted, but
    // the location and the object are left alone.
    aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr;
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    return lh && oh && lh->GetLocationPtr(kLoadingPage) && oh->GetObjectPtr(kLoadingObject);
}

// The loading page is drawn and presented at once: while a chapter builds no frame runs.
void LoadingRedraw() {
    ++asaBase::Loading().redraws;
    DrawLocationPicture(EngineResetContextIfRequested(),
                        gApplication ? gApplication->GetLocationHandler() : nullptr, 1);
}

// The counter is tested before it grows, so steps 0, 10, 20 and so on redraw: 260 steps cause 26
// redraws. The first step after LoaProSta thus draws at once. The progress is not limited to 100
// here.
void LoadingStep(float amount) {
    asaBase::LoadingProgress& l = asaBase::Loading();
    l.progress += amount;
    if (l.counter % 10 == 0) LoadingRedraw();
    ++l.counter;
}

}  // namespace

// The page comes up through a location change: the active space's entry callback hears of it.
void LoaProSta() {
    aGame* game = aCurrentGame();
    if (game && LoadingPageExists()) {
        game->LocSetAct(kLoadingPage, 0);
        game->ObjPreSho(kLoadingObject, 0);
    }
    asaBase::LoadingProgress& l = asaBase::Loading();
    l.progress = 0;
    l.counter = 0;
    // Opens the gate for LoaProAddKin, which ignores calls until this is set and again after
    // LoaProEnd.
    l.active = 1;
}

int LoaProAddKin(int kind, int spaceId) {
    asaBase::LoadingProgress& l = asaBase::Loading();
    // Calls outside a loading run or with values out of range count as success and change nothing,
    // so loading code can report its steps without checking first.
    if (!l.active || spaceId < 1 || spaceId > 8 || kind < 0 || kind > 6) return 1;
    const int count = asaBase::LoadingCount(spaceId, kind);
    // Also keeps the division below away from zero. The share of such a kind is never added: space
    // 2 expects no steps of kind 1, so its bar reaches 60 by counted steps, and LoaProEnd fills
    // the rest.
    if (count == 0) return 1;
    // For space 1 and kind 1 this is 40 / 260, about 0.15 per step, so 260 steps add the full 40.
    LoadingStep(asaBase::LoadingCost(kind) / float(count));
    return 1;
}

int LoaProAdd(float amount) {
    // The amount is added as it is, in percent, and without the test of the active flag that
    // LoaProAddKin makes.
    LoadingStep(amount);
    return 1;
}

// Labels are accepted and ignored in all three forms.
int LoaProSetLab(const char*) { return 1; }
int LoaProSetLab(const char*, int) { return 1; }
int LoaProSetLab(const char*, int, int) { return 1; }

int LoaProEnd() {
    asaBase::LoadingProgress& l = asaBase::Loading();
    l.counter = 0;
    l.progress = 100;
    // Draws directly, as LoadingStep would do so only on each tenth step. It must come while
    // progress is 100 and the page is still up; the lines after it reset the state and take the
    // page down.
    LoadingRedraw();
    l.progress = 0;
    l.counter = 0;
    l.active = 0;
    aGame* game = aCurrentGame();
    if (game && LoadingPageExists()) {
        game->ObjPreHid(kLoadingObject);
        game->LocSetDeAct(kLoadingPage);
        // The last picture of the page went into the background layer: the locations under it
        // draw theirs again (after a load nothing else asks for it).
        if (aLocationHandler* lh = gApplication ? gApplication->GetLocationHandler() : nullptr)
            lh->backgroundRedraw = lh->redrawAll = 1;
    }
    return 1;
}

// ---- object names

int AddObjectsFromFile(const char* fileName) {
    const aConfig* config = aConfig::Active();
    const std::string path = std::string(config ? config->rootPath.Text() : "") + (fileName ? fileName : "");
    std::string bytes;
    // A null name fails here, and the report then shows the root path alone.
    if (!fileName || !platform::ReadWholeFile(path.c_str(), bytes)) {
        aErr::Log1(0, "aStoryApi::AddObjectsFromFile -> Can not open file -> ", path.c_str());
        return 0;
    }
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    // Ids without an object are passed over. When an id appears twice, the later name is set last
    // and stays.
    for (const auto& [id, name] : asaBase::ReadObjectNames(bytes.data(), bytes.size(), asaBase::ActiveLanguageName()))
        if (aObject* o = oh ? oh->GetObjectPtr(id) : nullptr) o->SetName(name.c_str());
    return 1;
}

// ---- multi-language texts and the disc check

int GetMultiLanMes(const char* key) {
    std::string bytes;
    // The file is read again on each call, so a change of language or of the file shows in the
    // next message.
    const std::string path = asaBase::RootPath() + "ames.ini";
    if (!platform::ReadWholeFile(path.c_str(), bytes)) {
        // Both texts are emptied so that a failed call does not leave the previous message in
        // place.
        asaBase::gMultiLanText[0].clear();
        asaBase::gMultiLanText[1].clear();
        aErr::Log1(0, "aStoryApi::GetMultiLanMes -> Can not open file -> ", path.c_str());
        return 0;
    }
    asaBase::MultiLanMessage m =
        asaBase::FindMultiLanMessage(bytes.data(), bytes.size(), key, asaBase::ActiveLanguageName());
    // Logged apart from the result, because a missing key reports a problem and still returns 1.
    if (m.report) aErr::Log1(0, m.report, key ? key : "(null)");
    // Replaces both texts even when the search failed; the fields are then empty.
    asaBase::gMultiLanText[0] = std::move(m.first);
    asaBase::gMultiLanText[1] = std::move(m.second);
    return m.result;
}

int GetMultiLanMes(const char* key, int number) {
    const int result = GetMultiLanMes(key);
    // The number goes into the second text only. With 12, "%d points" becomes "12 points", and the
    // first text keeps any "%d" it has.
    if (result) asaBase::gMultiLanText[1] = asaBase::FormatNumber(asaBase::gMultiLanText[1], number);
    return result;
}

// True when "fl.ini" does not ask for the disc check, or the number in the disc's DATA\cd.ini
// is the chapter's disc.
bool CheckEpizodeCD(int chapterId) {
    const aConfig* config = aConfig::Active();
    // Without a configuration there is nothing that asks for the check, so it passes.
    if (!config || config->checkCd == 0) return true;
    const std::string path = std::string(config->discPath.Text()) + "DATA\\cd.ini";
    std::string bytes;
    // An unreadable file counts as the wrong disc, which also covers an empty drive.
    if (!platform::ReadWholeFile(path.c_str(), bytes)) return false;
    // A file that does not start with a number gives -1 here, which is then compared like any disc
    // number.
    const int disc = asaBase::ReadDiscNumber(bytes.data(), bytes.size());
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    return zh && disc == zh->GetEpizodeCD(chapterId);
}

}  // namespace asa
