// The drag controller: the state of the one drag gesture that can be under way (the
// accessibility the left button was pressed on, where, and the last two pointer positions).
// The input translation starts it on a left press over an area that allows dragging, records a
// move on every left-held event and stops it on the next left release; the story interface's
// drag queries read the last step and set the mode word and the rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "game/engine/control/aHotSpot.h"

class aObject;

class aDraCnt {
public:
    aDraCnt() = default;
    aDraCnt(const aDraCnt&) = delete;
    aDraCnt& operator=(const aDraCnt&) = delete;
    ~aDraCnt() { Stop(); }

    void Start(int x, int y, int objectId, int accessIndex, aHotSpot2D* spot, int spotParam2, int locationId,
               int locationPuzzle);
    int Move(int x, int y);
    void Stop();
    int GetDX() const { return currentX > previousX ? currentX - previousX : previousX - currentX; }
    int GetDY() const { return currentY > previousY ? currentY - previousY : previousY - currentY; }
    // The rectangle in design pixels, scaled to the screen; nothing before the first press.
    void SetHotSpot(int left, int top, int right, int bottom);
    int IsDragging() const { return dragging; }
    aObject* GetObject() const { return object; }
    int GetAccesibilityIndex() const { return accessIndex; }

    int startX = 0, startY = 0;
    int firstX = 0, firstY = 0;
    int previousX = 0, previousY = 0;
    int currentX = 0, currentY = 0;
    uint8_t dragging = 0;
    int objectId = 0;
    int accessIndex = 0;
    aObject* object = nullptr;         // not owned
    aHotSpot2D* hotSpot = nullptr;     // not owned
    int hotSpotParam2 = 0;
    int locationId = 0;
    int locationPuzzle = 0;
    int startTick = 0;
    int moveCount = 0;
    int mode = 1;
    std::unique_ptr<aHotSpot2D> rectangle;
};
