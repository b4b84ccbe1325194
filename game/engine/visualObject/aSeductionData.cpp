// Readers of the choice-sequence display file and of the sequence files.
#include "game/engine/visualObject/aSeductionData.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "platform/kernel/file.h"

// With duplicate ids the first mode wins. The pointer goes into the modes vector, so it must not
// be kept across a line that adds a mode.
aSeductionMode* aSeductionDisplay::FindMode(int id) {
    for (auto& m : modes)
        if (m.id == id) return &m;
    return nullptr;
}

int aSeductionDisplay::FindModeIndex(int id) const {
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i].id == id) return int(i);
    return -1;
}

int aSeductionObject::FindNode(int nodeId) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].nodeId == nodeId) return int(i);
    return -1;
}

namespace aSeductionFiles {

// Comment lines become empty strings instead of being dropped, and the readers pass over them
// because they have no fields. The slashes count only in the first two columns; after a leading
// blank the line is ordinary text.
std::vector<std::string> SplitLines(const char* data, size_t size) {
    std::vector<std::string> lines;
    if (!data) return lines;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') ++end;
        std::string line(data + start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line[0] == '/' && line[1] == '/') line.clear();
        for (char& c : line)
            if (c == '\t') c = ' ';
        lines.push_back(std::move(line));
        // Steps over the newline. A file that ends in one gives no extra empty line: "a\nb\n"
        // yields two lines, the same as "a\nb".
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks leave an empty range here, which must not become a field because the
        // commands choose their form by the number of fields.
        if (i > start) fields.emplace_back(line, start, i - start);
    }
    return fields;
}

// Reads a sign and the leading digits and ignores the rest: "12abc" gives 12 and "abc" gives 0.
// Values beyond the int range stop at its ends.
int Number(const std::string& field) {
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
        value = value * 10 + (field[i++] - '0');
        // Held at one above INT_MAX, not at INT_MAX, so that "-2147483648" still comes out
        // exactly. The cap also keeps the next multiplication by ten far inside long long.
        if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return int(value);
}

