/*
 * Runs choice sequences: each node of a sequence offers choices, shown as rows of a movable panel.
 * Start, ReStart and ShowTimer select a sequence, and PlayNext enters its current node and lays
 * out the rows. Keys and mouse move the highlight or take a choice through KeyPress, after which
 * Follow goes to another node, closes the panel or waits for OnSoundEnd. The display data, the
 * visuals built from it and the hot spots share indices, so they must be rebuilt in step. While
 * the panel takes input, the application's sequenceRunning is held at 0, and savedControl keeps
 * the value to put back.
 */
#include "game/engine/visualObject/aVisualObjectSeduction.h"

#include <algorithm>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/visualObject/aSaveRecord.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "game/engine/visualObject/aVisualObjectTextImage.h"
#include "platform/kernel/time.h"

// BuildVisuals reads this when it makes the choice texts, so a new value shows only after the
// visuals are built again.
int aVisualObjectSeduction::textFont = 1000001;
// While set, Follow records the sound it waits for but does not ask for it to be played.
bool aVisualObjectSeduction::restoring = false;
aSeductionMenus* aVisualObjectSeduction::menus = nullptr;

namespace {

constexpr int kVoiceKind = 5;
constexpr int kDisplayLayer = 10000;
constexpr int kCursorNormal = 1;
constexpr int kCursorPanel = 13;
constexpr int kCursorActive = 14;
// Size of the clickable row in layouts 1 and 2; layouts 10 and up take it from the mode's first
// rectangle.
constexpr int kRowSpotWidth = 280;
constexpr int kRowSpotHeight = 18;
// The panel's drag area, and the size by which a loaded position is limited.
constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 500;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// How much of the panel area a loaded panel origin leaves on the screen, to be taken and dragged.
constexpr int kPanelReach = 32;
// Keyboard mapper actions that refuse a menu: forward, backward, both turns, both strafes, jump.
constexpr int kMovingActions[] = {0, 1, 2, 3, 4, 5, 7};
constexpr int kActionKey = 8;

// A menu does not open while a voice line plays or the player is moving.
bool MenuRefused(bool movementCounts = true) {
    aGame* game = aCurrentGame();
    if (game && game->SouKinIsPla(kVoiceKind)) return true;
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    // A start that switches over from another menu passes false, so a movement key still held does
    // not block it. A playing voice line does so in either case.
    if (mapper && movementCounts)
        for (int a : kMovingActions)
            if (mapper->IsActionOn(a)) return true;
    return false;
}

void SetCursor(int id) {
    if (aGame* g = aCurrentGame()) g->CurSet(id);
}

bool Hits(const std::vector<std::unique_ptr<aHotSpot2D>>& list, size_t i, int x, int y) {
    // An index past the end is a plain miss, so the mouse handlers can ask for the scroll areas
    // even when the layout made none.
    return i < list.size() && list[i] && list[i]->ClickOn(x, y);
}

std::unique_ptr<aHotSpot2D> Spot(int l, int t, int r, int b, int enabled) {
    return std::make_unique<aHotSpot2D>(l, t, r, b, 1, -1, enabled, 0, 0, 0);
}

}  // namespace

// Has to begin hidden, because Start does nothing while shown is set.
aVisualObjectSeduction::aVisualObjectSeduction() {
    type = kVisualChoiceSequence;
    shown = 0;
    running = 0;
}

aVisualObjectSeduction::~aVisualObjectSeduction() { Free(); }

// The pointer goes into the sequences vector and is valid until InitFrom replaces it. Callers turn
// it into currentSequence by subtracting the vector's start.
aSeductionObject* aVisualObjectSeduction::FindSequence(int id) {
    for (auto& s : sequences)
        if (s.id == id) return &s;
    return nullptr;
}

aSeductionObject* aVisualObjectSeduction::CurrentSequence() {
    return currentSequence >= 0 && size_t(currentSequence) < sequences.size() ? &sequences[size_t(currentSequence)]
                                                                               : nullptr;
}

aSeductionNode* aVisualObjectSeduction::CurrentNode() {
    aSeductionObject* s = CurrentSequence();
    return s && currentNode >= 0 && size_t(currentNode) < s->nodes.size() ? &s->nodes[size_t(currentNode)] : nullptr;
}

aSeductionMode* aVisualObjectSeduction::CurrentMode() {
    return modeIndex >= 0 && size_t(modeIndex) < display.modes.size() ? &display.modes[size_t(modeIndex)] : nullptr;
}

// The highlight is a row of the visible window, not a choice, and rowTable translates it. If
// choice 1 of four is inactive in a scrolling layout, the table holds 0, 2, 3 and highlight 1
// means choice 2. The result is -1 when no row is highlighted.
int aVisualObjectSeduction::HighlightedChoice() const {
    return highlight >= 0 && highlight < kRowTableSize && highlight < totalRows ? rowTable[size_t(highlight)] : -1;
}

// All events of the sequence go out under one cause and are told apart by the code; without an
// event handler they are dropped.
void aVisualObjectSeduction::Trigger(int code, int a, int b, int c) {
    if (gEventHandler) gEventHandler->Trigger(kCauseChoiceSequence, code, a, b, c);
}

// ---- set-up ----

int aVisualObjectSeduction::Init(int z, int root, int from, int l) {
    // Reads into locals, so a failed read leaves the present display and sequences untouched.
    aSeductionDisplay d;
    std::vector<aSeductionObject> s;
    if (!aSeductionFiles::ReadFiles("", d, s, aSeductionFiles::MeasureWithFontHandler)) return 0;
    return InitFrom(std::move(d), std::move(s), z, root, from, l);
}

int aVisualObjectSeduction::InitFrom(aSeductionDisplay d, std::vector<aSeductionObject> s, int z, int root, int from,
                                     int l) {
    zone = z, rootKind = root, loadFrom = from, layer = l;
    flags = 4;
    type = kVisualChoiceSequence;
    id = 0;
    x = y = originX = originY = width = height = 0;
    fixedSize = 1;
    pendingTarget = 0;
    // Both must be in place before BuildVisuals, which walks display.modes to make the visuals.
    display = std::move(d);
    sequences = std::move(s);
    BuildVisuals();
    return 1;
}

