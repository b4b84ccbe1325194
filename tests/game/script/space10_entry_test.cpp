// Space 10 becoming the active space, and its location entry rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/aLightTuning.h"
#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Adds nothing to the shared fixture; it gives the entry tests a suite of their own.
class Space10Entry : public Space10Rules {};

// The camera calls exactly as the log writes them, quotes and single backslashes included, since
// the tests compare whole strings.
const char kS00[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s00.A3D\",0)";
const char kMain[] = "SetAutoCameras(\".\\data\\cameras\\10_camera.A3D\",0)";
const char kS01[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s01.A3D\",0)";
const char kGraves[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s01GRAVES.A3D\",0)";
const char kS03[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s03.A3D\",0)";

TEST_F(Space10Entry, TheArgumentZeroOnlyMovesTheCharactersIntoTheCollisionSpace) {
    mark = world.log.size();
    EXPECT_EQ(driver.Space()->GameSetSpace(0), 1);
    // The whole list is compared, so the order of the four actors counts and no further call may
    // be logged.
    EXPECT_EQ(Made(), (Calls{"ActorSetColFlag(5001,2)", "ActorSetColFlag(5028,2)", "ActorSetColFlag(5031,2)",
                             "ActorSetColFlag(5029,2)"}));
}

TEST_F(Space10Entry, AnotherArgumentResetsThePanelAndPlacesThePlayer) {
    // Set to a value of its own before the reset, so that finding 0.25 in the panel record below
    // proves the reset carries this field over instead of overwriting it.
    dMag.Attenuation[1] = 0.25f;
    mark = world.log.size();
    EXPECT_EQ(driver.Space()->GameSetSpace(3), 0);
    // Index 4 is the fifth call, so exactly four calls come before the cache is cleared.
    EXPECT_EQ(Made().at(4), "ClearLocationCache()");
    EXPECT_EQ(dMag.targetObject, 105018);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCBlue], 0.2f);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCLevel], 0.3f);
    EXPECT_FLOAT_EQ(dMag.ColorAmbient[DCGreen], 0.4f);
    EXPECT_FLOAT_EQ(dMag.Range, 10.0f);
    EXPECT_FLOAT_EQ(dMag.further[2], 126.0f);
    // The record is filled from dMag: the diffuse colour goes to colour1 with its level in the
    // fourth slot, and the ambient colour to colour2.
    const aVisObjFXRecord& r = space10::PanelRecord();
    EXPECT_FLOAT_EQ(r.colour1[3], 0.3f);
    EXPECT_FLOAT_EQ(r.colour2[2], 0.4f);
    EXPECT_FLOAT_EQ(r.attenuation[1], 0.25f);
    EXPECT_FLOAT_EQ(r.range, 10.0f);
    const auto& lines = world.objects.at(105014).presentations;
    EXPECT_EQ(lines[0].visuals[0], "AddTxt:> cdr: 0.200000, cdg: 0.200000, cdb: 0.200000");
    // This line reads 0 although the diffuse level is 0.3, because it shows a separate value that
    // the reset clears.
    EXPECT_EQ(lines[1].visuals[0], "AddTxt:> cd: 0.000000");
    EXPECT_EQ(lines[5].visuals[0], "AddTxt:> range: 126.000000");
    EXPECT_EQ(lines[6].visuals[0], "AddTxt:> x: 1186.000000, y: 321.000000, z: 106.000000");
    EXPECT_EQ(lines[7].visuals[0], "AddTxt:> Object: 105018, pres: 0");
    const Calls made = Made();
    // Only the tail is compared. The player is placed after the new location is activated, and the
    // automatic cameras are switched off both before and after the main camera file is set.
    EXPECT_EQ(Calls(made.end() - 8, made.end()),
              (Calls{"ObjSetAccOff(105017)", "SetAutoCamerasOff()", "LocSetDeAct(9604)", kMain, "SetAutoCamerasOff()",
                     "LocSetAct(100105,0)", "ObjPreSetPos(5001,0,1075,150,262)", "ObjPreSetOri(5001,0,0)"}));
    EXPECT_EQ(Active(), 100105);
}

