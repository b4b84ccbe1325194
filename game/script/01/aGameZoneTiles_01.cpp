// The six-tile board of page 12044: six label tiles dragged between six slots; a tile dropped
// into the slot of its row unlocks that row's drawer, and the board closes for good when the
// labels read 1 to 6 from the top. The hover pick switches on the full-screen hot spot of the
// tile under the pointer, so that a press starts the drag of that tile.
#include "game/script/01/aGameZoneRules_01.h"

namespace space01 {
namespace {

constexpr int kBoard = 15082;    // hot spots 0-5: carry tile t; 6: idle
constexpr int kLaid = 15084;     // presentation t: tile t lying on the board
constexpr int kCarried = 15083;  // presentation t: tile t on the pointer
constexpr int kClosed = 15086, kUnlocked = 15088, kContents = 15085, kReadSpots = 15087;
constexpr int kFirstSlot = 10036;  // slot j holds tile t + 1, 0 when empty
constexpr int kTiles = 6;
constexpr int kSlotX = 20, kSlotY = 54, kSlotStep = 90;
constexpr int kTileWidth = 200, kTileHeight = 32;

int SlotY(int j) { return kSlotY + kSlotStep * j; }

bool Solved(aStoryApi& s) {
    for (int j = 0; j < kTiles; ++j)
        if (Byte(s, kFirstSlot + j) != kTiles - j) return false;
    return true;
}

void Drop(aStoryApi& s, int x, int y) {
    const int t = selection;
    const int left = x + gGrabX, top = y + gGrabY;
    s.ObjPreSetImgPos(kLaid, t, left, top);
    s.ObjPreSho(kLaid, t);
    s.ObjPreHid(kCarried, t);
    for (int j = 0; j < kTiles; ++j) {
        const int dx = left - kSlotX, dy = top - SlotY(j);
        if (dx <= -kTileWidth || dx >= kTileWidth || dy <= -kTileHeight || dy >= kTileHeight) continue;
        if (Byte(s, kFirstSlot + j) == 0) {
            s.ObjPreSetImgPos(kLaid, t, kSlotX, SlotY(j));
            SetByte(s, kFirstSlot + j, t + 1);
            if (t + 1 + j == kTiles) {  // the right tile for this row
                Sound(s, 10589);
                SpotOn(s, kUnlocked, j);
            } else {
                SpotOff(s, kUnlocked, j);
            }
        } else {  // beside the occupied slot, in no slot
            s.ObjPreSetImgPos(kLaid, t, kSlotX + kTileWidth + 20, SlotY(j));
        }
        break;
    }
    if (Solved(s)) {
        s.ObjPreHid(kBoard);
        s.ObjPreHid(kLaid);
        s.ObjSetAccOff(kBoard);
    }
    selection = -1;
}

}  // namespace

void TilePick(aStoryApi& s, const aHit& h) {
    if (h.object != kBoard && h.object != kUnlocked && h.object != 15125) return;
    if (Solved(s)) return;
    s.ObjSetAccOff(kBoard);
    SpotOn(s, kBoard, 6);
    s.ObjSetAccOn(15125);
    for (int t = 0; t < kTiles; ++t) {
        const int px = s.ObjPreGetImgPosX(kLaid, t, 0), py = s.ObjPreGetImgPosY(kLaid, t, 0);
        if (px < h.x && h.x < px + kTileWidth && py < h.y && h.y < py + kTileHeight) {
            s.ObjSetAccOff(kBoard);
            SpotOn(s, kBoard, t);
            gGrabX = px - h.x;
            gGrabY = py - h.y;
            return;
        }
    }
}

void TileDrag(aStoryApi& s, const aHit& h, int phase) {
    if (h.object != kBoard || h.index < 0 || h.index >= kTiles) return;
    const int t = h.index;
    if (phase == 1) {  // pick up: the tile leaves its slot
        s.DraSetMod(2);
        s.DraSetRec(0, 0, 800, 530);
        selection = t;
        s.ObjPreHid(kLaid, t);
        s.ObjPreSho(kCarried, t);
        Sound(s, 10616);
        for (int j = 0; j < kTiles; ++j) {
            if (Byte(s, kFirstSlot + j) != t + 1) continue;
            SetByte(s, kFirstSlot + j, 0);
            break;
        }
    } else if (phase == 3) {
        if (selection >= 0 && selection < kTiles)
            s.ObjPreSetImgPos(kCarried, selection, h.x + gGrabX, h.y + gGrabY);
    } else if (phase == 2) {
        if (selection >= 0 && selection < kTiles) Drop(s, h.x, h.y);
    }
}

bool TilesClick(aStoryApi& s, const aHit& h) {
    const int p = h.param;
    switch (h.object) {
        case kClosed:  // the board opens, once
            s.ObjSetAccOff(kClosed);
            s.ObjPreSho(kBoard);
            s.ObjPreSho(kLaid);
            s.ObjSetAccOn(kBoard);
            return true;
        case kUnlocked:
            if (p >= 1 && p <= kTiles) {
                Sound(s, 10584);
                s.LocSetAct(12044 + p);
                SetByte(s, kViewState, 11);
                SetReturn(s, 12044);
            }
            return true;
        case kContents:
            if (p == 2) {
                Sound(s, 10587);
                s.ObjPreSho(kUnlocked, 0);
                SpotOn(s, kReadSpots, 0);
                Topics({1401401});
            } else if (p == 3) {
                Sound(s, 10587);
                s.ObjPreSho(kUnlocked, 1);
                SpotOn(s, kReadSpots, 1);
            } else if (p == 5) {
                Sound(s, 10587);
                s.ObjPreSho(kUnlocked, 2);
                SpotOn(s, kReadSpots, 2);
                Topics({1400002, 1400003, 1400011, 1400512});
            } else if (p == 6) {
                Sound(s, 10588);
                SpotOff(s, kContents, 3);
                s.BagAdd(5071, 1);
                s.ObjPreSho(kUnlocked, 3);
            }
            return true;
        default: return false;
    }
}

}  // namespace space01
