// Story variables: the six separate sets, unknown ids, the vector's fourth component, the
// tear-down by zone and the save section (layout, round trip, refused loads).
#include <gtest/gtest.h>

#include <cstring>

#include "game/engine/application/aGame.h"
#include "game/engine/control/aVar.h"
#include "section_fixture.h"

namespace {

class VarTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        AddZone(21, 0);
        AddZone(3, 0);
        AddZone(4, 0);
    }
    aVar* Vars() { return app->GetVariableHandler(); }
    void InZone(int id) { ASSERT_TRUE(app->GetZoneHandler()->SetZone(id)); }
    std::function<int(aFileIo*, int)> Section() {
        return [this](aFileIo* f, int mode) { return Vars()->LoadSave(f, mode, 0); };
    }
    // One variable of each set, all with id 7.
    void DefineOneOfEach() {
        ASSERT_EQ(Vars()->VarDefByte(7, 200), 1);
        ASSERT_EQ(Vars()->VarDefWord(7, -2), 1);
        ASSERT_EQ(Vars()->VarDefDwrd(7, -70000), 1);
        ASSERT_EQ(Vars()->VarDefFloa(7, 1.5f), 1);
        ASSERT_EQ(Vars()->VarDefStrg(7, "abc"), 1);
        ASSERT_EQ(Vars()->VarDefVec(7, 1, 2, 3), 1);
    }
};

TEST_F(VarTest, EachSetKeepsItsOwnIdsAndRefusesASecondDefinition) {
    InZone(3);
    DefineOneOfEach();
    // The second definition of each set fails and keeps the first value.
    EXPECT_EQ(Vars()->VarDefByte(7, 1), 0);
    EXPECT_EQ(Vars()->VarDefWord(7, 1), 0);
    EXPECT_EQ(Vars()->VarDefDwrd(7, 1), 0);
    EXPECT_EQ(Vars()->VarDefFloa(7, 1), 0);
    EXPECT_EQ(Vars()->VarDefStrg(7, "x"), 0);
    EXPECT_EQ(Vars()->VarDefVec(7, 9, 9, 9), 0);
    EXPECT_EQ(Vars()->VarGetByte(7), 200);
    EXPECT_EQ(Vars()->VarGetWord(7), -2);
    EXPECT_EQ(Vars()->VarGetDwrd(7), -70000);
    EXPECT_EQ(Vars()->VarGetFloa(7), 1.5f);
    EXPECT_STREQ(Vars()->VarGetStrg(7), "abc");
    aVarVec4 v;
    Vars()->VarGetVec(v, 7);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{1, 2, 3, 0}));
    // Setting one set's variable leaves the others of the same id alone.
    EXPECT_EQ(Vars()->VarSetDwrd(7, 5), 1);
    EXPECT_EQ(Vars()->VarGetByte(7), 200);
    EXPECT_EQ(Vars()->VarGetDwrd(7), 5);
}

TEST_F(VarTest, UnknownIdsReadAsZeroAndSettersChangeNothing) {
    InZone(3);
    EXPECT_EQ(Vars()->VarGetByte(8), 0);
    EXPECT_EQ(Vars()->VarGetWord(8), 0);
    EXPECT_EQ(Vars()->VarGetDwrd(8), 0);
    EXPECT_EQ(Vars()->VarGetFloa(8), 0.0f);
    EXPECT_EQ(Vars()->VarGetStrg(8), nullptr);
    aVarVec4 v{9, 9, 9, 9};
    Vars()->VarGetVec(v, 8);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{0, 0, 0, 0}));
    const int refused[] = {Vars()->VarSetByte(8, 1),      Vars()->VarSetWord(8, 1),
                           Vars()->VarSetDwrd(8, 1),      Vars()->VarSetFloa(8, 1),
                           Vars()->VarSetStrg(8, "a"),    Vars()->VarSetVec(8, 1, 1, 1),
                           Vars()->VarSetVec4(8, 1, 1, 1, 1)};
    for (int r : refused) EXPECT_EQ(r, 0);
    EXPECT_EQ(Vars()->bytes.GetTop() + Vars()->texts.GetTop() + Vars()->vectors.GetTop(), 0);
}

TEST_F(VarTest, VectorSetKeepsTheFourthComponentAndTheFourFormReplacesIt) {
    InZone(3);
    ASSERT_EQ(Vars()->VarDefVec(1, 1, 2, 3), 1);
    ASSERT_EQ(Vars()->VarSetVec4(1, 4, 5, 6, 7), 1);
    ASSERT_EQ(Vars()->VarSetVec(1, 8, 9, 10), 1);
    aVarVec4 v;
    Vars()->VarGetVec(v, 1);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{8, 9, 10, 7}));
}