// Makes the visuals that match the display data: modeVisuals[m].slots[s].images[k] belongs to
// display.modes[m].slots[s].images[k]. An image entry that is not made gets a null pointer rather
// than being left out, so that the indices keep matching.
void aVisualObjectSeduction::BuildVisuals() {
    const aConfig* config = aConfig::Active();
    const int imageFrom = config && config->artGl != 0 ? aGame::kFromArchive : aGame::kFromFiles;
    auto image = [&](const aSeductionImage& entry, const char* failure) -> std::unique_ptr<aVisualObjectImage> {
        if (!entry.made) return nullptr;
        auto v = std::make_unique<aVisualObjectImage>();
        // The empty name makes the image visual find its file by number. A failed set-up is logged
        // and the visual is kept. No picture is loaded here: that happens at the visual's first
        // draw.
        if (!v->Init(entry.number, "", zone, aGame::kDirRoot, imageFrom, 4, kDisplayLayer)) aErr::Log(0, failure);
        v->fixedSize = 1;
        return v;
    };
    static const char* const kImageFailures[6] = {
        "aVisualObjectSeduction::ReadIni->vo2->Init(2...) == FALSE", "aVisualObjectSeduction::ReadIni->vo3->Init(3...) == FALSE",
        "aVisualObjectSeduction::ReadIni->vo4->Init(4...) == FALSE", "aVisualObjectSeduction::ReadIni->vo5->Init(5...) == FALSE",
        "aVisualObjectSeduction::ReadIni->vo6->Init(6...) == FALSE", "aVisualObjectSeduction::ReadIni->vo7->Init(7...) == FALSE"};
    // Both bounds are exclusive: fonts 1000004 to 1000007 are drawn by the image text visual, and
    // the starting value 1000001 by the plain one.
    const bool imageFont = textFont > 1000003 && textFont < 1000008;
    modeVisuals.clear();
    for (const aSeductionMode& m : display.modes) {
        ModeVisuals mv;
        if (m.image.HasImage()) mv.image = image(m.image, kImageFailures[0]);
        for (const aSeductionSlot& slot : m.slots) {
            SlotVisuals sv;
            for (int k = 0; k < 6; ++k) sv.images[k] = image(slot.images[k], kImageFailures[k]);
            for (const aSeductionText& t : slot.texts) {
                std::unique_ptr<aVisualObject> v;
                if (imageFont)
                    v = std::make_unique<aVisualObjectTextImage>();
                else
                    v = std::make_unique<aVisualObjectText>();
                if (!v->Init(zone, aGame::kDirRoot, aGame::kFromFiles, kDisplayLayer)) continue;
                v->SetFont(textFont);
                v->SetText(t.text.c_str());
                v->SetColor(t.color[0], t.color[1], t.color[2]);
                v->SetBkColor(t.background[0], t.background[1], t.background[2]);
                sv.texts.push_back(std::move(v));
            }
            mv.slots.push_back(std::move(sv));
        }
        modeVisuals.push_back(std::move(mv));
    }
    backgroundVisual = display.background.HasImage() ? image(display.background, kImageFailures[0]) : nullptr;
    firstMarkerVisual = display.firstMarker.HasImage() ? image(display.firstMarker, kImageFailures[0]) : nullptr;
    secondMarkerVisual = display.secondMarker.HasImage() ? image(display.secondMarker, kImageFailures[0]) : nullptr;
}

// Only marks the panel as ready, since each image visual loads its own picture when drawn.
int aVisualObjectSeduction::Alloc() {
    allocated = 1;
    return 1;
}

// Pictures already loaded stay with modeVisuals, so Kill and Hide, which both come through here,
// cost no reload when the panel is shown again.
int aVisualObjectSeduction::Free() {
    allocated = 0;
    return 1;
}

// ---- starting and stopping ----

void aVisualObjectSeduction::ResetFromStart(int n) {
    // Common ground of Start and ReStart. The panel counts as shown from here on, because PlayNext
    // returns at once when it is hidden, but it takes no input until PlayNext has found an active
    // choice and sets running.
    showOnly = 0;
    shown = 1;
    highlight = modeIndex = pendingTarget = followNow = 0;
    restartId = sequenceId = n;
    SetInactive();
    if (gApplication) gApplication->CursorHold5Off();
    running = 0;
}

// Opens a sequence unless one is already shown. A sequence that is not a menu goes on at the node
// where it was left, with its choices as they stand; ReStart is the way to begin afresh.
void aVisualObjectSeduction::Start(int n, bool switchedFromMenu) {
    if (shown) return;
    if (IsMenu(n) && MenuRefused(!switchedFromMenu)) return;
    // Remembers the application's sequenceRunning before PlayNext sets it to 0; Kill puts it back.
    // A negative value means there is nothing to put back.
    savedControl = gApplication ? gApplication->sequenceRunning : 0;
    ResetFromStart(n);
    aSeductionObject* seq = FindSequence(n);
    if (!seq) {
        aErr::Log1(0, "Seduction::Start -> No object:", n);
        savedControl = gApplication ? gApplication->sequenceRunning : 0;
        Kill();
        return;
    }
    currentSequence = int(seq - sequences.data());
    // Menus open at their first node each time. For other sequences the node may be -1, meaning
    // ended, and PlayNext then closes the panel and reports the end.
    if (IsMenu(n)) seq->currentNode = 0;
    if (IsMenu(n) && menus) menus->Reset(*this, n);
    PlayNext(n, -1);
}

