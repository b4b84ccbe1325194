/*
 * Fills, advances and clears the record of a single drag. Start puts the press point in all four
 * coordinate pairs, so GetDX and GetDY answer 0 until Move shifts the current position into the
 * previous one.
 */
#include "game/engine/control/aDraCnt.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/control/aObjectHandler.h"
#include "platform/kernel/time.h"

void aDraCnt::Start(int x, int y, int id, int index, aHotSpot2D* spot, int param2, int location, int puzzle) {
    const int w = gApplication && gApplication->GetScreenWidth() > 0 ? gApplication->GetScreenWidth() : 800;
    const int h = gApplication && gApplication->GetScreenHeight() > 0 ? gApplication->GetScreenHeight() : 600;
    // A new full-screen rectangle replaces the old one at each start, so limits set through
    // SetHotSpot during an earlier drag do not carry over.
    rectangle = std::make_unique<aHotSpot2D>(0, 0, w, h, 1, -1, 1, 0, 0, 0);
    startX = firstX = previousX = currentX = x;
    startY = firstY = previousY = currentY = y;
    dragging = 1;
    objectId = id;
    aObjectHandler* oh = gApplication ? gApplication->GetObjectHandler() : nullptr;
    object = oh ? oh->GetObjectPtr(id) : nullptr;
    accessIndex = index;
    hotSpot = spot;
    hotSpotParam2 = param2;
    locationId = location;
    locationPuzzle = puzzle;
    startTick = int(GetTickCount());
    moveCount = 0;
    mode = 1;
}

int aDraCnt::Move(int x, int y) {
    // The old position is saved before it is overwritten: x going 10, 14, 20 leaves 14 and 20, so
    // GetDX answers 6, the last step alone.
    previousX = currentX, previousY = currentY;
    currentX = x, currentY = y;
    ++moveCount;
    return 1;
}

void aDraCnt::Stop() {
    mode = 1;
    startX = startY = firstX = firstY = previousX = previousY = currentX = currentY = 0;
    dragging = 0;
    objectId = accessIndex = hotSpotParam2 = locationId = locationPuzzle = startTick = moveCount = 0;
    object = nullptr;
    hotSpot = nullptr;
    if (rectangle) rectangle->SetScaled(0, 16, 640, 464);
}

void aDraCnt::SetHotSpot(int left, int top, int right, int bottom) {
    if (rectangle) rectangle->SetScaled(left, top, right, bottom);
}