TEST_F(VarTest, TearingDownAZoneDeletesExactlyItsVariablesInEverySet) {
    InZone(3);
    DefineOneOfEach();
    InZone(4);
    ASSERT_EQ(Vars()->VarDefByte(8, 1), 1);
    ASSERT_EQ(Vars()->VarDefStrg(8, "keep"), 1);
    ASSERT_EQ(Vars()->VarDefVec(8, 1, 1, 1), 1);
    InZone(3);
    ASSERT_EQ(Vars()->VarDefByte(9, 2), 1);  // after zone 4's: the survivor keeps its place

    EXPECT_EQ(Vars()->RemoveZoneVars(3), 1);
    EXPECT_EQ(Vars()->bytes.GetTop(), 1);
    EXPECT_EQ(Vars()->bytes.Get(0)->id, 8);
    EXPECT_EQ(Vars()->words.GetTop() + Vars()->doubleWords.GetTop() + Vars()->floats.GetTop(), 0);
    EXPECT_STREQ(Vars()->VarGetStrg(8), "keep");
    EXPECT_EQ(Vars()->VarGetStrg(7), nullptr);
    EXPECT_EQ(Vars()->vectors.GetTop(), 1);
    // The freed ids can be defined again.
    EXPECT_EQ(Vars()->VarDefByte(7, 3), 1);
}

TEST_F(VarTest, SaveLayoutPutsFloatsBeforeTextsAndSavesNoFourthComponent) {
    InZone(3);
    DefineOneOfEach();
    Vars()->VarSetVec4(7, 1, 2, 3, 4);
    Bytes expected;
    PutWords(expected, {1, 7, 200, 3});                    // byte: id, value + 3 zero bytes, zone
    PutWords(expected, {1, 7, 0xFFFE, 3});                 // word: value + 2 zero bytes
    PutWords(expected, {1, 7, uint32_t(-70000), 3});       // double word
    PutWords(expected, {1, 7, FloatBits(1.5f), 3});        // float
    PutWords(expected, {1, 7, 3, 4});                      // text: id, zone, length + 1
    expected.insert(expected.end(), {'a', 'b', 'c', 0});
    PutWords(expected, {1, 7, FloatBits(1), FloatBits(2), FloatBits(3), 3});  // vector: no w
    EXPECT_EQ(Save(Section()), expected);
}

TEST_F(VarTest, ALoadRestoresValuesOfTheRedefinedVariablesAndKeepsTheirZones) {
    InZone(3);
    DefineOneOfEach();
    Vars()->VarSetVec4(7, 1, 2, 3, 4);
    const Bytes saved = Save(Section());
    // The scripts define the same variables again (in another zone, with other values).
    Vars()->RemoveZoneVars(3);
    InZone(4);
    DefineOneOfEach();
    Vars()->VarSetStrg(7, "a much longer text");
    Vars()->VarSetVec4(7, 9, 9, 9, 9);

    ASSERT_EQ(Load(saved, Section()), 1);
    EXPECT_EQ(Vars()->VarGetByte(7), 200);
    EXPECT_STREQ(Vars()->VarGetStrg(7), "abc");
    aVarVec4 v;
    Vars()->VarGetVec(v, 7);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{1, 2, 3, 9}));
    EXPECT_EQ(Vars()->bytes.Get(0)->zone, 4) << "the zone in the file is not read";
    // A second save gives the first file again, apart from the zones.
    Vars()->VarSetVec4(7, 1, 2, 3, 4);
    InZone(3);
    Vars()->RemoveZoneVars(4);
    DefineOneOfEach();
    ASSERT_EQ(Load(saved, Section()), 1);
    EXPECT_EQ(Save(Section()), saved);
}

TEST_F(VarTest, ALoadFailsOnADifferentCountAnUnknownIdOrACutFile) {
    InZone(3);
    DefineOneOfEach();
    ASSERT_EQ(Vars()->VarDefFloa(9, 2.5f), 1);
    const Bytes good = Save(Section());
    std::vector<Bytes> bad;
    for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + long(n));
    Bytes unknown = good;
    unknown[4] = 8;  // the byte record names id 8
    bad.push_back(unknown);
    Bytes count = good;
    count[0] = 2;  // two bytes saved, one defined
    bad.push_back(count);
    Bytes hugeText = good;
    // Bytes, words and double words (16 bytes each), the two floats (28), then the text
    // group's count, id and zone: the text length.
    const size_t textLength = 16 + 16 + 16 + 28 + 4 + 4 + 4;
    ASSERT_EQ(hugeText[textLength], 4);
    hugeText[textLength + 3] = 0x7F;
    bad.push_back(hugeText);
    for (const Bytes& b : bad) {
        SCOPED_TRACE(b.size());
        EXPECT_EQ(Load(b, Section()), 0);
    }
    ASSERT_EQ(Load(good, Section()), 1);
}

}  // namespace
