// One display text with its font, colour, shadow colour and measured size in pixels;
// the text visual objects keep one and draw from it. Nine 32-bit words, no virtual operations.
#pragma once

class aString;

class aText {
public:
    aText() = default;
    ~aText() { Clear(); }
    aText(const aText&) = delete;
    aText& operator=(const aText&) = delete;

    void Clear();
    // Stores a copy of text and measures it in the record's font with the application's font
    // handler (0 x 0 without one, or for a font it does not know). False for a null text.
    bool SetText(const char* text);
    const char* GetText() const;
    int GetLength() const;
    // The font id; the size is measured again at the next SetText.
    bool SetValue(int id);
    // Colours: red + green * 256 + blue * 65536, from the low byte of each.
    bool SetColour(int red, int green, int blue);
    // The shadow colour behind the text; -1, -1, -1: no shadow.
    bool SetShadow(int red, int green, int blue);

    static int Pack(int red, int green, int blue) { return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16; }

    aString* text = nullptr;
    int fontId = 0;
    int unused[2] = {0, 0};
    int colour = 0;
    int width = 0;
    int height = 0;
    int noShadow = 0;
    int shadowColour = 0;
};
