// The choice sequences' display file and the menu ring: the game menu (1000), the telephone
// (1200), the bag (1300) and the topics (1400). The display has no pictures (the global space
// names none by number): every choice is a line of text on a light strip.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/engine/application/aSaveGame.h"
#include "kit.h"

namespace kit {
namespace {

// One line of a sequence or display file (CR LF ends it).
void Line(std::string& out, const std::string& text) { out += text + "\r\n"; }
std::string N(int v) { return std::to_string(v); }

// A choice text as the files write it: blanks become underscores.
std::string Text(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

// "cm" lines: a choice with a text; "t": the next node.
void Choice(std::string& out, int active, int target, int action, const std::string& text) {
    Line(out, "cm " + N(active) + " " + N(target) + " " + N(action) + " " + Text(text));
}
void Node(std::string& out, int mode, int nodeId, int noCancel = 0) {
    Line(out, "t " + N(mode) + " " + N(nodeId) + " " + N(noCancel));
}
// A sequence whose start node goes on at once to its node `first`.
void Sequence(std::string& out, int id, int first) {
    Line(out, "OB " + N(id));
    Line(out, "start 0 " + N(first) + " 0");
}

// A scrolling list mode of `slots` text slots, `rows` of them shown, each row `rowHeight`
// pixels below the last, the first at (x, y) from the panel origin, with its arrows right of it.
void ListMode(std::string& out, int id, int slots, int rows, int x, int y) {
    constexpr int kRowHeight = 22, kWidth = 300;
    // Six numbers: the mode has a rectangle list (its first rectangle, made of the first four
    // numbers, has no height and makes no area).
    Line(out, "I " + N(id) + " " + N(slots) + " 10 0 " + N(kRowHeight) + " " + N(rows));
    Line(out, "HC " + N(id) + " " + N(x) + " " + N(y) + " " + N(kWidth) + " " + N(kRowHeight - 2));
    Line(out, "HU " + N(id) + " " + N(x + kWidth + 4) + " " + N(y) + " 20 20");
    Line(out, "HD " + N(id) + " " + N(x + kWidth + 4) + " " + N(y + kRowHeight * (rows - 1)) + " 20 20");
    // Dark text on a light strip; the highlight draws it in a lighter brown.
    Line(out, "T " + N(id) + " 37 33 19 236 228 204 _");
    Line(out, "OT " + N(id) + " " + N(x + 4) + " " + N(y + 2));
}

// The titles of the topics, in the order of their codes (choice targets 1400000 + 100 x k + n).
const char* const kTopicCodes[] = {"Rg", "MR", "WJ", "WS", "RM", "AS", "JA", "BL",
                                   "KK", "SB", "CJ", "MK", "SF", "CS", "WM"};

// The inventory objects the manifest names ("OBJ_037" is object 5037), in order.
std::vector<int> InventoryObjects(const Manifest& manifest) {
    std::vector<int> objects;
    for (const Entry& e : manifest.entries)
        if (e.kind == "icon" && e.name.size() == 7 && e.name.compare(0, 4, "OBJ_") == 0)
            objects.push_back(kObjectBase + std::atoi(e.name.c_str() + 4));
    return objects;
}

}  // namespace

std::string SequenceDisplay() {
    std::string out;
    Line(out, "// Display modes of the choice sequences: " + N(kMenuMode) + " the menus, " + N(kTalkMode) +
                  " the conversations.");
    Line(out, "AO 150 60");
    ListMode(out, kMenuMode, kMenuSlots, 14, 0, 30);
    // The highlighted object's icon in the bag's lists (a slot's sixth picture) stands left of
    // its row, as high as the row, not over the row's text.
    Line(out, "L " + N(kMenuMode) + " 7 -44 31");
    // The menu tabs above the list: game menu, telephone, bag, topics.
    for (int tab = 0; tab < 4; ++tab) Line(out, "HH " + N(kMenuMode) + " 3 " + N(tab * 76) + " 0 72 24");
    ListMode(out, kTalkMode, kTalkSlots, 8, 0, 300);
    return out;
}

std::string MenuSequences(const Manifest& manifest) {
    std::string out;
    // Each menu's title row re-shows its node; "<" and ">" tell that Left and Right go round the
    // menus. A node's rows have targets of their own: the highlight shows every row whose target
    // is the highlighted one's.
    Line(out, "// The menu ring.");
    // The game menu. The save and load rows lead to the lists of the save slots (choice i
    // names slot i, for every slot the game saves to); of each pair of option rows one is
    // offered, by the settings.
    Sequence(out, kGameMenuSequence, kGameMenuSequence);
    Node(out, kMenuMode, kGameMenuSequence);
    Choice(out, 1, kGameMenuSequence, 0, "< GAME MENU >");
    Choice(out, 1, kSaveNode, 0, "Save game");
    Choice(out, 1, kLoadNode, 0, "Load game");
    Choice(out, 1, 100403, 2, "Character option: on");
    Choice(out, 1, 100404, 2, "Character option: off");
    Choice(out, 1, 100405, 2, "Subtitles: on");
    Choice(out, 1, 100406, 2, "Subtitles: off");
    Choice(out, 1, kQuitNode, 0, "Quit");
    for (const int node : {kSaveNode, kLoadNode}) {
        Node(out, kMenuMode, node);
        Choice(out, 1, kGameMenuSequence, 0, "Back");
        for (int slot = 1; slot <= kSaveSlotCount; ++slot)
            Choice(out, 1, slot, node == kSaveNode ? kSaveCode : kLoadCode, "Slot " + N(slot));
    }
    Node(out, kMenuMode, kQuitNode);
    Choice(out, 1, kGameMenuSequence, 0, "Back");
    Choice(out, 1, kQuitNode, kQuitCode, "Quit the game");

    // The telephone.
    Sequence(out, kTelephoneSequence, kTelephoneSequence);
    Node(out, kMenuMode, kTelephoneSequence);
    Choice(out, 1, kTelephoneSequence, 0, "< TELEPHONE >");
    Choice(out, 1, kHangUpTarget, kHangUpCode, "Hang up");

    // The bag: node 1300 lists the categories, node 1301 + m the objects of category m (a
    // choice with target t stands for object t + 5000). What the bag does not hold is not
    // offered; choice 0 of a category stands in while the category is empty.
    const std::vector<int> objects = InventoryObjects(manifest);
    const int categories = int((objects.size() + kBagCategorySize - 1) / kBagCategorySize);
    Sequence(out, kBagSequence, kBagSequence);
    Node(out, kMenuMode, kBagSequence);
    for (int m = 0; m < categories; ++m) Choice(out, 0, kBagSequence + 1 + m, 0, "Objects " + N(m + 1));
    for (int m = 0; m < categories; ++m) {
        Node(out, kMenuMode, kBagSequence + 1 + m);
        Choice(out, 0, 0, 2, "Empty");
        for (size_t i = size_t(m) * kBagCategorySize; i < objects.size() && i < size_t(m + 1) * kBagCategorySize; ++i)
            Choice(out, 0, objects[i] - kObjectBase, 2, "Object " + N(objects[i]));
    }

    // The topics: the list (its own node id, as topic 0 takes 1400) offers topic k by target
    // 1400 + k once the story adds one of its entries ("no topics", target 14, until then); node
    // 1400 + k lists the topic's entries (target 1400000 + 100 x k + n), each offered once added.
    Sequence(out, kTopicSequence, kTopicList);
    Node(out, kMenuMode, kTopicList);
    Choice(out, 1, kTopicList, 0, "< TOPICS >");
    Choice(out, 1, 14, 0, "No topics yet");
    for (int k = 0; k < kTopicCount; ++k) Choice(out, 0, kTopicSequence + k, 0, std::string("Topic ") + kTopicCodes[k]);
    for (int k = 0; k < kTopicCount; ++k) {
        Node(out, kMenuMode, kTopicSequence + k);
        Choice(out, 1, kTopicList, 0, "Back");
        for (int n = 0; n < kTopicEntries; ++n)
            Choice(out, 0, kTopicBase + 100 * k + n, 2, std::string(kTopicCodes[k]) + " " + N(n));
    }
    return out;
}

}  // namespace kit
