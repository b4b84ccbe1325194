// The inventory strip: a row of icon slots showing the objects the player carries (newest
// first), two scroll arrows, a journal button and a map button. It keeps the carried objects
// with one icon each, draws the visible part, answers the pointer (highlights, the item-name
// label, cursors) and clicks (scrolling, picking an object up, the journal, the map), and saves
// the carried ids. The inventory-bag visual owns one and forwards to it.
//
// It speaks to fixed things of the global space through the story interface: object 5017 (the
// image that follows the pointer while an object is held), object 5024 (the item-name label)
// and location 9003 (the page of the held object).
#pragma once

#include <memory>
#include <string>

#include "game/engine/base/aDynArray.h"

class aFileIo;
class aHotSpot2D;
class aObject;
class aVisualObjectImage;
class CeKGLDevice;

class aList {
public:
    // Click and hover words of the hot spots.
    static constexpr int kLeftArrow = 1001;
    static constexpr int kRightArrow = 1002;
    static constexpr int kJournal = 1003;
    static constexpr int kSlot = 1004;
    static constexpr int kMap = 1005;

    aList();
    ~aList();
    aList(const aList&) = delete;
    aList& operator=(const aList&) = delete;

    void SetBase(int x, int y) { baseX = x, baseY = y; }
    void SetStrip(int x, int y, int height, int width) { stripX = x, stripY = y, slotHeight = height, slotWidth = width; }
    void SetBgrOffset(int dx, int dy) { backgroundDx = dx, backgroundDy = dy; }
    void SetSlotCount(int n) { slotCount = n; }
    void SetLeftArea(int dx, int dy, int w, int h) { leftArea[0] = dx, leftArea[1] = dy, leftArea[2] = w, leftArea[3] = h; }
    void SetRightArea(int dx, int dy, int w, int h) {
        rightArea[0] = dx, rightArea[1] = dy, rightArea[2] = w, rightArea[3] = h;
    }
    // The background and the four highlight images, all from the list-icon folder.
    bool openImage(const char* background, const char* unused1, const char* unused2, const char* unused3,
                   const char* unused4, const char* unused5, const char* unused6, const char* unused7, int loadFrom);
    void CreateHotSpots();

    // Puts a carried object at the front (nothing when it is carried already or unknown).
    void add(int objectId);
    // Takes it out and deletes its trash copy; an id not carried changes nothing.
    void Remove(int objectId);
    void RemoveAll();
    bool IsIn(int objectId) const;
    int SetObjectClicked(int objectId) {
        clicked = objectId;
        return 1;
    }
    // 1 an object picked up, 2 scrolled, 3 the journal, 4 the map, 0 nothing hit.
    int OnClick(int x, int y);
    // 1 left arrow, 2 right arrow, 3 a slot, 0 otherwise.
    int OnHover(int x, int y);
    void Render(CeKGLDevice* context);
    void FreeIcons();
    // The number of carried objects, their ids from the oldest to the newest, then the held id.
    // Reading empties the list first and adds the ids again.
    bool LoadSave(aFileIo* file, int mode, int tick);

    // "<icon name>.<extension of the icon image type>", or "dummy.tga" without an icon name.
    static std::string IconFileName(const aObject& object, int* imageFlags);

    aDynArray<aObject> objects;  // carried, newest first; not owned
    aDynArray<aVisualObjectImage> icons;  // owned, index for index with objects (an entry may be null)
    aDynArray<aHotSpot2D> hotSpots;       // owned, in the order made
    int stripX = 0, stripY = 0, slotHeight = 0, slotWidth = 0;
    int baseX = 0, baseY = 0;
    int slotCount = 0;
    int first = 0;
    int count = 0;
    int backgroundDx = 0, backgroundDy = 0;
    std::unique_ptr<aVisualObjectImage> background;  // kept, never drawn
    std::unique_ptr<aVisualObjectImage> leftHighlight, rightHighlight, journalHighlight, mapHighlight;
    int leftArea[4] = {0, 0, 0, 0};
    int rightArea[4] = {0, 0, 0, 0};
    int clicked = 0;
    uint8_t loadFrom = 0;
    int zone = 21;
    int hovered = -1;
    // Highlights asked for by the pointer, drawn once and cleared.
    bool wantLeft = false, wantRight = false, wantJournal = false, wantMap = false;

private:
    void DropEntry(int index);
    aObject* Lookup(int objectId) const;
};