// The refusal is tested before Kill, so a menu that may not open leaves the present one running.
void aVisualObjectSeduction::ReStart(int n) {
    if (IsMenu(n) && MenuRefused()) return;
    // Kill must come before the next line: it puts the old sequenceRunning back. Otherwise the 0
    // set for the open panel would be saved, and closing the new one would leave it at 0.
    if (shown) Kill();
    savedControl = gApplication ? gApplication->sequenceRunning : 0;
    ResetFromStart(n);
    aSeductionObject* seq = FindSequence(n);
    if (!seq) {
        aErr::Log1(0, "Seduction::ReStart -> No object:", n);
        Kill();
        return;
    }
    currentSequence = int(seq - sequences.data());
    seq->currentNode = 0;
    // Brings back choices used up by KeyPress and undoes changes made through ChoiceSetValue and
    // ChoiceSetIdActive.
    for (auto& node : seq->nodes)
        for (auto& c : node.choices) c.active = c.initial;
    if (IsMenu(n) && menus) menus->Reset(*this, n);
    PlayNext(n, -1);
}

void aVisualObjectSeduction::RestoreControl() {
    // Does not clear savedControl. KeyPress relies on this call alone to put the value back, and
    // PlayNext then saves it again; Kill clears it afterwards.
    if (savedControl >= 0 && gApplication) gApplication->sequenceRunning = savedControl > 0 ? 1 : 0;
}

void aVisualObjectSeduction::ClearSpots() {
    rowSpots.clear();
    areaSpots.clear();
}

// Closes the panel and gives control back. The sequence's current node is kept, so a later Start
// can go on from it.
void aVisualObjectSeduction::Kill() {
    shown = 0;
    Free();
    SetInactive();
    if (gApplication) gApplication->CursorHold5Off();
    running = 0;
    if (savedControl >= 0) {
        RestoreControl();
        // Marks the value as given back, so that a second Kill cannot overwrite a sequenceRunning
        // that has been set since.
        savedControl = -1;
    }
    showOnly = 0;
    dragging = 0;
    ClearSpots();
}

// Takes the panel away without touching savedControl or sequenceRunning, unlike Kill. Clearing
// pendingTarget also makes OnSoundEnd ignore a sound that is still playing.
int aVisualObjectSeduction::Hide() {
    pendingTarget = 0;
    shown = 0;
    Free();
    running = 0;
    SetInactive();
    if (gApplication) gApplication->CursorHold5Off();
    return 1;
}

// Shows the sequence for a limited time with one choice highlighted and no input taken. The first
// choice with the wanted target is switched on and stays on afterwards; if there is none, nothing
// is shown.
void aVisualObjectSeduction::ShowTimer(int n, int target) {
    highlight = modeIndex = pendingTarget = followNow = 0;
    restartId = sequenceId = n;
    showOnly = 0;
    SetInactive();
    if (gApplication) gApplication->CursorHold5Off();
    running = 0;
    aSeductionObject* seq = FindSequence(n);
    if (!seq) return;
    currentSequence = int(seq - sequences.data());
    if (n == 1300) {
        if (menus) menus->Reset(*this, n);
        // Callers pass targets of this sequence raised by 5000, so 6205 looks for the choice whose
        // target is 1205.
        target -= 5000;
    }
    for (size_t ni = 0; ni < seq->nodes.size(); ++ni) {
        aSeductionNode& node = seq->nodes[ni];
        for (size_t ci = 0; ci < node.choices.size(); ++ci) {
            if (node.choices[ci].target != target) continue;
            node.choices[ci].active = 1;
            // Must be set before PlayNext, which then leaves sequenceRunning alone and does not
            // turn input on.
            showOnly = 1;
            shown = 1;
            running = 0;
            seq->currentNode = int(ni);
            PlayNext(n, -1);
            // Steps the highlight, scrolling where needed, until it stands on the wanted choice.
            // The limit of totalRows steps ends the search when that choice has no row.
            for (int steps = 0; steps < totalRows && HighlightedChoice() != int(ci) && HighlightedChoice() >= 0; ++steps)
                HighlightDown();
            // PlayNext may have closed the panel, and Kill clears showOnly, so the timer starts
            // only for a panel that stayed up.
            if (showOnly) {
                showOnlyStart = GetTickCount();
                aErr::Log1(0, "JustShowTimer ON", n);
            }
            return;
        }
    }
}

// ---- playing ----

void aVisualObjectSeduction::PlayNext(int n, int k) {
    // Enters the current node of the sequence. With k at 0 or above a choice has already been
    // taken and is followed; with -1 the node's choices are laid out and offered. A node with no
    // active choice ends the sequence.
    if (!shown) return;
    firstRow = 0;
    highlight = 0;
    // While running is set, sequenceRunning holds the panel's own 0 and must not be saved. From a
    // saved 1, KeyPress writes 1 back and clears running, so this line saves 1 again for the next
    // node.
    if (!running) savedControl = gApplication ? gApplication->sequenceRunning : 0;
    ClearSpots();
    aSeductionObject* seq = CurrentSequence();
    if (!seq) return;
    if (seq->currentNode < 0) {
        Kill();
        Trigger(ASEDUCTIONEVENT_END, n, 0, 0);
        return;
    }
    if (seq->nodes.empty() || size_t(seq->currentNode) >= seq->nodes.size()) return;
    currentNode = seq->currentNode;
    aSeductionNode& node = seq->nodes[size_t(currentNode)];
    // Modes 0 and 1 have no panel: the node's first choice is followed at once, since Follow turns
    // -1 into 0.
    if (node.modeId < 2) {
        if (shown) Follow(-1);
        return;
    }
    if (k >= 0) {
        Follow(k);
        return;
    }
    const int mi = display.FindModeIndex(node.modeId);
    if (display.modes.empty() || mi < 0) {
        Kill();
        aErr::Log1(0, "aVisualObjectSeduction::PlayNext  - >  !chomode->get(mode)", node.modeId);
        return;
    }
    modeIndex = mi;
    aSeductionMode& m = display.modes[size_t(mi)];
    bool anyActive = false;
    // A mode without slots leaves anyActive false, so the sequence is closed below.
    if (!m.slots.empty()) {
        visibleRows = m.rows;
        endRow = firstRow + visibleRows;
        // A node shows at most as many choices as its mode has slots.
        choiceCount = int(std::min(node.choices.size(), m.slots.size()));
        for (int i = 0; i < choiceCount; ++i) {
            aSeductionChoice& c = node.choices[size_t(i)];
            aSeductionSlot& slot = m.slots[size_t(i)];
            SlotVisuals& sv = modeVisuals[size_t(mi)].slots[size_t(i)];
            if (c.hasText) {
                std::string text = c.text;
                // The replaced text goes to the slot and its visual, not into the choice, so each
                // visit starts again from the choice's own text.
                if ((node.nodeId == 1001 || node.nodeId == 1002) && menus) text = menus->SlotText(i, text);
                if (!slot.texts.empty()) slot.texts[0].text = text;
                if (!sv.texts.empty()) sv.texts[0]->SetText(text.c_str());
            } else {
                aErr::Log1(0, "ni stringa", i);
            }
            // Slots belong to the mode and are shared by the nodes that use it, so the mark left
            // by an earlier node is removed before Decorate may set a new one.
            slot.images[5].made = false;
            sv.images[5].reset();
            slot.inventoryMark = 0;
            if (n == 1300 && menus) menus->Decorate(*this, currentNode, i);
        }
        Layout();
        if (m.layout > 0) highlight = 0;
        // Only choices that have a slot count, so an active choice beyond the last slot does not
        // keep the sequence open.
        for (int i = 0; i < choiceCount; ++i) anyActive = anyActive || node.choices[size_t(i)].active;
    }
    if (!anyActive) {
        Kill();
        Trigger(ASEDUCTIONEVENT_END, n, 0, 0);
        aErr::Log1(0, "aVisualObjectSeduction::PlayNext - NO ACTIVE CHOICES", n);
        return;
    }
    // A timed display leaves control where it is and takes no input, so both this and running
    // below are skipped for it.
    if (!showOnly && gApplication) gApplication->sequenceRunning = 0;
    noCancel = node.noCancel;
    SetActive();
    if (gApplication) gApplication->CursorHold5On();
    if (!showOnly) running = 1;
}

