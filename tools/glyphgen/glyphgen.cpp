// Builds the glyph pictures of the sets 1000005, 1000006 and 1000007 from the faces the GDI
// layer finds and writes them as constant tables of (row, column, 0xAARRGGBB) pixels. The
// advances and row spans come from the tables the game itself uses, so the pictures always fit
// them. Characters that the text code page lacks are put together from others (accents stacked
// over letters, mirrored, turned or joined letters).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/base/aRenderedFontTables.h"
#include "platform/gdi/font.h"

namespace t = aRenderedFontTables;

namespace {

// A coverage picture with its baseline: rows 0..top-1 stand above the baseline.
struct Pic {
    int w = 0, h = 0, top = 0;
    std::vector<float> a;
    float at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.f : a[size_t(y * w + x)]; }
    float& ref(int x, int y) { return a[size_t(y * w + x)]; }
};

Pic Make(int w, int h, int top) {
    Pic p;
    p.w = w; p.h = h; p.top = top;
    p.a.assign(size_t(std::max(0, w * h)), 0.f);
    return p;
}

Pic Crop(const Pic& p) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y) > 0) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
    if (x1 < 0) return Make(0, 0, 0);
    Pic q = Make(x1 - x0 + 1, y1 - y0 + 1, p.top - y0);
    for (int y = 0; y < q.h; ++y)
        for (int x = 0; x < q.w; ++x) q.ref(x, y) = p.at(x + x0, y + y0);
    return q;
}

std::shared_ptr<gdi::Font> gFont;

Pic Byte(uint8_t b) {
    const gdi::Glyph& g = gFont->glyph(b);
    Pic p = Make(g.width, g.height, g.top);
    for (int i = 0; i < g.width * g.height; ++i) p.a[size_t(i)] = g.coverage[size_t(i)] / 255.f;
    return Crop(p);
}

Pic MirrorX(const Pic& p) {
    Pic q = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) q.ref(x, y) = p.at(p.w - 1 - x, y);
    return q;
}

Pic FlipY(const Pic& p) {
    Pic q = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) q.ref(x, y) = p.at(x, p.h - 1 - y);
    return q;
}

Pic Turn(const Pic& p) { return MirrorX(FlipY(p)); }

// A quarter turn against the clock, standing on the baseline.
Pic TurnLeft(const Pic& p) {
    Pic q = Make(p.h, p.w, p.w);
    for (int y = 0; y < q.h; ++y)
        for (int x = 0; x < q.w; ++x) q.ref(x, y) = p.at(p.w - 1 - y, x);
    return q;
}

// The mark centred over the letter with a small gap; the letter keeps its baseline.
Pic Stack(const Pic& mark, const Pic& letter) {
    const int gap = std::max(2, letter.h / 12);
    const int w = std::max(mark.w, letter.w);
    Pic q = Make(w, mark.h + gap + letter.h, mark.h + gap + letter.top);
    for (int y = 0; y < mark.h; ++y)
        for (int x = 0; x < mark.w; ++x) q.ref(x + (w - mark.w) / 2, y) = mark.at(x, y);
    for (int y = 0; y < letter.h; ++y)
        for (int x = 0; x < letter.w; ++x) q.ref(x + (w - letter.w) / 2, y + mark.h + gap) = letter.at(x, y);
    return q;
}

// Two pictures on one baseline, the second one `shift` pixels right of the first's left edge.
Pic Place(const Pic& l, const Pic& r, int shift) {
    const int top = std::max(l.top, r.top);
    const int below = std::max(l.h - l.top, r.h - r.top);
    const int x0 = std::min(0, shift);
    const int w = std::max(l.w, shift + r.w) - x0;
    Pic q = Make(w, top + below, top);
    auto put = [&](const Pic& p, int dx) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                float& d = q.ref(x + dx - x0, y + top - p.top);
                d = std::max(d, p.at(x, y));
            }
    };
    put(l, 0);
    put(r, shift);
    return q;
}

Pic Join(const Pic& l, const Pic& r) { return Place(l, r, l.w - l.w / 8); }
Pic Overlay(const Pic& l, const Pic& r) { return Place(l, r, (l.w - r.w) / 2); }

