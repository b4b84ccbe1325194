// Hot spots: screen areas that answer whether a point lies inside while they are switched on,
// and carry the words the story attached to them (a cursor for hover, two script parameters, a
// key shortcut and the input causes they react to). Locations, accessibility areas, the drag
// controller, widget forms and the inventory list use them.
#pragma once

class aFileIo;

// Key words of a hot spot.
inline constexpr int kHotSpotNoKey = -1;
inline constexpr int kHotSpotActionKey = -2;  // the keyboard mapper's ACTION

class aHotSpot {
public:
    aHotSpot(int kind, int eventMask, int enabled, int cursor, int param1, int param2)
        : kind(kind), enabled(enabled), cursor(cursor), param1(param1), param2(param2), eventMask(eventMask) {}
    virtual ~aHotSpot() = default;
    // 28 bytes: kind, enabled, cursor, parameter 1, parameter 2, key, event mask.
    virtual bool LoadSave(aFileIo* file, int mode, int tick);
    virtual int ClickOn(int x, int y);

    int IsEnabled() const { return enabled; }
    int GetCursor() const { return cursor; }
    int GetParam1() const { return param1; }
    int GetParam2() const { return param2; }
    int GetKey() const { return key; }
    int GetEventMask() const { return eventMask; }
    void SetKey(int code) { key = code; }
    void Enable() { enabled = 1; }
    void Disable() { enabled = 0; }

    int kind;
    int enabled;
    int cursor;
    int param1;
    int param2;
    int key = kHotSpotNoKey;
    int eventMask;  // -1: every cause
};

// A rectangle hot spot; right and bottom are exclusive.
class aHotSpot2D : public aHotSpot {
public:
    aHotSpot2D(int left, int top, int right, int bottom, int kind, int eventMask, int enabled, int cursor,
               int param1, int param2)
        : aHotSpot(kind, eventMask, enabled, cursor, param1, param2),
          left(left), top(top), right(right), bottom(bottom) {}
    // The base record, then 16 bytes: left, top, right, bottom.
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int ClickOn(int x, int y) override;

    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    // A rectangle of the 800 x 600 design screen scaled to the screen's pixels: each edge is
    // (value / design size) as a single-precision float times the screen size, truncated.
    void SetScaled(int l, int t, int r, int b);
    void SetScaled(int l, int t, int r, int b, int screenWidth, int screenHeight);
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    int left, top, right, bottom;
};