void aVisualObjectSeduction::Follow(int k) {
    // Acts on choice k according to its action. Action 0 enters the target node at once, and
    // action 1 waits until the sound with the target's number ends. Other actions below 100 move
    // the sequence on but close the panel, so the next Start resumes at the target. From 100 up
    // the panel closes, the end is reported and the current node stays as it was.
    if (!shown) return;
    followNow = 0;
    aSeductionObject* seq = CurrentSequence();
    aSeductionNode* node = CurrentNode();
    if (!seq || !node) return;
    // A node without choices has nothing to follow: the sequence ends.
    if (node->choices.empty()) {
        seq->currentNode = -1;
        Kill();
        Trigger(ASEDUCTIONEVENT_END, seq->id, 0, 0);
        return;
    }
    // An index out of range, including the -1 from PlayNext, means the first choice.
    if (k < 0 || size_t(k) >= node->choices.size()) k = 0;
    const aSeductionChoice& c = node->choices[size_t(k)];
    const int nodeId = node->nodeId, target = c.target, action = c.action;
    if (action == 0 || action == 1) {
        if (target <= 0) {
            Kill();
            aErr::Log1(0, "aVisualObjectSeduction::PlayNext->actId == NULL", sequenceId);
            return;
        }
        Trigger(ASEDUCTIONEVENT_CHOICE, nodeId, target, action);
        // The target serves twice: as the sound to wait for and as the id of the node entered when
        // it ends.
        pendingTarget = target;
        if (action == 0) {
            followNow = 1;
        } else if (!restoring && gEventHandler) {
            gEventHandler->Trigger(kCauseSoundPlay, target, 1, 0, 0, 0, 0);
        }
    } else if (action < 100) {
        pendingTarget = target;
        Trigger(ASEDUCTIONEVENT_USER, nodeId, target, action);
        seq->currentNode = seq->FindNode(target);
        Kill();
    } else {
        pendingTarget = target;
        Kill();
        Trigger(ASEDUCTIONEVENT_USEROUT, nodeId, target, action);
        Trigger(ASEDUCTIONEVENT_END, seq->id, 0, 0);
    }
    // Only action 0 gets here with followNow set. Nodes without a panel are thus passed through in
    // one call, Follow and PlayNext calling each other until a node offers choices, waits for a
    // sound or closes.
    if (followNow == 1) {
        seq->currentNode = seq->FindNode(pendingTarget);
        if (shown) PlayNext(sequenceId, -1);
    }
}

// Moves on when the awaited sound ends: its number must equal pendingTarget and bit 0x1000 of p3
// must be set. Ends of other sounds change nothing, though the result is still 1 while a target is
// pending.
int aVisualObjectSeduction::OnSoundEnd(aEvent* e) {
    if (!shown || pendingTarget < 1) return 0;
    if (e && (e->p3 & 0x1000) && e->p1 == pendingTarget) {
        Trigger(ASEDUCTIONEVENT_SOUEND, 0, e->p1, e->p2);
        if (aSeductionObject* seq = CurrentSequence()) seq->currentNode = seq->FindNode(pendingTarget);
        if (shown) PlayNext(sequenceId, -1);
    }
    return 1;
}

// Takes the highlighted choice. Input goes off first; PlayNext turns it on again if the next node
// offers choices.
void aVisualObjectSeduction::KeyPress() {
    SetInactive();
    if (gApplication) gApplication->CursorHold5Off();
    running = 0;
    RestoreControl();
    aSeductionNode* node = CurrentNode();
    // Has to be read before PlayNext, which sets the highlight and the first row back to 0.
    const int c = HighlightedChoice();
    aSeductionMode* m = CurrentMode();
    if (node && c >= 0 && size_t(c) < node->choices.size()) {
        // In mode or layout 11 a choice can be taken once. Switching it off does not stop this
        // choice from being followed, because Follow does not test the flag.
        if (node->modeId == 11 || (m && m->layout == 11)) node->choices[size_t(c)].active = 0;
        // When Combine returns true the choice counts as dealt with and is not followed.
        if (sequenceId == 1300 && node->choices[size_t(c)].target < 1300 && menus &&
            menus->Combine(*this, node->choices[size_t(c)].target))
            return;
    }
    PlayNext(sequenceId, c < 0 ? 0 : c);
}

