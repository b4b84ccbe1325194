// The short story steps the motel's click rules and its back strip are written in, and the
// walker that runs a list of them.
#pragma once

#include <initializer_list>

#include "game/script/03/aGameZoneRules_03.h"

namespace space03 {

enum class aOp {
    kSound,      // sound a
    kSound2,     // one of the sounds a and a + 1
    kShow,       // object a, every presentation
    kShowOne,    // presentation b of object a
    kHide,
    kHideOne,
    kOn,         // every hot spot of object a
    kOff,
    kSpotOn,     // hot spot b of object a
    kSpotOff,
    kSpotsOn,    // hot spots b to c of object a
    kGo,         // page a
    kView,       // view a (the two-argument form)
    kFadedGo,    // page a between a fade to black and back
    kLeave,      // overlay a taken off its page
    kReturn,     // back to the view the run of pages was opened from
    kReturnCams, // the same, then automatic cameras on again when they were on before
    kTopics,     // topic choices b, c, d (0: none); with a flag a, only while it is 0 (it is set)
    kByte,       // story byte a := b
    kIf,         // story byte a == b, else the next c steps are skipped (c 0: all the rest)
    kBag,        // object a into the bag
    kClip,       // the film clip `text`
    kMovie,      // the movie `text` full screen, without the film-start sound
    kTimerJump,  // the back strip off, story byte 30006 := a, timer 308 in a second
    kTimer,      // timer a started with b ms
    kIconHide,   // the action icon hidden
    kColliderOn, // area a
    kColliderOff,
    kFocusOn,    // the player takes the keys again
    kChoices,    // choice sequence a started
    kStory,      // chapter 1's user call with code a
    kPlay,       // the player plays sequence a
    kDetach,     // the 3D object a taken off the actor it was attached to
    kIdleAgain,  // the player's default idle move back, and animation a played once
    kSlotTidy,   // the colour-slot page put in order for the next visit
    kCardReset,  // the card stand set back unless the cards are all in place
};

struct aStep {
    aOp op;
    int a = 0, b = 0, c = 0, d = 0;
    const char* text = nullptr;
};
using aSteps = std::initializer_list<aStep>;

void RunSteps(aStoryApi& s, aSteps steps);

}  // namespace space03
