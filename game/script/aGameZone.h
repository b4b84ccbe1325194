// The game definition's spaces and chapters as far as they exist: every callback is handled
// silently (0, not handled), so that the global space's fall-back runs and nothing is reported.
#pragma once

#include "game/engine/application/aZone.h"

// Gives every callback listed here a do-nothing body, so a derived space overrides just the events
// it reacts to. Each method is marked override: if a signature changes in aZone, the compiler
// reports it here instead of leaving a separate method that is never called through the base.
class aGameZone : public aZone {
public:
    // Set-up answers 1, unlike the event callbacks, whose 0 means not handled.
    int GameInit() override { return 1; }
    int GameSetSpace(int) override { return 0; }
    int AddLocations() override { return 0; }
    int GameMouseLeftUp(void*, void*, void*, aEvent) override { return 0; }
    int GameMouseLeftDown(void*, void*, void*, aEvent) override { return 0; }
    int GameMouseLeftMove(void*, void*, void*, aEvent) override { return 0; }
    int GameMouseRightUp(void*, void*, void*, aEvent) override { return 0; }
    int GameMouseRightDown(void*, void*, void*, aEvent) override { return 0; }
    int GameMouseLeftDrag(void*, void*, int, void*, aEvent) override { return 0; }
    int GameMouseRightDrag(void*, void*, int, void*, aEvent) override { return 0; }
    int GameKeyPress(void*, void*, void*, aEvent) override { return 0; }
    int GameCollider(aEvent) override { return 0; }
    int GameLocationeEnter(aEvent) override { return 0; }
    int GameLocationeExit(aEvent) override { return 0; }
    int GameActionButton(aEvent) override { return 0; }
    int GameSoundEnd(aEvent) override { return 0; }
    int GameTimer(aEvent) override { return 0; }
    int Game2DAnimation(aEvent) override { return 0; }
    int GameActor(aEvent) override { return 0; }
    int GameSeduction(aEvent) override { return 0; }
    int GameRta(aEvent) override { return 0; }
    int GameActorUser(aEvent) override { return 0; }
    int GameFrameProcess(aEvent) override { return 0; }
    int GameBag(aEvent) override { return 0; }
    int GameWidget(aEvent) override { return 0; }
};

// The chapter counterpart of aGameZone: events go unhandled with 0 until a derived chapter
// overrides them.
class aGameEpizode : public aEpizode {
public:
    int GameSetEpizode(aEvent) override { return 0; }
    int GameUserCall(aEvent) override { return 0; }
    // Answers 1 like aGameZone::GameInit, so a chapter with nothing to set up still reports
    // success.
    int GameEpizodeInit() override { return 1; }
};