// Addresses one choice by its position in the node; unknown ids and positions are ignored. Rows
// already laid out are not rebuilt, so in a scrolling layout the change shows at the next Layout.
void aVisualObjectSeduction::ChoiceSetValue(int value, int seqId, int nodeId, int choice) {
    aSeductionObject* seq = FindSequence(seqId);
    if (!seq) return;
    const int ni = seq->FindNode(nodeId);
    if (ni < 0 || choice < 0 || size_t(choice) >= seq->nodes[size_t(ni)].choices.size()) return;
    seq->nodes[size_t(ni)].choices[size_t(choice)].active = value;
}

// Sets every choice of the sequence that leads to the target, in whichever nodes they stand.
void aVisualObjectSeduction::ChoiceSetIdActive(int value, int seqId, int target) {
    for (auto& seq : sequences) {
        if (seq.id != seqId) continue;
        for (auto& node : seq.nodes)
            for (auto& c : node.choices)
                if (c.target == target) c.active = value;
    }
}

void aVisualObjectSeduction::SetPos(int px, int py) {
    display.panelX = px, display.panelY = py;
    // Drawing adds the panel position each time, but hot spots hold screen coordinates and have to
    // be made again.
    if (shown && CurrentNode()) Layout();
}

// ---- layout and hot spots ----

void aVisualObjectSeduction::PlaceChoice(aSeductionMode& m, int choice, int row) {
    // Moves the choice's slot to its row, counted from slot 0: with dy 20, row 2 lies 40 below it.
    // Slot 0 itself never drifts, because choice 0 comes first and can only land in row 0, where
    // the offset is zero.
    const int ox = m.dx * row, oy = m.dy * row;
    if (!m.rects.empty()) {
        const aSeductionRect& r = m.rects[0];
        if (r.width > 0 && r.height > 0) {
            const int l = display.panelX + r.x + ox, t = display.panelY + r.y + oy;
            rowSpots.push_back(Spot(l, t, l + r.width, t + r.height, 1));
        }
    }
    if (m.slots.empty()) return;
    aSeductionSlot& base = m.slots[0];
    aSeductionSlot& s = m.slots[size_t(choice)];
    for (int k = 0; k < 6; ++k) s.images[k].x = base.images[k].x + ox, s.images[k].y = base.images[k].y + oy;
    if (!s.texts.empty() && !base.texts.empty()) s.texts[0].x = base.texts[0].x + ox, s.texts[0].y = base.texts[0].y + oy;
}

// Rebuilds rowTable, the slot positions and all hot spots from the current node, firstRow and the
// panel position. It has to run again whenever one of these changes.
void aVisualObjectSeduction::Layout() {
    aSeductionMode* mp = CurrentMode();
    aSeductionNode* node = CurrentNode();
    ClearSpots();
    // Entry 0 covers the whole screen, so the spot of row r is at index r + 1. The mouse handlers
    // subtract 1 to get the highlight and start their row searches at 1.
    rowSpots.push_back(Spot(0, 0, 800, 600, 1));
    if (!mp || !node) return;
    aSeductionMode& m = *mp;
    const int count = int(std::min(node->choices.size(), m.slots.size()));
    const int window = std::min(visibleRows, kRowTableSize);
    // Layouts 10 and up list only active choices and scroll. Here n counts active choices and p
    // the rows placed. With six choices, choice 2 inactive, firstRow 1 and a window of 3, rowTable
    // becomes 1, 3, 4, totalRows 5 and endRow 3.
    if (m.layout >= 10) {
        int n = 0, p = 0;
        for (int i = 0; i < count; ++i) {
            if (!node->choices[size_t(i)].active) continue;
            if (n >= firstRow && p < window) {
                rowTable[size_t(p)] = i;
                PlaceChoice(m, i, p);
                ++p;
            }
            ++n;
        }
        endRow = p;
        totalRows = n;
        const int px = display.panelX, py = display.panelY;
        // Area 0 is the panel itself, taken to drag it. The areas after it come from the mode's
        // further rectangles, and the mouse handlers use 1 to scroll up and 2 to scroll down.
        areaSpots.push_back(Spot(px, py, px + kPanelWidth, py + kPanelHeight, 1));
        for (size_t r = 1; r < m.rects.size(); ++r) {
            const aSeductionRect& rc = m.rects[r];
            if (rc.width <= 0 || rc.height <= 0) continue;
            areaSpots.push_back(Spot(px + rc.x, py + rc.y, px + rc.x + rc.width, py + rc.y + rc.height, 1));
        }
        return;
    }
    // The fixed layouts show choice r in row r.
    totalRows = std::min(count, int(kRowTableSize));
    for (int r = 0; r < totalRows; ++r) rowTable[size_t(r)] = r;
    endRow = std::min(totalRows, firstRow + visibleRows);
    // Layouts 1 and 2 close the gaps of inactive choices below; the remaining fixed layouts keep
    // their slot positions and get no row spots.
    if ((m.layout != 1 && m.layout != 2) || m.slots.empty()) return;
    std::vector<std::unique_ptr<aHotSpot2D>> spots(static_cast<size_t>(count));
    const bool up = m.layout == 2;
    // Layout 1 stacks from the first slot with choices in order, layout 2 from the last slot with
    // choices in reverse. With three active choices, as many slots and dy -20, layout 2 puts
    // choice 2 at the base, choice 1 at 20 above and choice 0 at 40 above.
    const aSeductionSlot base = up ? m.slots[m.slots.size() - 1] : m.slots[0];
    int k = 0;
    for (int step = 0; step < count; ++step) {
        const int i = up ? count - 1 - step : step;
        aSeductionSlot& s = m.slots[size_t(i)];
        if (!node->choices[size_t(i)].active || k < firstRow || k >= endRow) {
            // A choice without a row still gets an empty, disabled spot, so that spot i + 1 goes
            // on meaning choice i.
            spots[size_t(i)] = Spot(0, 0, 0, 0, 0);
            continue;
        }
        const int ox = m.dx * k, oy = m.dy * k;
        for (int j = 0; j < 6; ++j) s.images[j].x = base.images[j].x + ox, s.images[j].y = base.images[j].y + oy;
        if (!s.texts.empty() && !base.texts.empty()) s.texts[0].x = base.texts[0].x + ox, s.texts[0].y = base.texts[0].y + oy;
        // The clickable row hangs on the position of image 1, so it moves with the slot.
        const int l = display.panelX + s.images[1].x, t = display.panelY + s.images[1].y;
        spots[size_t(i)] = Spot(l, t, l + kRowSpotWidth, t + kRowSpotHeight, 1);
        ++k;
    }
    for (auto& s : spots) rowSpots.push_back(std::move(s));
}

