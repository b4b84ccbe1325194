// The cursor handler: owns the game's cursors, knows which one is current and whether the
// cursor is shown, and draws the current one at the mouse position. Only the current index and
// the shown word are saved; the cursors themselves are made again by the global space's set-up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/base/aCursor.h"

class aFileIo;
class CeKGLDevice;

class aCursorHandler {
public:
    aCursorHandler();
    ~aCursorHandler();
    aCursorHandler(const aCursorHandler&) = delete;
    aCursorHandler& operator=(const aCursorHandler&) = delete;

    // Kinds 1 and 2 the system arrow, 3 a still image, 4 a frame animation. False for an id
    // already present, an unknown kind or a cursor whose set-up fails.
    bool Add(int id, int number, const char* name, int kind, int loadNow, int frameCount, float framesPerSecond,
             int playMode, int rootKind, int loadFrom);
    // Makes the cursor with the id current; false (the current one kept) when none has it.
    bool Set(int id);
    bool SetOffset(int id, int x, int y);
    // Draws the current cursor; with a current index outside the list it falls back to cursor
    // 1, and draws nothing when there is no cursor 1. False while hidden.
    bool Render(CeKGLDevice* context, int x, int y);
    // 8 bytes: the current index and the shown word (mode 1 reads, any other writes).
    bool LoadSave(aFileIo* file, int mode, int tick);

    aCursor* Find(int id) const;
    aCursor* Current() const;
    int Count() const { return int(cursors.size()); }

    std::vector<std::unique_ptr<aCursor>> cursors;
    int32_t current = 0;  // index into cursors
    int32_t shown = 1;
};