// The empty box of the subtitle set's undefined codes.
Pic Box() {
    const int s = 8;
    const Pic ref = Byte('H');
    Pic q = Make(ref.w / 2 + 1, ref.h, ref.h);
    for (int y = 0; y < q.h; ++y)
        for (int x = 0; x < q.w; ++x)
            if (x < s || y < s || x >= q.w - s || y >= q.h - s) q.ref(x, y) = 1.f;
    return q;
}

// Coverage of the source picture resampled into the rectangle [x0, x1) x [y0, y1) of a w x h grid.
std::vector<float> Fit(const Pic& p, int w, int h, double x0, double x1, double y0, double y1) {
    std::vector<float> out(size_t(w * h), 0.f);
    if (p.w == 0 || x1 <= x0 || y1 <= y0) return out;
    const double sx = p.w / (x1 - x0), sy = p.h / (y1 - y0);
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            const double ax = (tx - x0) * sx, bx = (tx + 1 - x0) * sx;
            const double ay = (ty - y0) * sy, by = (ty + 1 - y0) * sy;
            double sum = 0;
            for (int y = std::max(0, int(std::floor(ay))); y < std::min(p.h, int(std::ceil(by))); ++y) {
                const double wy = std::min<double>(by, y + 1) - std::max<double>(ay, y);
                if (wy <= 0) continue;
                for (int x = std::max(0, int(std::floor(ax))); x < std::min(p.w, int(std::ceil(bx))); ++x) {
                    const double wx = std::min<double>(bx, x + 1) - std::max<double>(ax, x);
                    if (wx > 0) sum += wx * wy * p.at(x, y);
                }
            }
            out[size_t(ty * w + tx)] = float(std::min(1.0, sum / ((bx - ax) * (by - ay))));
        }
    return out;
}

struct OutPixel { int row, column; uint32_t value; };
struct OutGlyph { int code, advance; std::vector<OutPixel> pixels; };