// The highlight moves against the scroll to stay on the same choice: firstRow 2 and highlight 1
// become 1 and 2, both the fourth row. In the last visible row it stays put and the choice
// changes. Callers check that there is a row above.
void aVisualObjectSeduction::ScrollUp() {
    --firstRow;
    if (highlight < visibleRows - 1) ++highlight;
    Layout();
}

// The reverse of ScrollUp; here the highlight keeps its place only when it is in the top row.
// Callers check that rows remain below.
void aVisualObjectSeduction::ScrollDown() {
    ++firstRow;
    if (highlight >= 1) --highlight;
    Layout();
}

// Wraps around when all rows fit. Otherwise it scrolls at the top row, and from the very first row
// jumps to the last page: with 10 rows and 4 visible, firstRow becomes 6. Layout must run before
// endRow is read, since it sets it.
void aVisualObjectSeduction::HighlightUp() {
    if (visibleRows >= totalRows) {
        if (--highlight <= -1) highlight = endRow - 1;
        return;
    }
    if (highlight > 0) {
        --highlight;
    } else if (firstRow > 0) {
        --firstRow;
        Layout();
    } else {
        firstRow = totalRows - visibleRows;
        Layout();
        highlight = endRow - 1;
    }
}

void aVisualObjectSeduction::HighlightDown() {
    if (visibleRows >= totalRows) {
        if (++highlight >= endRow) highlight = 0;
        return;
    }
    if (highlight < visibleRows - 1) {
        ++highlight;
    } else if (firstRow + visibleRows < totalRows) {
        // The highlight stays in the bottom row while the list moves up beneath it, so the next
        // choice becomes the highlighted one.
        ++firstRow;
        Layout();
    } else {
        firstRow = 0;
        highlight = 0;
        Layout();
    }
}

// ---- input ----

int aVisualObjectSeduction::OnMouseLeftDown(aEvent* e) {
    if (!shown || !running || !e) return 0;
    const int mx = e->p1, my = e->p2;
    // Scrolling happens on the press, and only while a row is hidden in that direction. Setting
    // dragging lets OnMouseLeftDrag go on scrolling while the button is held.
    if (Hits(areaSpots, 1, mx, my) && firstRow >= 1) {
        ScrollUp();
        dragging = 1, dragX = mx, dragY = my;
        return 0;
    }
    if (Hits(areaSpots, 2, mx, my) && firstRow + visibleRows < totalRows) {
        ScrollDown();
        dragging = 1, dragX = mx, dragY = my;
        return 0;
    }
    // A press on a further area must not take hold of the panel; the release reports it.
    for (size_t i = 3; i < areaSpots.size(); ++i)
        if (Hits(areaSpots, i, mx, my)) return 0;
    if (Hits(areaSpots, 0, mx, my)) dragging = 1, dragX = mx, dragY = my;
    for (size_t i = 1; i < rowSpots.size(); ++i)
        if (Hits(rowSpots, i, mx, my)) return 0;
    return Hits(rowSpots, 0, mx, my) ? 1 : 0;
}

int aVisualObjectSeduction::OnMouseLeftDrag(aEvent* e) {
    if (!shown || !running || !dragging || !e) return 0;
    const int mx = e->p1, my = e->p2;
    SetCursor(kCursorActive);
    if (Hits(areaSpots, 1, mx, my) && firstRow >= 1) {
        ScrollUp();
    } else if (Hits(areaSpots, 2, mx, my) && firstRow + visibleRows < totalRows) {
        // One row per drag event, for as long as the pointer stays in the area.
        ScrollDown();
    } else if (!Hits(areaSpots, 1, mx, my) && !Hits(areaSpots, 2, mx, my)) {
        display.panelX += mx - dragX;
        display.panelY += my - dragY;
        // The next event then adds only the new movement: a press at 100 followed by 110 and 115
        // moves the panel by 10 and then by 5.
        dragX = mx, dragY = my;
        aSeductionNode* node = CurrentNode();
        const int mi = node ? display.FindModeIndex(node->modeId) : -1;
        if (mi >= 0) {
            modeIndex = mi;
            // The hot spots have to follow the panel to its new place.
            if (!display.modes[size_t(mi)].slots.empty() && display.modes[size_t(mi)].layout >= 1) Layout();
        }
    }
    return 0;
}

int aVisualObjectSeduction::OnMouseLeftUp(aEvent* e) {
    if (!shown || !running || !e) return 0;
    dragging = 0;
    const int mx = e->p1, my = e->p2;
    aSeductionNode* node = CurrentNode();
    // Begins at 1 because area 0 is the panel itself. The event carries the area's index in place
    // of a target and 666 in place of an action.
    for (size_t i = 1; i < areaSpots.size(); ++i) {
        if (!Hits(areaSpots, i, mx, my)) continue;
        Trigger(ASEDUCTIONEVENT_USER, node ? node->nodeId : 0, int(i), 666);
        return 1;
    }
    for (size_t i = 1; i < rowSpots.size(); ++i) {
        if (!Hits(rowSpots, i, mx, my)) continue;
        // The row under the pointer is the one taken: the hover of the frames before highlights
        // it, but a pointer that reached the row in the frame of the click (a tap, a quick
        // flick) has had no hover yet, and the highlight would still stand on another row.
        highlight = int(i) - 1;
        KeyPress();
        return 1;
    }
    return Hits(rowSpots, 0, mx, my) ? 1 : 0;
}