TEST_F(Space10Entry, EachAreaGetsItsLightsAndCameras) {
    struct Case {
        int location;
        int puzzle;  // byte 100078
        Calls acts;
    };
    // The lists are compared in order, and the order differs by area: 100003 shows its lights
    // before setting the camera, 100007 after. The first six also store their own number in
    // 100206. An empty list means that entering makes none of these calls.
    const Case cases[] = {
        {100003, 0, {"VarSetDwrd(100206,100003)", "ObjPreSho(105018,1,3)", kS00}},
        {100005, 0, {"VarSetDwrd(100206,100005)", "ObjPreSho(105018,1,3)", kS00}},
        {100004, 0, {"VarSetDwrd(100206,100004)", "ObjPreSho(105018,1,3)"}},
        {100007, 0, {"VarSetDwrd(100206,100007)", kS00, "ObjPreSho(105018,1,3)"}},
        {100008, 0, {"VarSetDwrd(100206,100008)", "ObjPreSho(105026,0)", kS00}},
        {100101, 0, {"VarSetDwrd(100206,100101)", "ObjPreSho(105018,22,24)", kS01}},
        {100103, 1, {kGraves}},
        {100104, 0, {kS01}},
        {100207, 0, {"ObjPreSho(105018,25)", "ObjPreSho(105018,4,15)", kMain}},
        {100701, 0, {"ObjPreSho(105018,25)", "ObjPreSho(105018,4,15)", kMain}},
        {100204, 0, {kMain, "ObjPreSho(105018,4,15)"}},
        {100202, 0, {kMain, "ObjPreSho(105018,4,15)"}},
        {100302, 0, {kS03, "ObjPreSho(105018,18,21)"}},
        {100402, 0, {"ObjPreSho(105018,16,17)"}},
        {109610, 0, {"ObjPreSho(105018,16,17)"}},
        {100504, 1, {kGraves, kMain, "ObjPreSho(105018,22,24)"}},
        {100501, 0, {kMain, "ObjPreSho(105018,22,24)"}},
        {109611, 0, {}},
        {100303, 0, {}},
    };
    for (const Case& c : cases) {
        // The world is shared by all cases, so the byte is written every time; otherwise the 1 of
        // 100103 would still hold for 100104 and could select the graves camera there.
        Set(100078, c.puzzle);
        Stand(c.location);
        Enter(c.location);
        EXPECT_EQ(Acts(), c.acts) << c.location;
    }
}

TEST_F(Space10Entry, TheGraveyardCallsTheChapterOnceAtProgressTwenty) {
    Set(2, 20);
    Stand(100101);
    Enter(100101);
    EXPECT_EQ(V(2), 21);
    EXPECT_TRUE(Called("EpiUseCal(3,71001007)"));
    // The first entry moved progress from 20 to 21, so the condition no longer holds and the
    // chapter call is not repeated.
    Enter(100101);
    EXPECT_FALSE(Called("EpiUseCal(3,71001007)"));
}

TEST_F(Space10Entry, OnlyTheFirstSteepleVisitStartsTheSteepleMusic) {
    Enter(100305);
    EXPECT_EQ(Acts(), (Calls{kS03, "ObjPreSho(105018,18,21)", "VarSetByte(100009,1)", "SouPla(440,2)",
                             "SouSto(418,4096)"}));
    // Byte 100009 is 1 by now, so this entry only raises it to 2: no music is started or stopped
    // and no camera is set.
    Enter(100301);
    EXPECT_EQ(Acts(), (Calls{"VarSetByte(100009,2)"}));
    EXPECT_EQ(V(100009), 2);
}

TEST_F(Space10Entry, AfterTheAmbushTheNaveSendsTheCompanionOnTowardsTheSteeple) {
    Set(100082, 2);
    Enter(100202);
    // The companion is stopped and reset before being placed, and shown only once in position; the
    // sequence starts after that. Seven access entries are then switched off.
    EXPECT_EQ(Acts(), (Calls{kMain, "ObjPreSho(105018,4,15)", "ActorStopAnimation(5031)", "ActorReset(5031)",
                             "ObjPreSetPos(5031,0,1152.2,150.2,65.7)", "ObjPreSetOri(5031,0,-90.8)", "ObjPreSho(5031)",
                             "ActorSeqPlay(5031,10214)", "VarSetByte(100082,3)", "AccSetOff(100217)",
                             "AccSetOff(100202)", "AccSetOff(100203)", "AccSetOff(100209)", "AccSetOff(100236)",
                             "AccSetOff(100901)", "AccSetOff(100902)"}));
    // Byte 100082 went from 2 to 3 on the first entry, which keeps the sequence from playing
    // again.
    Enter(100202);
    EXPECT_FALSE(Called("ActorSeqPlay(5031,10214)"));
}

}  // namespace