// Fields splits at blanks, so a text in the files writes its blanks as underscores to stay a
// single field: "Open_the_door" becomes "Open the door".
std::string Blanks(std::string text) {
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

namespace {

// Moves a position by an offset from a file, held at the ends of the int range: the numbers of
// a damaged file may be as large as a number gets.
void Shift(int& position, int by) {
    const long long moved = (long long)position + by;
    position = moved > INT_MAX ? INT_MAX : moved < INT_MIN ? INT_MIN : int(moved);
}

// The numbers of fields 1 .. n of a command (field 0 is the keyword).
std::vector<int> Numbers(const std::vector<std::string>& f, size_t n) {
    std::vector<int> v;
    for (size_t i = 1; i <= n && i < f.size(); ++i) v.push_back(Number(f[i]));
    return v;
}

aSeductionImage MakeImage(int number, int x, int y) {
    aSeductionImage image;
    image.made = true;
    image.number = number;
    image.x = x;
    image.y = y;
    return image;
}

// Takes six numbers starting at first: three for the colour and three for the background. The
// caller must have checked that they are there. The position is left for the "OT" and "O"
// commands.
aSeductionText MakeText(const std::vector<int>& n, size_t first, const std::string& text) {
    aSeductionText t;
    for (int k = 0; k < 3; ++k) {
        t.color[k] = n[first + k];
        t.background[k] = n[first + 3 + k];
    }
    t.text = Blanks(text);
    return t;
}

// n[0] is the mode id, so the rectangle starts at n[1]. An index past the end is lowered to the
// end. After "I" has stored one rectangle, the lines HC, HU and HD in that order take places 0, 1
// and 2 and push it to place 3.
void InsertRect(aSeductionMode* m, size_t index, const std::vector<int>& n) {
    if (!m || !m->hasRects) return;
    aSeductionRect r{n[1], n[2], n[3], n[4]};
    if (index > m->rects.size()) index = m->rects.size();
    m->rects.insert(m->rects.begin() + long(index), r);
}

// Commands that name a mode affect modes declared so far, so its "I" line has to come first. A
// line with too few fields matches no branch and is ignored; surplus fields are not read.
void DisplayLine(const std::vector<std::string>& f, aSeductionDisplay& d, const char* name) {
    const std::string& key = f[0];
    const size_t count = f.size() - 1;  // fields after the keyword
    if (key == "I" && count >= 5) {
        // Asks for six numbers but may get five; n[5] is read only under the count test below.
        std::vector<int> n = Numbers(f, 6);
        aSeductionMode m;
        m.id = n[0];
        m.slotCount = n[1];
        m.layout = n[2];
        m.dx = n[3];
        m.dy = n[4];
        if (count >= 6) {
            m.rows = n[5];
            m.hasRects = true;
            m.rects.push_back({n[0], n[1], n[2], n[3]});
        }
        // A negative count would turn into a huge size in the resize below. After both limits
        // slotCount equals slots.size(), which the "T" branch relies on for its bounds.
        if (m.slotCount < 0) m.slotCount = 0;
        if (m.slotCount > aSeductionDisplay::kMaxSlots) {
            char text[256];
            std::snprintf(text, sizeof text, "%s: mode %d declares %d slots; only %d are kept", name, m.id,
                          m.slotCount, aSeductionDisplay::kMaxSlots);
            aErr::Log(0, text);
            m.slotCount = aSeductionDisplay::kMaxSlots;
        }
        m.slots.resize(size_t(m.slotCount));
        d.modes.push_back(std::move(m));
        return;
    }
    if ((key == "HC" || key == "HU" || key == "HD") && count >= 5) {
        std::vector<int> n = Numbers(f, 5);
        const size_t index = key == "HC" ? 0 : key == "HU" ? 1 : 2;
        InsertRect(d.FindMode(n[0]), index, n);
        return;
    }
    if (key == "HH" && count >= 6) {
        std::vector<int> n = Numbers(f, 6);
        aSeductionMode* m = d.FindMode(n[0]);
        if (!m || !m->hasRects) return;
        // Places 0 to 2 belong to HC, HU and HD. A higher number merely admits the rectangle,
        // which is appended whatever the number is.
        if (n[1] > 2)
            m->rects.push_back({n[2], n[3], n[4], n[5]});
        else
            aErr::Log1(0, "aVisualObjectSeduction::ReadIni -> hotspot ignored (<3)", n[1]);
        return;
    }
    if (key == "MI" && count >= 4) {
        std::vector<int> n = Numbers(f, 4);
        if (n[1] <= 0) return;
        for (auto& m : d.modes)
            if (m.id == n[0]) m.image = MakeImage(n[1], n[2], n[3]);
        return;
    }
    if (key == "AO" && count >= 2) {
        std::vector<int> n = Numbers(f, 2);
        d.panelX = n[0];
        d.panelY = n[1];
        return;
    }
    if ((key == "AB" || key == "BC" || key == "BS") && count >= 3) {
        std::vector<int> n = Numbers(f, 3);
        // A number of zero or less leaves the image from an earlier line in place.
        if (n[0] <= 0) return;
        aSeductionImage& target = key == "AB" ? d.background : key == "BC" ? d.firstMarker : d.secondMarker;
        target = MakeImage(n[0], n[1], n[2]);
        return;
    }
    if (key == "C" && count >= 9) {
        // Ten fields are mode, slot, six image numbers, x and y; nine are the same without the
        // slot and apply to every slot of the mode. The extra field moves the first image number
        // from index 1 to index 2.
        const bool oneSlot = count >= 10;
        std::vector<int> n = Numbers(f, oneSlot ? 10 : 9);
        aSeductionMode* m = d.FindMode(n[0]);
        if (!m) return;
        const size_t first = oneSlot ? 2 : 1;  // index of image 1's number
        auto give = [&](aSeductionSlot& s) {
            // All six images start at the same position; "L" lines can then move single ones
            // apart.
            for (int k = 0; k < 6; ++k) s.images[k] = MakeImage(n[first + size_t(k)], n[first + 6], n[first + 7]);
        };
        if (oneSlot) {
            if (n[1] >= 0 && size_t(n[1]) < m->slots.size()) give(m->slots[size_t(n[1])]);
        } else {
            for (auto& s : m->slots) give(s);
        }
        return;
    }
    if (key == "T" && count >= 8) {
        // The longer form has a slot number after the mode, so the text sits in field 9 instead of
        // field 8. A text with real blanks would raise the count and change the form that is
        // chosen.
        if (count >= 9) {
            std::vector<int> n = Numbers(f, 8);
            for (auto& m : d.modes) {
                // A mode with too few slots is passed over in favour of a later one with the same
                // id. A negative slot number gets past this test, and the next line then stores
                // nothing.
                if (m.id != n[0] || m.slots.empty() || m.slotCount <= n[1]) continue;
                if (n[1] >= 0) m.slots[size_t(n[1])].texts.push_back(MakeText(n, 2, f[9]));
                return;
            }
            return;
        }
        std::vector<int> n = Numbers(f, 7);
        for (auto& m : d.modes) {
            if (m.id != n[0]) continue;
            for (auto& s : m.slots) s.texts.push_back(MakeText(n, 1, f[8]));
        }
        return;
    }
    if (key == "OT" && count >= 3) {
        std::vector<int> n = Numbers(f, 3);
        for (auto& m : d.modes) {
            if (m.id != n[0] || m.slots.empty()) continue;
            for (auto& s : m.slots) {
                // Only the first text is placed, so "OT" has an effect just on slots whose "T"
                // line was read before it.
                if (s.texts.empty()) continue;
                s.texts[0].x = n[1];
                s.texts[0].y = n[2];
            }
            return;
        }
        return;
    }
    if (key == "O" && count >= 3) {
        std::vector<int> n = Numbers(f, 3);
        for (auto& m : d.modes) {
            if (m.id != n[0]) continue;
            for (auto& s : m.slots) {
                // This shift is relative and applies to what is stored at this point. A "C" line
                // read afterwards replaces the images, and the shift is gone with them.
                for (auto& image : s.images) {
                    Shift(image.x, n[1]);
                    Shift(image.y, n[2]);
                }
                if (!s.texts.empty()) {
                    Shift(s.texts[0].x, n[1]);
                    Shift(s.texts[0].y, n[2]);
                }
            }
        }
        return;
    }
    if (key == "L" && count >= 4) {
        std::vector<int> n = Numbers(f, 4);
        // Image numbers 2 to 7 stand for array places 0 to 5; the test keeps the index below
        // within the six images.
        if (n[1] < 2 || n[1] > 7) return;
        for (auto& m : d.modes) {
            if (m.id != n[0]) continue;
            for (auto& s : m.slots) {
                Shift(s.images[n[1] - 2].x, n[2]);
                Shift(s.images[n[1] - 2].y, n[3]);
            }
        }
        return;
    }
}

// Nodes are made late: a "t" line just remembers its values and raises the index, and the first
// choice after it appends the node. With a start node at index 0, "t" sets the index to 1, the
// first choice creates node 1 and further choices join it.
void AddChoice(aSeductionObject& seq, aSeductionReadState& st, const aSeductionChoice& choice) {
    if (st.nodeIndex < 0 || size_t(st.nodeIndex) >= seq.nodes.size()) {
        aSeductionNode node;
        node.modeId = st.remembered[0];
        node.nodeId = st.remembered[1];
        node.noCancel = st.remembered[2];
        seq.nodes.push_back(std::move(node));
    }
    // After two "t" lines in a row the index points past the node just appended: that
    // choice has no node to go to.
    if (st.nodeIndex >= 0 && size_t(st.nodeIndex) < seq.nodes.size())
        seq.nodes[size_t(st.nodeIndex)].choices.push_back(choice);
    else
        aErr::Log1(0, "aSeductionFiles::ReadSequences -> no node at the node index -> ", st.nodeIndex);
}

// The position in the data lives in the state and not here, so a sequence may go on over several
// calls.
void SequenceLine(const std::vector<std::string>& f, std::vector<aSeductionObject>& seqs, aSeductionReadState& st,
                  const aSeductionMeasure& measure) {
    const std::string& key = f[0];
    const size_t count = f.size() - 1;
    // Worked out again for each line, because adding a sequence can move the vector's elements.
    aSeductionObject* seq = st.current >= 0 && size_t(st.current) < seqs.size() ? &seqs[size_t(st.current)] : nullptr;
    if (key == "OB" && count >= 1) {
        aSeductionObject s;
        s.id = Number(f[1]);
        seqs.push_back(std::move(s));
        st.current = int(seqs.size()) - 1;
        return;
    }
    if (key == "start" && count >= 3) {
        if (!seq) return;
        std::vector<int> n = Numbers(f, 3);
        aSeductionNode node;
        node.modeId = n[0];
        aSeductionChoice c;
        c.active = c.initial = 1;
        c.target = n[1];
        c.action = n[2];
        node.choices.push_back(c);
        seq->nodes.push_back(std::move(node));
        // The start node becomes the point from which "t" lines count. It is found through the
        // size because it was just appended.
        st.nodeIndex = int(seq->nodes.size()) - 1;
        return;
    }
    if (key == "t" && count >= 3) {
        std::vector<int> n = Numbers(f, 3);
        for (int k = 0; k < 3; ++k) st.remembered[k] = n[size_t(k)];
        st.nodeIndex += 1;
        return;
    }
    if (key == "cm" && count >= 4) {
        // Index 0 is the start node, so a choice is accepted only after a "t" line has moved past
        // it.
        if (!seq || st.nodeIndex <= 0) return;
        std::vector<int> n = Numbers(f, 3);
        aSeductionChoice c;
        c.active = c.initial = n[0];
        c.target = n[1];
        c.action = n[2];
        c.hasText = true;
        // A text too wide for one line becomes several choices with the same target and action,
        // one for each line, so picking any of them has the same effect.
        for (std::string& line : BreakText(Blanks(f[4]), measure)) {
            c.text = std::move(line);
            AddChoice(*seq, st, c);
        }
        return;
    }
    if (key == "c" && count >= 2) {
        if (!seq || st.nodeIndex <= 0) return;
        std::vector<int> n = Numbers(f, 2);
        aSeductionChoice c;
        // A target of 0 makes the choice inactive, and initial stays 0 in either case.
        c.active = n[0] != 0 ? 1 : 0;
        c.initial = 0;
        c.target = n[0];
        c.action = n[1];
        AddChoice(*seq, st, c);
        return;
    }
}

}  // namespace

void ReadDisplay(const char* data, size_t size, aSeductionDisplay& display, const char* name) {
    for (const std::string& line : SplitLines(data, size)) {
        std::vector<std::string> f = Fields(line);
        if (!f.empty()) DisplayLine(f, display, name ? name : "MCDcfg.ini");
    }
}

void ReadSequences(const char* data, size_t size, std::vector<aSeductionObject>& sequences,
                   aSeductionReadState& state, const aSeductionMeasure& measure) {
    for (const std::string& line : SplitLines(data, size)) {
        std::vector<std::string> f = Fields(line);
        if (!f.empty()) SequenceLine(f, sequences, state, measure);
    }
}

// Measures are taken from a place to the end of the text, and the width of a piece is the
// difference of two such tails. The added blank gives the last word an end to cut at. A text that
// fits is returned with that blank, while cut lines come without it. With no measure every width
// is 0 and nothing is broken.
std::vector<std::string> BreakText(const std::string& source, const aSeductionMeasure& measure) {
    const std::string text = source + " ";
    auto width = [&](size_t from) { return measure ? measure(std::string_view(text).substr(from)) : 0; };
    std::vector<std::string> lines;
    if (width(0) <= kBreakWidth) {
        lines.push_back(text);
        return lines;
    }
    size_t start = 0;
    while (start < text.size()) {
        const int whole = width(start);
        size_t cut = std::string::npos;
        bool finished = false;
        size_t s = text.find(' ', start);
        // Moves the cut to the last blank that still fits. If each character were 10 wide and the
        // limit 100, "hello big world" would measure 60 at the first blank, 100 at the second and
        // 160 at the third, so the first line is "hello big" and the next round gives "world".
        for (;;) {
            if (s == std::string::npos) {
                finished = true;
                break;
            }
            if (whole - width(s + 1) > kBreakWidth) break;
            cut = s;
            s = text.find(' ', s + 1);
        }
        // A word wider than the line on its own takes a line of its own.
        if (cut == std::string::npos) {
            // A blank is certain to be found, since the text ends in one. The line is finished if
            // no further blank follows the cut.
            cut = text.find(' ', start);
            finished = text.find(' ', cut + 1) == std::string::npos;
        }
        // Two blanks in a row give an empty piece, which is skipped.
        if (cut > start) lines.emplace_back(text, start, cut - start);
        start = cut + 1;
        if (finished) break;
    }
    return lines;
}

int CheckModes(const aSeductionDisplay& display, const std::vector<aSeductionObject>& sequences) {
    int faults = 0;
    for (const auto& seq : sequences) {
        for (const auto& node : seq.nodes) {
            // Mode numbers below 2 need no declaration. Other unknown modes are logged and
            // counted, but the node is kept as it is.
            if (node.modeId < 2 || display.FindModeIndex(node.modeId) >= 0) continue;
            char text[256];
            std::snprintf(text, sizeof text,
                          "MCD sequence %d: node %d names display mode %d, which MCDcfg.ini does not declare", seq.id,
                          node.nodeId, node.modeId);
            aErr::Log(0, text);
            ++faults;
        }
    }
    return faults;
}

// Without a font handler each width is 0, so BreakText leaves texts whole. The copy to a string
// supplies the terminating null that a string_view does not promise.
int MeasureWithFontHandler(std::string_view text) {
    aFontHandler* fh = gApplication ? gApplication->GetFontHandler() : nullptr;
    if (!fh) return 0;
    return fh->GetTextSize(kMeasureFont, std::string(text).c_str()).width;
}

// The folder must end in its separator, because file names are appended directly. Results are
// added to what display and sequences already hold, so a second call with the same objects would
// double them.
bool ReadFiles(const std::string& folder, aSeductionDisplay& display, std::vector<aSeductionObject>& sequences,
               const aSeductionMeasure& measure) {
    std::string bytes;
    const std::string config = folder + "MCDcfg.ini";
    if (!platform::ReadWholeFile(config.c_str(), bytes)) {
        aErr::Log1(0, "aVisualObjectSeduction::Start -> Could'nt open MCDcfg.ini ", config.c_str());
        return false;
    }
    ReadDisplay(bytes.data(), bytes.size(), display, config.c_str());
    // One state serves all four files, so the current sequence and node index carry over from one
    // file to the next.
    aSeductionReadState state;
    for (int n = 0; n < 4; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "MCD%d.ini", n);
        const std::string path = folder + name;
        if (!platform::ReadWholeFile(path.c_str(), bytes)) {
            aErr::Log1(0, "aVisualObjectSeduction::Start -> Could'nt open file:", path.c_str());
            // A missing sequence file is skipped, whereas a missing display file ends the whole
            // read with false.
            continue;
        }
        aErr::Log1(0, "aVisualObjectSeduction::Start -> open file:", path.c_str());
        ReadSequences(bytes.data(), bytes.size(), sequences, state, measure);
    }
    // Runs after the last file so that every sequence is covered; its count is not used, and
    // unknown modes do not make the read fail.
    CheckModes(display, sequences);
    return true;
}

}  // namespace aSeductionFiles