int aVisualObjectSeduction::OnMouseMove(aEvent* e) {
    if (!shown || !running || !e) return 0;
    const int mx = e->p1, my = e->p2;
    // The cursor is set from the general case to the special one, so the last match wins: plain,
    // then panel, then an area or row.
    SetCursor(kCursorNormal);
    if (Hits(areaSpots, 0, mx, my)) SetCursor(kCursorPanel);
    for (size_t i = 1; i < areaSpots.size(); ++i)
        if (Hits(areaSpots, i, mx, my)) SetCursor(kCursorActive);
    bool any = false;
    for (size_t i = 1; i < rowSpots.size(); ++i) {
        if (!Hits(rowSpots, i, mx, my)) continue;
        SetCursor(kCursorActive);
        highlight = int(i) - 1;
        any = true;
    }
    if (any) return 1;
    return Hits(rowSpots, 0, mx, my) ? 1 : 0;
}

int aVisualObjectSeduction::OnMouseRightUp(aEvent*) {
    if (!shown || !running) return 0;
    if (noCancel == 0) {
        // Turns input off and reports 27, the value Escape reports too, but leaves the panel
        // shown, whereas Escape closes it.
        running = 0;
        aSeductionNode* node = CurrentNode();
        Trigger(ASEDUCTIONEVENT_USER, node ? node->nodeId : 0, sequenceId, 27);
    }
    return 0;
}

int aVisualObjectSeduction::OnKeyPress(aEvent* e) {
    if (!e) return 0;
    const int key = e->p3;
    const bool pressed = e->p5 == 2;
    // A timed display never has running set, so its Escape has to be handled before the test
    // below.
    if (showOnly && key == 27) {
        Kill();
        return 1;
    }
    if (!shown || !running) return 0;
    aKeyboardMapper* mapper = gApplication ? gApplication->GetActionHandler() : nullptr;
    // The pointer goes to the panel origin, but not from under a held left button: the jump would
    // drag the panel with it (an arrow let go just after a press on the panel), off the screen.
    const bool leftHeld = mapper && mapper->leftButton > 0;
    if (!leftHeld)
        if (aGame* g = aCurrentGame()) g->CurSetPos(display.panelX, display.panelY);
    // The mapped action key takes the choice as Enter does. It is tested ahead of the press
    // filter, so it does not depend on p5.
    if (gEventHandler && gEventHandler->actionLatch && mapper && mapper->IsActionOn(kActionKey)) {
        KeyPress();
        return 1;
    }
    if (!pressed) return 0;
    switch (key) {
        case 13:
            KeyPress();
            return 1;
        case 27:
            // A node that forbids cancelling ignores Escape just as it ignores the right button.
            if (noCancel != 0) return 0;
            {
                aSeductionNode* node = CurrentNode();
                const int nodeId = node ? node->nodeId : 0;
                Kill();
                Trigger(ASEDUCTIONEVENT_USER, nodeId, sequenceId, 27);
            }
            return 1;
        case 38:
            HighlightUp();
            return 0;
        case 40:
            HighlightDown();
            return 0;
        case 37:
        case 39:
            // Left and right change menus only in menu sequences; elsewhere the keys do nothing.
            if (IsMenu(sequenceId) && menus) menus->Switch(*this, key == 37 ? -1 : 1);
            return 0;
        default:
            return 0;
    }
}

// ---- drawing ----

void aVisualObjectSeduction::DrawAt(aVisualObject* v, int px, int py, CeKGLDevice* context) {
    if (!v) return;
    // Positions in the display data are relative to the panel. The visual's own are written anew
    // at each draw, so moving the panel needs no pass over the visuals.
    v->x = px + display.panelX, v->y = py + display.panelY;
    // An image visual that is not shown neither loads nor draws.
    v->shown = 1;
    v->Render(context);
}

void aVisualObjectSeduction::DrawPanel(CeKGLDevice* context) {
    if (aCursorHandler* ch = gApplication ? gApplication->GetCursorHandler() : nullptr) ch->shown = 1;
    aSeductionNode* node = CurrentNode();
    aSeductionMode* m = CurrentMode();
    if (!node || !m) return;
    ModeVisuals& mv = modeVisuals[size_t(modeIndex)];
    if (node->modeId > 9 && backgroundVisual) DrawAt(backgroundVisual.get(), display.background.x, display.background.y, context);
    if (mv.image) DrawAt(mv.image.get(), m->image.x, m->image.y, context);
    const int count = int(std::min(node->choices.size(), m->slots.size()));
    const int hl = HighlightedChoice();
    // When no row is highlighted, this stands for a target no row is expected to have. Otherwise
    // rows with the same target as the highlighted one light up along with it.
    const int hlTarget = hl >= 0 && hl < count ? node->choices[size_t(hl)].target : 0x7fffffff;
    const uint32_t now = GetTickCount();
    for (int r = 0; r < visibleRows && r < totalRows && r < kRowTableSize; ++r) {
        const int c = rowTable[size_t(r)];
        // The table may come from an earlier layout, so each entry is checked against the choices
        // and the slots before it is used as an index.
        if (c >= int(node->choices.size())) {
            aErr::Log2(0, "Seduction::RisiImg -> not enough choices", r, c);
            return;
        }
        if (c >= int(m->slots.size())) {
            aErr::Log2(0, "Seduction::RisiImg -> not enough places", r, c);
            return;
        }
        aSeductionSlot& s = m->slots[size_t(c)];
        SlotVisuals& sv = mv.slots[size_t(c)];
        const aSeductionChoice& x = node->choices[size_t(c)];
        auto image = [&](int k) {
            if (sv.images[k]) DrawAt(sv.images[k].get(), s.images[k].x, s.images[k].y, context);
        };
        // The order is back to front: image 0, image 2 for an inactive choice in layout 0, image
        // 1, then the text. The highlight images come on top, which is why the text is drawn a
        // second time over them.
        image(0);
        if (!x.active && m->layout == 0) image(2);
        image(1);
        if (x.hasText && !sv.texts.empty() && !s.texts.empty())
            DrawAt(sv.texts[0].get(), s.texts[0].x, s.texts[0].y, context);
        if (r == highlight || x.target == hlTarget) {
            // A timed display blinks: the highlight is left out for 100 ms of every 500. At tick
            // 12500, 125 % 5 is 0 and it is hidden; at 12600 it is back.
            const bool visible = !(showOnly && (now / 100) % 5 == 0);
            if (x.active && visible) {
                image(3);
                image(4);
                if (x.hasText && !sv.texts.empty() && !s.texts.empty()) {
                    sv.texts[0]->SetColor(161, 139, 96);
                    DrawAt(sv.texts[0].get(), s.texts[0].x, s.texts[0].y, context);
                    // The same text visual draws the plain pass too, so its colour must go back
                    // before the next frame.
                    sv.texts[0]->SetColor(37, 33, 19);
                }
            }
            image(5);
            if (sequenceId == 1300) {
                if (s.inventoryMark == 1 && firstMarkerVisual)
                    DrawAt(firstMarkerVisual.get(), display.firstMarker.x, display.firstMarker.y, context);
                if (s.inventoryMark == 2 && secondMarkerVisual)
                    DrawAt(secondMarkerVisual.get(), display.secondMarker.x, display.secondMarker.y, context);
            }
        }
    }
}