uint32_t Word(int a, int r, int g, int b) {
    auto c = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// ---- set 1000006: embossed steel-blue capitals, rim up and left, shadow down and right ----
OutGlyph Emboss(int code, const Pic& src, int first, int last) {
    OutGlyph g{code, t::kAdvance1000006[size_t(code)], {}};
    const int w = g.advance, h = t::kRowCount1000006;
    const std::vector<float> a = Fit(src, w, h, 1, w - 2, first + 1, last - 1);
    auto A = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0.f : a[size_t(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float f = A(x, y);
            const float rim = std::max(0.f, std::max({A(x + 1, y), A(x, y + 1), A(x + 1, y + 1)}) - f);
            const float shadow = std::max(0.f, std::max({A(x - 1, y - 1), 0.6f * A(x - 2, y - 2), 0.5f * A(x - 1, y),
                                                         0.5f * A(x, y - 1)}) - f);
            if (f <= 0 && rim <= 0 && shadow <= 0) continue;
            uint32_t v;
            if (f > 0.5f) {
                const float down = std::max(0.f, f - A(x + 1, y + 1)) + std::max(0.f, f - A(x, y + 1));
                const float shade = 1.f - 0.3f * std::min(1.f, down);
                const bool alt = ((x + y) & 3) == 0;
                v = Word(int(std::lround(255 * f)), int((alt ? 0x9C : 0xA2) * shade), int((alt ? 0xBE : 0xC2) * shade),
                         int((alt ? 0xCB : 0xCE) * shade));
            } else if (rim >= shadow && rim > 0) {
                const int grey = int(0x60 + 0x70 * rim);
                const float mix = 2 * f;
                v = Word(int(std::max(255 * f, 0xC8 * rim)), int(grey + (0xA2 - grey) * mix), int(grey + (0xA2 - grey) * mix + 2 * mix),
                         int(grey + (0xA2 - grey) * mix + 4 * mix));
            } else if (shadow > 0) {
                v = Word(std::max(1, int(std::lround(238 * shadow))), 0, 0, 0);
            } else {
                v = Word(int(255 * f), 0xA2, 0xC2, 0xCE);
            }
            g.pixels.push_back({y, x, v});
        }
    return g;
}

// Places a picture by its baseline: scale s, baseline under row `base`, inside rows lo..hi,
// centred in the columns margin..advance-1-margin.
std::vector<float> Natural(const Pic& p, int advance, int rows, double s, int base, int lo, int hi, int margin) {
    double y0 = base + 1 - p.top * s, y1 = base + 1 + (p.h - p.top) * s;
    y0 = std::max<double>(y0, lo);
    y1 = std::min<double>(y1, hi + 1);
    const double room = advance - 2 * margin;
    const double width = std::clamp(p.w * s, std::min(1.0, room), room);
    const double x0 = margin + (room - width) / 2;
    return Fit(p, advance, rows, x0, x0 + width, y0, y1);
}

// ---- set 1000005: white letters with a dark outline, grey levels ----
OutGlyph Outline(int code, const Pic& src, double s) {
    OutGlyph g{code, t::kAdvance1000005[size_t(code)], {}};
    const int w = g.advance, h = t::kRowCount1000005;
    // The low line is a full bar three rows thick on the last rows.
    const std::vector<float> a = code == '_' ? Fit(src, w, h, 1, w - 1, h - 4, h - 1) : Natural(src, w, h, s, 14, 1, h - 2, 1);
    auto A = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0.f : a[size_t(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float o = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) o = std::max(o, A(x + dx, y + dy) * ((dx && dy) ? 0.7f : 1.f));
            const float f = A(x, y);
            const float cover = std::max(f, o);
            if (cover <= 0) continue;
            const int grey = int(0x18 + (0xFF - 0x18) * (f / cover));
            g.pixels.push_back({y, x, Word(std::max(1, int(std::lround(255 * cover))), grey, grey, grey)});
        }
    return g;
}

// ---- set 1000007: blue-grey letters, darker towards their edges ----
OutGlyph Tinted(int code, const Pic& src, double s) {
    OutGlyph g{code, t::kAdvance1000007[size_t(code)], {}};
    const int w = g.advance, h = t::kRowCount1000007;
    // The low line is a full bar on the last five rows.
    const std::vector<float> a = code == '_' ? Fit(src, w, h, 0, w, h - 5, h) : Natural(src, w, h, s, 17, 0, h - 1, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float f = a[size_t(y * w + x)];
            if (f <= 0) continue;
            const float light = 0.5f + 0.5f * std::min(1.f, f / 0.75f);
            g.pixels.push_back({y, x, Word(int(std::lround(255 * f)), int(140 * light), int(168 * light), int(192 * light))});
        }
    return g;
}

// The picture of a code of sets 1000006 and 1000007 (ISO 8859-1 and the wide capitals).
Pic Latin(int code) {
    auto B = [](int b) { return Byte(uint8_t(b)); };
    switch (code) {
        case 161: return Turn(B('!'));
        case 191: return Turn(B('?'));
        case 198: return Join(B('A'), B('E'));
        case 200: return Stack(B('`'), B('E'));
        case 209: return Stack(B('~'), B('N'));
        case 210: return Stack(B('`'), B('O'));
        case 268: return B(0xC8);
        case 321: return B(0xA3);
        case 344: return B(0xD8);
        case 352: return B(0x8A);
        case 381: return B(0x8E);
        case 1025: return B(0xCB);
        case 1026: case 1035: case 1058: return B('T');
        case 1027: return Stack(B(0xB4), FlipY(B('L')));
        case 1028: case 1057: return B('C');
        case 1029: return B('S');
        case 1030: return B('I');
        case 1031: return Stack(B(0xA8), B('I'));
        case 1032: return B('J');
        case 1033: return Join(FlipY(B('V')), B('b'));
        case 1034: return Join(B('H'), B('b'));
        case 1036: return Stack(B(0xB4), B('K'));
        case 1038: return Stack(B(0xA2), B('Y'));
        case 1039: case 1062: return B('U');
        case 1040: case 1044: return B('A');
        case 1041: case 1066: case 1068: return B('b');
        case 1042: return B('B');
        case 1043: return FlipY(B('L'));
        case 1045: return B('E');
        case 1046: return Overlay(B('X'), B('I'));
        case 1047: return B('3');
        case 1048: return MirrorX(B('N'));
        case 1049: return Stack(B(0xA2), MirrorX(B('N')));
        case 1050: return B('K');
        case 1051: return FlipY(B('V'));
        case 1052: return B('M');
        case 1053: return B('H');
        case 1054: return B('O');
        case 1055: return FlipY(B('U'));
        case 1056: return B('P');
        case 1059: return B('Y');
        case 1060: return Overlay(B('O'), B('I'));
        case 1061: return B('X');
        case 1063: return Turn(B('h'));
        case 1064: case 1065: return TurnLeft(B('E'));
        case 1067: return Join(B('b'), B('I'));
        case 1069: return MirrorX(B('C'));
        case 1070: return Join(B('I'), B('O'));
        case 1071: return MirrorX(B('R'));
        default: return B(code);  // ASCII, and Latin-1 letters that the code page shares
    }
}

bool UseFace(const char* face) {
    LOGFONTA d{};
    d.lfHeight = -96;
    d.lfWeight = FW_NORMAL;
    std::snprintf(d.lfFaceName, sizeof d.lfFaceName, "%s", face);
    gFont = gdi::Font::Create(d);
    if (!gFont) std::fprintf(stderr, "glyphgen: no face \"%s\"\n", face);
    return gFont != nullptr;
}

// Scale that gives the capital A's ink `rows` rows.
double CapScale(int rows) { return double(rows) / Byte('A').h; }

void Emit(FILE* out, const char* name, const std::vector<OutGlyph>& glyphs) {
    std::fprintf(out, "\nconst Pixel kPixels%s[] = {\n", name);
    size_t total = 0;
    for (const OutGlyph& g : glyphs) {
        std::fprintf(out, "    // %d\n   ", g.code);
        int n = 0;
        for (const OutPixel& p : g.pixels) {
            std::fprintf(out, "{%d,%d,0x%08X},", p.row, p.column, p.value);
            if (++n % 6 == 0 && n != int(g.pixels.size())) std::fprintf(out, "\n   ");
        }
        std::fprintf(out, "\n");
        total += g.pixels.size();
    }
    if (total == 0) std::fprintf(out, "    {0, 0, 0},\n");
    std::fprintf(out, "};\n\nconst Glyph kGlyphs%s[] = {\n", name);
    size_t first = 0;
    for (const OutGlyph& g : glyphs) {
        std::fprintf(out, "    {%d, %d, %zu, %zu},\n", g.code, g.advance, first, g.pixels.size());
        first += g.pixels.size();
    }
    std::fprintf(out, "};\n\nconst Set k%s{kGlyphs%s, %zu, kPixels%s, %zu};\n", name, name, glyphs.size(), name, total);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphgen <output.cpp>\n");
        return 2;
    }
    std::vector<OutGlyph> set5, set6, set7;

    if (!UseFace("Liberation Sans")) return 1;
    const double s5 = CapScale(10);
    for (int code = 32; code < 256; ++code) {
        if (!t::kAdvance1000005[size_t(code)]) continue;
        const bool empty = code == 127 || code == 128 || code == 129 || code == 131 || code == 136 || code == 144 ||
                           code == 152;
        Pic p = code == 32 || code == 160 ? Make(0, 0, 0) : empty ? Box() : Byte(uint8_t(code));
        set5.push_back(Outline(code, p, s5));
    }

    if (!UseFace("Liberation Serif")) return 1;
    const double s7 = CapScale(14);
    for (int code = 32; code < t::kWideLimit; ++code) {
        if (!t::kAdvance1000006[size_t(code)]) continue;
        if (code == 32) {
            set6.push_back({code, t::kAdvance1000006[32], {}});
        } else {
            const t::RowSpan* span = nullptr;
            for (const t::RowSpan& r : t::kRows1000006)
                if (code >= r.lo && code <= r.hi) span = &r;
            if (!span) {
                std::fprintf(stderr, "glyphgen: no rows for code %d\n", code);
                return 1;
            }
            set6.push_back(Emboss(code, Latin(code), span->first, span->last));
        }
        if (code < 256 && t::kAdvance1000007[size_t(code)])
            set7.push_back(Tinted(code, code == 32 ? Make(0, 0, 0) : Latin(code), s7));
    }

    const std::string path = argv[1];
    const std::string temp = path + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "glyphgen: cannot write %s\n", temp.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// The glyph pictures of the sets 1000005, 1000006 and 1000007, written by tools/glyphgen.\n"
                 "// Do not edit: run glyphgen again.\n#include \"game/engine/base/aRenderedFont.h\"\n\n"
                 "namespace aRenderedFontData {\n");
    Emit(out, "1000005", set5);
    Emit(out, "1000006", set6);
    Emit(out, "1000007", set7);
    std::fprintf(out, "\n}  // namespace aRenderedFontData\n");
    if (std::fclose(out) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "glyphgen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
