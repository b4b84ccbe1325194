// The records of the timed choice sequences: the display modes read from "MCDcfg.ini" and the
// sequence graphs read from "MCD0.ini" .. "MCD3.ini". Both files are plain text read line by
// line; the readers take a byte buffer so that they can be called on any bytes (files, tests,
// fuzzing). The records hold positions and texts only; the choice-sequence visual builds the
// image and text visuals that draw them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An image of the display: a resource number (none when made with 0 or less) and a position
// relative to the panel origin.
struct aSeductionImage {
    bool made = false;  // a line of the display file created this image
    int number = 0;     // resource number; only numbers above 0 load an image
    int x = 0;
    int y = 0;

    bool HasImage() const { return made && number > 0; }
};

// A text of a slot: text colour, background colour, the text, its position.
struct aSeductionText {
    int color[3] = {0, 0, 0};
    int background[3] = {0, 0, 0};
    std::string text;
    int x = 0;
    int y = 0;
};

struct aSeductionRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One choice position of a mode: six images (1 and 2 for every shown choice, 3 for an inactive
// choice of a fixed layout, 4 and 5 for the highlight, 6 the inventory icon) and its texts, of
// which only the first is drawn.
struct aSeductionSlot {
    aSeductionImage images[6];
    std::vector<aSeductionText> texts;
    int inventoryMark = 0;
};

// Layouts: 0 fixed positions, 1 rows downwards, 2 rows upwards, 10 and above a scrolling list
// (11: a choice disappears once chosen).
struct aSeductionMode {
    static constexpr int kAllRows = 999;

    int id = 0;
    int slotCount = 0;
    int layout = 0;
    int dx = 0;
    int dy = 0;
    int rows = kAllRows;
    bool hasRects = false;  // declared with six numbers
    // 0 the row rectangle, 1 scroll up, 2 scroll down, 3 and later further areas.
    std::vector<aSeductionRect> rects;
    std::vector<aSeductionSlot> slots;
    aSeductionImage image;
};

struct aSeductionDisplay {
    // More slots than rows the display can list make no sense; larger counts are cut.
    static constexpr int kMaxSlots = 128;

    std::vector<aSeductionMode> modes;
    aSeductionImage background;
    aSeductionImage firstMarker;
    aSeductionImage secondMarker;
    int panelX = 0;
    int panelY = 0;

    aSeductionMode* FindMode(int id);
    int FindModeIndex(int id) const;
};

// Actions: 0 go to the target node, 1 play voice line target then go to node target, 2-99 close
// with a user code, 100 and above close and end.
struct aSeductionChoice {
    int active = 0;
    int initial = 0;
    int target = 0;
    int action = 0;
    bool hasText = false;
    std::string text;
};

struct aSeductionNode {
    int modeId = 0;  // below 2: shows nothing and takes its first choice at once
    int nodeId = 0;
    int noCancel = 0;
    std::vector<aSeductionChoice> choices;
};

struct aSeductionObject {
    int id = 0;
    int currentNode = 0;  // where the next start resumes; -1 finished
    std::vector<aSeductionNode> nodes;

    // Index of the first node with that node id, -1 when none.
    int FindNode(int nodeId) const;
};

// The state of the sequence reader, carried from one file to the next.
struct aSeductionReadState {
    int current = -1;  // index of the current sequence
    int nodeIndex = 0;
    int remembered[3] = {0, 0, 0};
};

// Measures the width in pixels of a choice text (the choice font).
using aSeductionMeasure = std::function<int(std::string_view)>;

namespace aSeductionFiles {

inline constexpr int kBreakWidth = 220;  // choice texts wider than this are broken into lines
inline constexpr int kMeasureFont = 1000005;

// Lines of a text buffer: split at LF, a CR before the LF dropped, tabs made blanks; a line
// beginning with "//" becomes empty. A last line without a line end keeps all its characters.
std::vector<std::string> SplitLines(const char* data, size_t size);
// Blank-separated fields of a line.
std::vector<std::string> Fields(const std::string& line);
// The optionally signed decimal number at the start of a field, 0 when it has none (values
// beyond the int range are held at its ends).
int Number(const std::string& field);
// Every "_" becomes a blank.
std::string Blanks(std::string text);

// Applies the lines of a display file to display. name is the file's name for the reports.
void ReadDisplay(const char* data, size_t size, aSeductionDisplay& display, const char* name = "MCDcfg.ini");
// Applies the lines of one sequence file; the reading state carries over to the next file.
void ReadSequences(const char* data, size_t size, std::vector<aSeductionObject>& sequences,
                   aSeductionReadState& state, const aSeductionMeasure& measure);
// The lines into which a choice text (underscores already made blanks) is broken: a blank is
// appended, a text that fits stays whole, a longer one is cut at blanks so that each line fits,
// and a word that does not fit on its own takes a line of its own.
std::vector<std::string> BreakText(const std::string& text, const aSeductionMeasure& measure);

// Reports the nodes whose mode id names no mode of the display (content errors).
int CheckModes(const aSeductionDisplay& display, const std::vector<aSeductionObject>& sequences);

// The width of a text in the choice font, with the application's font handler (0 without one).
int MeasureWithFontHandler(std::string_view text);

// Reads "MCDcfg.ini" and then "MCD0.ini" .. "MCD3.ini" from folder (the current folder when
// empty; it ends with a separator). False when "MCDcfg.ini" cannot be read; missing sequence
// files are reported and skipped.
bool ReadFiles(const std::string& folder, aSeductionDisplay& display, std::vector<aSeductionObject>& sequences,
               const aSeductionMeasure& measure);

}  // namespace aSeductionFiles
