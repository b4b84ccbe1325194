// The back strip along the bottom of every page of the motel: it stops the voice lines, closes
// what the player left open on the page, and goes back to the parent page or to the view the
// run of pages was opened from.
#include <initializer_list>

#include "game/script/03/zone03Steps.h"

namespace space03 {
namespace {

using enum aOp;

// One row serves each page number in its list, so pages that close alike share their steps, as
// 39637 and 39638 do. The list does not own its numbers: they live as long as the table because
// the row is initialised in place with braces. A row filled in later from a temporary list would
// be left pointing at dead numbers.
struct aStripRow {
    std::initializer_list<int> pages;
    aSteps steps;
};
// The last number of a kIf here equals the count of closing steps after it: in row 39606 the 4
// spans kSound, kByte, kOff and kOn, and kReturn follows for both cases. Adding or dropping a step
// in such a group means changing that number. The flags tested are those the click rules set to 1
// on opening, so each group also writes 0; otherwise the next click on the strip would close the
// thing again, sound included. Row 39627 zeroes the leaflet's counter: left at 3, the next click
// would show picture 3 instead of picture 0.
const aStripRow kRows[] = {
    {{39602}, {{kHide, 35034}, {kSound2, 255}, {kReturn}}},
    {{39604}, {}},
    // The open lid closed as its own rule does: the earplug inside out of reach, the flush back.
    {{39606},
     {{kHide, 35048}, {kHide, 35052}, {kOff, 35049}, {kOn, 35048}, {kIf, 30081, 1, 4}, {kSound, 260}, {kByte, 30081, 0},
      {kOff, 35052}, {kOn, 35047}, {kReturn}}},
    {{39609},
     {{kIf, 30080, 1, 5}, {kSound, 262}, {kByte, 30080, 0}, {kHide, 35051}, {kOff, 35051}, {kSpotOn, 35051, 0},
      {kSound2, 266}, {kGo, 39607}}},
    {{39610},
     {{kIf, 30074, 0, 3}, {kHide, 35174}, {kOff, 35174}, {kSpotOn, 35174, 0}, {kIf, 30074, 1, 3}, {kHide, 35174},
      {kOff, 35174}, {kShowOne, 35174, 2}, {kIf, 30101, 1, 2}, {kSound, 249}, {kByte, 30101, 0}, {kReturn}}},
    {{39611},
     {{kIf, 30086, 1, 5}, {kSound2, 251}, {kByte, 30086, 0}, {kHide, 35074}, {kOff, 35074}, {kSpotOn, 35074, 0}, {kReturnCams}}},
    {{39617},
     {{kIf, 30096, 1, 7}, {kSound, 257}, {kByte, 30096, 0}, {kHide, 35137}, {kSpotOff, 35137, 1}, {kOff, 35138},
      {kOff, 35139}, {kSpotOn, 35137, 0}, {kReturnCams}}},
    {{39618},
     {{kIf, 30095, 1, 5}, {kSound, 257}, {kByte, 30095, 0}, {kHideOne, 35135, 1}, {kOff, 35135}, {kSpotOn, 35135, 3},
      {kIf, 30097, 1, 5}, {kSound2, 251}, {kByte, 30097, 0}, {kHide, 35144}, {kOff, 35144}, {kSpotOn, 35144, 0},
      {kReturnCams}}},
    {{39620},
     {{kIf, 30082, 1, 6}, {kSound, 245}, {kByte, 30082, 0}, {kHide, 35055}, {kOff, 35055}, {kOff, 35056},
      {kSpotOn, 35055, 0}, {kPlay, 3553}, {kReturn}}},
    {{39621},
     {{kIf, 30083, 1, 5}, {kSound, 261}, {kByte, 30083, 0}, {kHide, 35067}, {kOff, 35067}, {kSpotOn, 35067, 0}, {kReturnCams}}},
    {{39623},
     {{kIf, 30084, 1, 5}, {kHide, 35064}, {kOff, 35064}, {kSpotOn, 35064, 0}, {kSound2, 255}, {kByte, 30084, 0},
      {kIf, 30085, 1, 5}, {kHide, 35065}, {kOff, 35065}, {kSpotOn, 35065, 0}, {kSound2, 251}, {kByte, 30085, 0},
      {kView, 30027}}},
    {{39625}, {{kGo, 39623}}},
    {{39626}, {{kHide, 35001}, {kDetach, 35001}, {kReturnCams}}},
    {{39627}, {{kHide, 35060}, {kByte, 30029, 0}, {kReturnCams}}},
    {{39628, 39629, 39656, 39631}, {{kSound2, 255}, {kReturnCams}}},
    {{39632},
     {{kIf, 30087, 1, 6}, {kSound, 254}, {kByte, 30087, 0}, {kHide, 35076}, {kOff, 35076}, {kOff, 35077},
      {kSpotOn, 35076, 3}, {kReturnCams}}},
    {{39633},
     {{kIf, 30088, 1, 5}, {kSound2, 251}, {kByte, 30088, 0}, {kHide, 35081}, {kOff, 35081}, {kSpotOn, 35081, 0}, {kReturnCams}}},
    {{39634}, {{kGo, 39633}}},
    // The open hatbox closed: what lies inside can no longer be zoomed into.
    {{39637, 39638},
     {{kIf, 30093, 1, 6}, {kSound, 258}, {kByte, 30093, 0}, {kSpotsOn, 35119, 0, 1}, {kSpotOff, 35119, 2},
      {kOff, 35120}, {kHide, 35119}, {kSound2, 255}, {kReturnCams}}},
    {{39641},
     {{kIf, 30094, 1, 5}, {kSound2, 251}, {kByte, 30094, 0}, {kHide, 35132}, {kOff, 35132}, {kSpotOn, 35132, 0}, {kReturnCams}}},
    {{39643}, {{kByte, 30007, 0}, {kHide, 35130}, {kReturnCams}}},
    {{39645}, {{kGo, 39643}}},
    {{39646},
     {{kIf, 30048, 1, 6}, {kSound, 257}, {kByte, 30048, 0}, {kHide, 35105}, {kSpotOff, 35105, 1}, {kOff, 35107},
      {kSpotOn, 35105, 0}, {kIf, 30049, 1, 7}, {kSound, 257}, {kByte, 30049, 0}, {kHide, 35106}, {kSpotOff, 35106, 1},
      {kOff, 35111}, {kOff, 35112}, {kSpotOn, 35106, 0}, {kGo, 39647}}},
    {{39647},
     {{kIf, 30091, 1, 5}, {kSound2, 251}, {kByte, 30091, 0}, {kHide, 35115}, {kOff, 35115}, {kSpotOn, 35115, 0}, {kReturnCams}}},
    {{39651}, {{kFocusOn}, {kReturnCams}}},
    {{39652}, {{kGo, 39651}}},
    {{39657},
     {{kIf, 30041, 1, 6}, {kSound, 257}, {kByte, 30041, 0}, {kHide, 35086}, {kSpotOff, 35086, 1}, {kSpotOn, 35086, 0},
      {kOff, 35092}, {kIf, 30040, 1, 6}, {kSound, 257}, {kByte, 30040, 0}, {kHide, 35085}, {kSpotOff, 35085, 1},
      {kSpotOn, 35085, 0}, {kOff, 35093}, {kIf, 30089, 1, 5}, {kSound2, 251}, {kByte, 30089, 0}, {kHide, 35104},
      {kOff, 35104}, {kSpotOn, 35104, 0}, {kReturnCams}}},
    {{39658, 39660, 39661, 39663}, {{kGo, 39657}}},
    {{39659},
     {{kIf, 30090, 1, 6}, {kByte, 30090, 0}, {kSound, 279}, {kOff, 35017}, {kOff, 35094}, {kSpotOn, 35094, 0},
      {kHide, 35094}, {kGo, 39657}}},
    {{39665}, {{kSlotTidy}, {kReturnCams}}},
    {{39671},
     {{kIf, 30100, 1, 5}, {kSound2, 251}, {kByte, 30100, 0}, {kHide, 35170}, {kOff, 35170}, {kSpotOn, 35170, 0}, {kReturnCams}}},
    {{39673}, {{kCardReset}, {kReturn}, {kGo, 39671}}},
    {{39674}, {{kIdleAgain, 0x31000058}, {kReturnCams}}},
    {{39720}, {{kLeave, 39720}, {kSound, 289}, {kReturnCams}}},
    {{39721}, {{kSound2, 234}, {kLeave, 39721}, {kGo, 39602}}},
    {{39750}, {{kSound, 254}, {kLeave, 39750}, {kGo, 39622}}},
    {{39751}, {{kSound2, 234}, {kLeave, 39751}, {kGo, 39623}}},
    {{39761}, {{kSound2, 234}, {kLeave, 39761}, {kGo, 39611}}},
    {{39762}, {{kSound2, 234}, {kLeave, 39762}, {kGo, 39611}}},
    {{39763}, {{kSound2, 234}, {kLeave, 39763}, {kGo, 39611}}},
    {{39764}, {{kSound, 254}, {kLeave, 39764}, {kGo, 39614}}},
    {{39780}, {{kLeave, 39780}, {kSound, 254}, {kReturnCams}}},
    {{39781}, {{kSound, 236}, {kSound2, 255}, {kLeave, 39781}, {kGo, 39656}, {kTopics, 0, 1401403, 1400706}}},
    {{39782}, {{kSound, 278}, {kLeave, 39782}, {kSpotOn, 35098, 0}, {kGo, 39657}}},
    {{39783}, {{kSound2, 234}, {kLeave, 39783}, {kGo, 39659}}},
    {{39788}, {{kSound, 275}, {kLeave, 39788}, {kGo, 39662}}},
    {{39789}, {{kSound, 275}, {kLeave, 39789}, {kGo, 39662}}},
    {{39790}, {{kSound, 254}, {kLeave, 39790}, {kReturnCams}}},
    {{39791}, {{kSound2, 234}, {kLeave, 39791}, {kGo, 39649}}},
    {{39792}, {{kSound, 275}, {kTopics, 30044, 1401103}, {kLeave, 39792}, {kGo, 39650}}},
    {{39800}, {{kSound, 254}, {kLeave, 39800}, {kReturnCams}}},
    {{39801}, {{kSound, 254}, {kLeave, 39801}, {kGo, 39643}}},
    {{39802}, {{kSound2, 234}, {kLeave, 39802}, {kGo, 39642}}},
    {{39803}, {{kSound, 275}, {kLeave, 39803}, {kGo, 39643}}},
    {{39805}, {{kSound2, 234}, {kLeave, 39805}, {kGo, 39638}}},
    {{39806}, {{kSound2, 234}, {kLeave, 39806}, {kGo, 39643}}},
    {{39810}, {{kSound, 254}, {kLeave, 39810}, {kGo, 39617}}},
    {{39811}, {{kSound2, 234}, {kLeave, 39811}, {kGo, 39617}}},
    {{39812}, {{kSound2, 234}, {kLeave, 39812}, {kGo, 39617}}},
    {{39813}, {{kSound2, 234}, {kLeave, 39813}, {kGo, 39618}}},
    {{39820}, {{kSound, 254}, {kLeave, 39820}, {kReturnCams}}},
    {{39821}, {{kSound, 254}, {kLeave, 39821}, {kGo, 39668}}},
    {{39822}, {{kSound, 254}, {kLeave, 39822}, {kGo, 39668}}},
};

constexpr int kVoiceLines = 5;

}  // namespace

// ClickRules calls this with the hit's location when the object hit is kBackStrip, and returns
// straight after, so no puzzle, toggle or table rule sees that click. GameMouseLeftUp has already
// run ReturnHeldPiece by then. The closing steps in the rows repeat what Toggle does on closing:
// row 39611 and the toggle of 35074 both clear 30086, hide the object and put hot spot 0 back on.
// A change to one has to be carried over to the other.
void BackStrip(aStoryApi& s, int page) {
    // This stands before the search so that it runs for every page, including 39604, whose row has
    // no steps, and pages without a row.
    s.SouStoKin(kVoiceLines, 1024);
    for (const aStripRow& r : kRows)
        for (int p : r.pages)
            if (p == page) {
                // The return leaves both loops, so the first row naming the page wins and the
                // fallback below is skipped. A row therefore has to carry its own way back. An
                // empty row is not the same as no row: on 39604 the click matches, runs nothing
                // and stays on the page.
                RunSteps(s, r.steps);
                return;
            }
    // Pages with nothing of their own to close need no row. For example, the strip on 39750 goes
    // to 39622, which has no row, so a second click there ends here and leaves the run of pages. A
    // new page that should go to a parent page instead needs a row with kGo.
    RunSteps(s, {{kReturnCams}});
}

}  // namespace space03