int aVisualObjectSeduction::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 0;
    if (!allocated) Alloc();
    if (!display.modes.empty()) DrawPanel(context);
    // Closes a timed display once its time is up, after this frame has been drawn.
    if (showOnly && GetTickCount() - showOnlyStart > kShowOnlyTime) Kill();
    return 1;
}

// ---- saved state ----

bool aVisualObjectSeduction::LoadSave(aFileIo* file, int mode, int tick) {
    // After the base part the record holds five head words, the number of sequences, the current
    // node of each and the active flag of each choice. Two sequences with five choices in all make
    // 5 + 1 + 2 + 5 = 13 words. Reading and writing must keep this order.
    if (!file) {
        aErr::Log(0, "aVisualObjectSeduction::LoadSave -> fp == NULL");
        return false;
    }
    // A base part that cannot be read or written leaves the rest out of step: the record fails.
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log1(0, "aVisualObjectSeduction::LoadSave -> Base FAILED -> ", GetNameText());
        return false;
    }
    size_t choices = 0;
    for (const auto& s : sequences)
        for (const auto& n : s.nodes) choices += n.choices.size();
    if (mode != 1) {
        // The first word carries the number of choices, so that a load can tell a record written
        // for other sequence files; 0 (no check) is accepted on reading.
        int32_t head[5] = {int32_t(choices), restartId, display.panelX, display.panelY, savedControl};
        if (!aWriteWords(file, head, 5)) {
            aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Writing error");
            return false;
        }
        int32_t count = int32_t(sequences.size());
        if (!aWriteWords(file, &count, 1)) {
            aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Writing error (sn)");
            return false;
        }
        std::vector<int32_t> words;
        for (const auto& s : sequences) words.push_back(s.currentNode);
        if (!aWriteWords(file, words.data(), int(words.size()))) {
            aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Writing error (pr)");
            return false;
        }
        words.clear();
        for (const auto& s : sequences)
            for (const auto& n : s.nodes)
                for (const auto& c : n.choices) words.push_back(c.active);
        if (!aWriteWords(file, words.data(), int(words.size()))) {
            aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Writing error (enb)");
            return false;
        }
        return true;
    }
    // Everything is read and checked before anything changes, so a damaged record leaves the
    // sequences as they were.
    int32_t head[5];
    if (!aReadWords(file, head, 5)) {
        aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Reading error - Unpossible OPERATION");
        return false;
    }
    int32_t count = 0;
    if (!aReadWords(file, &count, 1)) {
        aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Reading error (snL)");
        return false;
    }
    // The counts are compared before the lists are read, because the lists' lengths come from the
    // loaded sequences and not from the record.
    if (count != int32_t(sequences.size())) {
        aErr::Log2(0, "aVisualObjectSeduction::LoadSave -> reading error (snL!= sn) -> ", count, int(sequences.size()));
        return false;
    }
    if (head[0] != 0 && head[0] != int32_t(choices)) {
        aErr::Log2(0, "aVisualObjectSeduction::LoadSave -> reading error (choices) -> ", head[0], int(choices));
        return false;
    }
    std::vector<int32_t> nodes(sequences.size()), active(choices);
    if (!aReadWords(file, nodes.data(), int(nodes.size()))) {
        aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Reading error (pr)");
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // With three nodes, -1 to 2 are accepted, -1 meaning ended. A sequence without nodes may
        // still hold 0, hence the minimum of 1.
        if (nodes[i] < -1 || nodes[i] >= int32_t(std::max<size_t>(sequences[i].nodes.size(), 1))) {
            aErr::Log2(0, "aVisualObjectSeduction::LoadSave -> current node out of range -> ", sequences[i].id,
                       nodes[i]);
            return false;
        }
    }
    if (!aReadWords(file, active.data(), int(active.size()))) {
        aErr::Log(0, "aVisualObjectSeduction::LoadSave -> Reading error (enb)");
        return false;
    }
    restartId = head[1];
    // A panel kept entirely off the screen could never be seen or dragged back.
    display.panelX = std::clamp(head[2], kPanelReach - kPanelWidth, kScreenWidth - kPanelReach);
    // The limits come to -268 and 768 across, and -468 and 568 down, which leaves at least 32
    // pixels of the panel area on the screen each way.
    display.panelY = std::clamp(head[3], kPanelReach - kPanelHeight, kScreenHeight - kPanelReach);
    // Taken without a range check: RestoreControl treats any positive value as 1 and does nothing
    // for a negative one.
    savedControl = head[4];
    // Runs through the flags in the order the writer used: sequence, node, choice. The list has
    // exactly one entry per choice, so the index cannot pass its end.
    size_t a = 0;
    for (size_t i = 0; i < sequences.size(); ++i) {
        sequences[i].currentNode = nodes[i];
        for (auto& n : sequences[i].nodes)
            for (auto& c : n.choices) c.active = active[a++];
    }
    return true;
}
