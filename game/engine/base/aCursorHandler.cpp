/*
 * Builds cursors of the requested kind, keeps those whose set-up succeeded, and draws one of them
 * per Render call. Callers name cursors by id, but the current one is held as an index into the
 * list, which Set translates and LoadSave stores. A saved index therefore only fits a list filled
 * in the same order, and Current checks its range before use.
 */
#include "game/engine/base/aCursorHandler.h"

#include "game/engine/base/aErr.h"
#include "game/engine/visualObject/aVisualObjectAni.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aSaveRecord.h"

aCursorHandler::aCursorHandler() { cursors.reserve(10); }

aCursorHandler::~aCursorHandler() = default;

aCursor* aCursorHandler::Find(int id) const {
    for (const auto& c : cursors)
        if (c->GetId() == id) return c.get();
    return nullptr;
}

// Null for an index outside the list, which can happen with an empty list or after LoadSave, since
// the index read there is not checked.
aCursor* aCursorHandler::Current() const {
    return current >= 0 && size_t(current) < cursors.size() ? cursors[size_t(current)].get() : nullptr;
}

bool aCursorHandler::Add(int id, int number, const char* name, int kind, int loadNow, int frameCount, float fps,
                         int playMode, int rootKind, int loadFrom) {
    if (Find(id)) {
        aErr::Log1(0, "aCursorHandler::Add -> id already exist -> ", id);
        return false;
    }
    // Owns the new cursor until it is known to work; the early return for a failed set-up destroys
    // it, so the list never holds a half-made one.
    std::unique_ptr<aCursor> made;
    bool ok = false;
    // A cursor whose picture failed was told by the picture's own line, naming the file.
    const unsigned since = aErr::ReportCount();
    // True while no report was made since the count was taken. If it was 7 and the picture's
    // failure raised it to 8, the general line below is left out, so one fault is not told twice.
    auto untold = [since] { return aErr::ReportCount() == since; };
    switch (kind) {
        case kCursorSystem:
        case kCursorSystem2: {
            auto c = std::make_unique<aCursorW32>();
            ok = c->Init(id, number, kind, loadNow);
            if (!ok && untold()) aErr::Log1(0, "aCursorHandler::Add -> Can not Load cursor W 32-> ", number);
            made = std::move(c);
            break;
        }
        case kCursorImage: {
            auto c = std::make_unique<aCursorImage>();
            ok = c->Init(id, number, name, kind, loadNow, rootKind, loadFrom);
            if (!ok && untold()) aErr::Log1(0, "aCursorHandler::Add -> Can not Load cursor IMAGE -> ", number);
            made = std::move(c);
            break;
        }
        case kCursorAnimation: {
            auto c = std::make_unique<aCursorAnimation>();
            ok = c->Init(id, number, name, kind, loadNow, frameCount, fps, playMode, rootKind, loadFrom);
            if (!ok && untold()) aErr::Log1(0, "aCursorHandler::Add -> Can not Load cursor ANIMATION -> ", number);
            made = std::move(c);
            break;
        }
        default:
            aErr::Log1(0, "aCursorHandler::Add -> Cursor Type does not exist -> ", kind);
            return false;
    }
    if (!ok) return false;
    cursors.push_back(std::move(made));
    return true;
}

// The current index changes only on a match, so an unknown id is reported and the old cursor
// stays.
bool aCursorHandler::Set(int id) {
    for (size_t i = 0; i < cursors.size(); ++i) {
        if (cursors[i]->GetId() != id) continue;
        current = int32_t(i);
        return true;
    }
    aErr::Log1(0, "aCursorHandler::Set -> ID does not exist -> ", id);
    return false;
}

bool aCursorHandler::SetOffset(int id, int x, int y) {
    aCursor* c = Find(id);
    if (!c) {
        aErr::Log1(0, "aCursorHandler::SetOffset -> ID does not exist -> ", id);
        return false;
    }
    c->SetOffset(x, y);
    return true;
}

bool aCursorHandler::Render(CeKGLDevice* context, int x, int y) {
    if (!shown) return false;
    if (aCursor* c = Current()) {
        c->Render(context, x, y);
        return true;
    }
    // Returns before Set, which would otherwise report a missing id at each draw while the list is
    // empty.
    if (cursors.empty()) return true;
    // Outside the list: cursor 1, or nothing when there is none.
    if (Set(1)) Current()->Render(context, x, y);
    return true;
}

bool aCursorHandler::LoadSave(aFileIo* file, int mode, int) {
    if (!file) {
        aErr::Log(0, "aCursorHandler::LoadSave -> fp == NULL");
        return false;
    }
    // Reading goes through this copy, so a failed read leaves the current index and the shown word
    // as they were.
    int32_t words[2] = {current, shown};
    if (mode == 1) {
        if (!aReadWords(file, words, 2)) {
            aErr::Log(0, "aCursorHandler::LoadSave -> Reading error - Unpossible OPERATION");
            return false;
        }
        current = words[0], shown = words[1];
        return true;
    }
    if (!aWriteWords(file, words, 2)) {
        aErr::Log(0, "aCursorHandler::LoadSave -> Writing error");
        return false;
    }
    return true;
}
