/*
 * Boots the space on the recording world, defines story variables 1 to 49 at zero and puts a
 * recorder in the global fade hook. Teardown restores the saved hook before the base fixture goes
 * down. Reset comes last in the setup, so a test's log starts without the setup's own calls.
 */
#include "space01_events_fixture.h"

#include <cstdio>

std::vector<std::string> Space01EventRules::fades;

void Space01EventRules::SetUp() {
    Space01Rules::SetUp();
    aStoryApi story;
    for (int v = 1; v <= 32; ++v) story.VarDefByte(v, 0);
    for (int v = 33; v <= 36; ++v) story.VarDefDwrd(v, 0);
    story.VarDefByte(37, 0);
    for (int v = 38; v <= 40; ++v) story.VarDefDwrd(v, 0);
    for (int v = 41; v <= 49; ++v) story.VarDefByte(v, 0);
    ActionIconHide();
    space01::selection = 0;
    space01::shaderStep = 0;
    space01::answerStep = 0;
    // The recording lambda captures nothing and can reach only a static list, which would
    // otherwise carry fades over from the previous test.
    fades.clear();
    savedFade_ = gGameFade;
    gGameFade = [](bool out, float seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%s %g", out ? "out" : "in", seconds);
        fades.push_back(text);
    };
    Reset();
}

void Space01EventRules::TearDown() {
    gGameFade = savedFade_;
    Space01Rules::TearDown();
}

std::vector<std::string> Space01EventRules::Actions() const {
    static const char* const kQueries[] = {"VarGet", "SedGetAct", "ActorIsInCol", "ActorGetOri", "SouIsPla",
                                           "SouKinIsPla", "LocIsAct", "GetLocAct", "BagIsIn(", "GetRandom",
                                           "GetVisObjPtr", "TimIsAct"};
    std::vector<std::string> out;
    for (const std::string& call : world.log) {
        bool query = false;
        // Matches by prefix, so "VarGet" drops every call whose name begins that way.
        for (const char* q : kQueries) query = query || call.rfind(q, 0) == 0;
        if (!query) out.push_back(call);
    }
    return out;
}
