/*
 * Tests points against screen rectangles, moves and scales those rectangles, and passes them to
 * and from a save file. A rectangle's record starts with the base class's seven words and ends
 * with its own four, so reading and writing must keep that order. Mode 1 reads and any other mode
 * writes.
 */
#include "game/engine/control/aHotSpot.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/visualObject/aSaveRecord.h"

bool aHotSpot::LoadSave(aFileIo* file, int mode, int) {
    if (!file) {
        aErr::Log(0, "aHotSpot:LoadSave -> fp == NULL");
        return false;
    }
    // Reading goes through this local copy, so a failed read leaves the fields as they were.
    int32_t r[7] = {kind, enabled, cursor, param1, param2, key, eventMask};
    if (mode == 1) {
        if (!aReadWords(file, r, 7)) {
            aErr::Log(0, "aHotSpot::LoadSave -> Reading error ");
            return false;
        }
        kind = r[0], enabled = r[1], cursor = r[2], param1 = r[3], param2 = r[4], key = r[5], eventMask = r[6];
        return true;
    }
    if (!aWriteWords(file, r, 7)) {
        aErr::Log(0, "aHotSpot:LoadSave -> Writing error");
        return false;
    }
    return true;
}

int aHotSpot::ClickOn(int, int) {
    aErr::Log(0, "aHotSpot::ClickOn -> Can not be here");
    return 0;
}

bool aHotSpot2D::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aHotSpot::LoadSave(file, mode, tick)) {
        aErr::Log(0, "aHotSpot2D::LoadSave -> Base Class FAILED");
        return false;
    }
    if (!file) {
        aErr::Log(0, "aHotSpot2D::LoadSave -> fp == NULL");
        return false;
    }
    int32_t r[4] = {left, top, right, bottom};
    if (mode == 1) {
        if (!aReadWords(file, r, 4)) {
            aErr::Log(0, "aHotSpot2D::LoadSave -> Reading error ");
            return false;
        }
        left = r[0], top = r[1], right = r[2], bottom = r[3];
        return true;
    }
    if (!aWriteWords(file, r, 4)) {
        aErr::Log(0, "aHotSpot2D:LoadSave -> Writing error");
        return false;
    }
    return true;
}

int aHotSpot2D::ClickOn(int x, int y) {
    // With left 49 and right 89, x = 88 hits and x = 89 misses, so two areas that share an edge
    // never both answer.
    return enabled && left <= x && x < right && top <= y && y < bottom ? 1 : 0;
}

void aHotSpot2D::SetPosition(int x, int y) {
    // The far edges move first because they need the old left and top: 10..30 moved to 50 adds 40
    // to right, giving 50..70.
    right += x - left;
    bottom += y - top;
    left = x;
    top = y;
}

void aHotSpot2D::SetSize(int width, int height) {
    right = left + width;
    bottom = top + height;
}

void aHotSpot2D::SetScaled(int l, int t, int r, int b) {
    int w = 800, h = 600;
    if (gApplication && gApplication->GetScreenWidth() > 0 && gApplication->GetScreenHeight() > 0)
        w = gApplication->GetScreenWidth(), h = gApplication->GetScreenHeight();
    SetScaled(l, t, r, b, w, h);
}

void aHotSpot2D::SetScaled(int l, int t, int r, int b, int screenWidth, int screenHeight) {
    // Each edge is scaled by itself, so rectangles that share a design edge still share it on
    // screen; 400 of 800 on a 1024 wide screen gives 512.
    auto scale = [](int value, float design, int screen) {
        const float fraction = float(value) / design;
        return int(fraction * float(screen));
    };
    left = scale(l, 800.0f, screenWidth);
    right = scale(r, 800.0f, screenWidth);
    top = scale(t, 600.0f, screenHeight);
    bottom = scale(b, 600.0f, screenHeight);
}
