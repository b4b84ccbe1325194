// The timed choice sequence (type 12): a panel of choices over the current location that the
// player picks from with the mouse or the keyboard; the results go to the story as events of
// cause 14. Its display modes and its sequences come from "MCDcfg.ini" and "MCD0.ini" ..
// "MCD3.ini", read once at set-up. The game has one, visual 0 of presentation 0 of object 5014.
//
// Base fields with a meaning of their own here: shown = a sequence runs, active = its choices
// are on screen, running = the choices take input.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/control/aHotSpot.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "game/engine/visualObject/aVisualObject.h"

class aVisualObjectImage;
class aVisualObjectSeduction;

// Events (first word of cause 14).
inline constexpr int ASEDUCTIONEVENT_END = 1;
inline constexpr int ASEDUCTIONEVENT_USER = 2;
inline constexpr int ASEDUCTIONEVENT_USEROUT = 4;
inline constexpr int ASEDUCTIONEVENT_CHOICE = 8;
inline constexpr int ASEDUCTIONEVENT_SOUEND = 16;

// The game's own menus among the sequences (the game menu, the telephone, the inventory and the
// topics) fill and steer themselves through this interface; the menu owner installs one.
class aSeductionMenus {
public:
    virtual ~aSeductionMenus() = default;
    // Before a menu sequence shows its first node (Start, ReStart; ShowTimer for 1300).
    virtual void Reset(aVisualObjectSeduction&, int /*sequenceId*/) {}
    // A choice of the inventory taken with target below 1300: true when it was handled.
    virtual bool Combine(aVisualObjectSeduction&, int /*target*/) { return false; }
    // The text of choice `choice` of a node with node id 1001 or 1002 (the save slots).
    virtual std::string SlotText(int /*choice*/, const std::string& text) { return text; }
    // Inventory icon and mark of slot `choice` while node `nodeIndex` of 1300 shows.
    virtual void Decorate(aVisualObjectSeduction&, int /*nodeIndex*/, int /*choice*/) {}
    // Left (-1) or Right (+1) while a menu sequence runs.
    virtual void Switch(aVisualObjectSeduction&, int /*direction*/) {}
};

class aVisualObjectSeduction : public aVisualObject {
public:
    static constexpr int kRowTableSize = 128;
    static constexpr uint32_t kShowOnlyTime = 5000;
    static constexpr int kHolderObject = 5014;

    aVisualObjectSeduction();
    ~aVisualObjectSeduction() override;

    int OnMouseLeftUp(aEvent* e) override;
    int OnMouseLeftDown(aEvent* e) override;
    int OnMouseLeftDrag(aEvent* e) override;
    int OnMouseRightUp(aEvent* e) override;
    int OnMouseMove(aEvent* e) override;
    int OnKeyPress(aEvent* e) override;
    int OnSoundEnd(aEvent* e) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Prepare() override { return shown && running ? 1 : 0; }
    int Render(CeKGLDevice* context) override;
    void SetFont(int fontId) override { textFont = fontId; }
    // Reads the display and sequence files of the current folder; 0 when "MCDcfg.ini" cannot
    // be read.
    int Init(int zone, int rootKind, int loadFrom, int layer) override;
    // The same from records already read (tests, tools).
    int InitFrom(aSeductionDisplay display, std::vector<aSeductionObject> sequences, int zone, int rootKind,
                 int loadFrom, int layer);

    // A menu switched to from a running menu (with Left or Right) is not refused for the
    // movement those keys hold.
    void Start(int sequenceId, bool switchedFromMenu = false);
    void ReStart(int sequenceId);
    // Shows the choice with that target for 5000 ms without input.
    void ShowTimer(int sequenceId, int target);
    void Kill();
    int Hide();
    // choice -1 shows the current node; 0 or more takes that choice.
    void PlayNext(int sequenceId, int choice);
    void Follow(int choice);
    // Takes the choice in the highlighted row.
    void KeyPress();
    void ChoiceSetValue(int value, int sequenceId, int nodeId, int choice);
    void ChoiceSetIdActive(int value, int sequenceId, int target);
    void SetPos(int x, int y);
    int GetActive() const { return shown ? sequenceId : 0; }
    void HighlightUp();
    void HighlightDown();

    aSeductionObject* FindSequence(int id);
    static bool IsMenu(int id) { return id == 1000 || id == 1200 || id == 1300 || id == 1400; }

    // The font of every choice text made from now on (the whole program's).
    static int textFont;
    // Set by the framework while it restarts a sequence after loading a saved game.
    static bool restoring;
    static aSeductionMenus* menus;  // null: the menus have no special contents

    // Records.
    aSeductionDisplay display;
    std::vector<aSeductionObject> sequences;

    // Player state.
    int highlight = 0;
    int pendingTarget = 0;
    int restartId = 0;
    int sequenceId = 0;
    int followNow = 0;
    int modeIndex = 0;
    int choiceCount = 0;
    int savedControl = -1;
    int firstRow = 0;
    int endRow = 0;
    int visibleRows = 0;
    int totalRows = 0;
    int currentSequence = -1;  // index into sequences
    int currentNode = -1;      // index into the current sequence's nodes
    int showOnly = 0;
    uint32_t showOnlyStart = 0;
    int noCancel = 0;
    std::array<int, kRowTableSize> rowTable{};
    std::vector<std::unique_ptr<aHotSpot2D>> rowSpots;
    std::vector<std::unique_ptr<aHotSpot2D>> areaSpots;
    int dragging = 0;
    int dragX = 0;
    int dragY = 0;

    // The visuals that draw the records, made at set-up.
    struct SlotVisuals {
        std::unique_ptr<aVisualObjectImage> images[6];
        std::vector<std::unique_ptr<aVisualObject>> texts;
    };
    struct ModeVisuals {
        std::unique_ptr<aVisualObjectImage> image;
        std::vector<SlotVisuals> slots;
    };
    std::vector<ModeVisuals> modeVisuals;
    std::unique_ptr<aVisualObjectImage> backgroundVisual;
    std::unique_ptr<aVisualObjectImage> firstMarkerVisual;
    std::unique_ptr<aVisualObjectImage> secondMarkerVisual;

    aSeductionMode* CurrentMode();
    aSeductionNode* CurrentNode();
    aSeductionObject* CurrentSequence();
    // The choice shown in the highlighted row, -1 when none.
    int HighlightedChoice() const;

private:
    void BuildVisuals();
    void Layout();
    void PlaceChoice(aSeductionMode& m, int choice, int row);
    void ClearSpots();
    void RestoreControl();
    void ResetFromStart(int id);
    void Trigger(int code, int a, int b, int c);
    int HitRow(int x, int y) const;   // first row hot spot from 1 hit, 0 for the full-screen one, -1
    int HitArea(int x, int y) const;  // first area hot spot from 1 hit; 0 the panel; -1
    void ScrollUp();
    void ScrollDown();
    void DrawPanel(CeKGLDevice* context);
    void DrawAt(aVisualObject* v, int x, int y, CeKGLDevice* context);
};
