// Story interface, base services: multi-language texts, object names from a language file and
// the disc check.
#include "game/engine/storyApi/asaBase.h"

#include <cstring>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aLanguage.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/kernel/file.h"

namespace asaBase {
namespace {

constexpr int kLanguageLines = 7;
constexpr size_t kLongestLine = 253;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A cursor over the lines and words of a text buffer.
class TextReader {
public:
    TextReader(const char* data, size_t size) : data_(data), size_(data ? size : 0) {}
    bool AtEnd() const { return pos_ >= size_; }
    // The next white-space separated word; false at the end.
    bool Word(std::string& word) {
        while (pos_ < size_ && IsSpace(data_[pos_])) ++pos_;
        const size_t start = pos_;
        while (pos_ < size_ && !IsSpace(data_[pos_])) ++pos_;
        word.assign(data_ + start, pos_ - start);
        return pos_ > start;
    }
    // The rest of the current line, without its CR LF or LF; false at the end.
    bool Line(std::string& line) {
        if (pos_ >= size_) return false;
        const size_t start = pos_;
        while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
        line.assign(data_ + start, pos_ - start);
        if (pos_ < size_) ++pos_;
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
    const size_t last = line.rfind('#');
    if (last == std::string::npos || last == 0) return false;
    const size_t before = line.rfind('#', last - 1);
    if (before == std::string::npos) return false;
    first = line.substr(before + 1, last - before - 1);
    second = line.substr(last + 1);
    return true;
}

std::string gMultiLanText[2];

const char* ActiveLanguageName() {
    aLanguageHandler* lh = gApplication ? gApplication->GetLanguageHandler() : nullptr;
    if (!lh) {
        aErr::Log(0, "aStoryApi::GetLanNam ->  lh == NULL");
        return "";
    }
    const char* name = lh->GetLanguageName(lh->activeLanguage);
    return name ? name : "";
}

std::string RootPath() {
    const aConfig* config = aConfig::Active();
    return config ? config->rootPath.Text() : "";
}

}  // namespace

MultiLanMessage FindMultiLanMessage(const char* data, size_t size, const char* key, const char* language) {
    MultiLanMessage m;
    TextReader in(data, size);
    std::string word;
    const std::string wanted = key ? key : "";
    for (;;) {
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
        if (line.size() < 3) {
            m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Wrong Line -> ";
            return m;
        }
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
    m.report = "aStoryApi::GetMultiLanMes -> Can not find Message -> Language -> ";
    return m;
}

std::string FormatNumber(const std::string& text, int number) {
    std::string out;
    const std::string value = std::to_string(number);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += value;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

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
        const long id = std::strtol(line.c_str() + p, &end, 10);
        if (end == line.c_str() + p) {
            aErr::Log1(0, "aStoryApi::AddObjectsFromFile -> Wrong Line format, no object id -> ", line.c_str());
            break;
        }
        for (int i = 0; i < kLanguageLines && in.Line(line); ++i) {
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
    std::string text(data ? data : "", data ? size : 0);
    const char* s = text.c_str();
    while (*s && IsSpace(*s)) ++s;
    char* end = nullptr;
    const long value = std::strtol(s, &end, 10);
    return end == s ? -1 : int(value);
}

const std::string& MultiLanText(int index) { return gMultiLanText[index == 0 ? 0 : 1]; }

}  // namespace asaBase

namespace asa {
namespace {
aCursorHandler* Cursors() { return gApplication ? gApplication->GetCursorHandler() : nullptr; }
}  // namespace

// ---- cursors

int CurAdd(int cursorId, const char* imageFile, int kind, int loadNow, int rootKind, int loadFrom) {
    aCursorHandler* ch = Cursors();
    if (!ch) {
        aErr::Log(0, "aStoryApi::CurAdd (String) -> ASV_cur == NULL");
        return 0;
    }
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
    if (aCursorHandler* ch = Cursors()) ch->shown = flag ? 1 : 0;
}

int CurIsSho() {
    aCursorHandler* ch = Cursors();
    return ch ? ch->shown : 0;
}

int CurSetPos(int x, int y) {
    if (CEkglApplication* a = EngineGetApplication()) a->SetCursorPos(x, y);
    return 1;
}

// ---- multi-language texts and the disc check

int GetMultiLanMes(const char* key) {
    std::string bytes;
    const std::string path = asaBase::RootPath() + "ames.ini";
    if (!platform::ReadWholeFile(path.c_str(), bytes)) {
        asaBase::gMultiLanText[0].clear();
        asaBase::gMultiLanText[1].clear();
        aErr::Log1(0, "aStoryApi::GetMultiLanMes -> Can not open file -> ", path.c_str());
        return 0;
    }
    asaBase::MultiLanMessage m =
        asaBase::FindMultiLanMessage(bytes.data(), bytes.size(), key, asaBase::ActiveLanguageName());
    if (m.report) aErr::Log1(0, m.report, key ? key : "(null)");
    asaBase::gMultiLanText[0] = std::move(m.first);
    asaBase::gMultiLanText[1] = std::move(m.second);
    return m.result;
}

int GetMultiLanMes(const char* key, int number) {
    const int result = GetMultiLanMes(key);
    if (result) asaBase::gMultiLanText[1] = asaBase::FormatNumber(asaBase::gMultiLanText[1], number);
    return result;
}

// True when "fl.ini" does not ask for the disc check, or the number in the disc's DATA\cd.ini
// is the chapter's disc.
bool CheckEpizodeCD(int chapterId) {
    const aConfig* config = aConfig::Active();
    if (!config || config->checkCd == 0) return true;
    const std::string path = std::string(config->discPath.Text()) + "DATA\\cd.ini";
    std::string bytes;
    if (!platform::ReadWholeFile(path.c_str(), bytes)) return false;
    const int disc = asaBase::ReadDiscNumber(bytes.data(), bytes.size());
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    return zh && disc == zh->GetEpizodeCD(chapterId);
}

}  // namespace asa
