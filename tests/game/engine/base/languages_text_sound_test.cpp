/*
 * Checks the language list, the text record and the sound acceleration setting. The language and
 * text tests each work on one plain object. The sound tests run once on the host platform, where
 * the setting is unsupported, and then through a fixture that reports Windows NT and puts an
 * in-memory registry in place. There Media fills the keys, Open looks them up, GetLevel and
 * SetLevel translate between a level and three stored values, and Value reads the store directly
 * to show what was written.
 */
#include "game/engine/base/aLanguage.h"

#include <gtest/gtest.h>

#include "game/engine/base/SoundAcceleration.h"
#include "game/engine/base/aText.h"
#include "platform/kernel/version.h"

namespace {

TEST(Languages, RegisterAndActivateByName) {
    aLanguageHandler h;
    const char* names[] = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};
    // Ids start at 1, so "GER" at index 2 gets id 3, the id that the refused second registration
    // below tries to take.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(h.AddLanguage(i + 1, names[i], names[i], 1));
    EXPECT_FALSE(h.AddLanguage(3, "XXX", "XXX", 1));  // the first registration stays
    EXPECT_STREQ(h.GetLanguageName(3), "GER");
    EXPECT_EQ(h.GetLanguageName(9), nullptr);
    EXPECT_EQ(h.activeLanguage, 0);
    // The name lookup ignores case: "eng" finds "ENG". An unknown or null name is refused below
    // and leaves the active id at 1.
    EXPECT_TRUE(h.SetActLanguage("eng"));
    EXPECT_EQ(h.activeLanguage, 1);
    EXPECT_FALSE(h.SetActLanguage("POL"));
    EXPECT_FALSE(h.SetActLanguage(nullptr));
    EXPECT_EQ(h.activeLanguage, 1);
    // Null names are accepted and stored as empty text, so a registered language answers "" while
    // an unknown id answers null.
    ASSERT_TRUE(h.AddLanguage(8, nullptr, nullptr, 0));
    EXPECT_STREQ(h.GetLanguageName(8), "");
}

TEST(TextRecord, TextColoursAndShadow) {
    aText t;
    EXPECT_STREQ(t.GetText(), "");
    EXPECT_EQ(t.GetLength(), 0);
    EXPECT_TRUE(t.SetValue(1000001));
    EXPECT_TRUE(t.SetText("Hello"));
    EXPECT_STREQ(t.GetText(), "Hello");
    EXPECT_EQ(t.GetLength(), 5);
    EXPECT_EQ(t.width, 0);  // no font handler knows the font: 0 x 0, the text is kept
    t.width = 40;
    EXPECT_TRUE(t.SetValue(7));
    EXPECT_EQ(t.width, 40);  // measured again only by the next SetText
    EXPECT_FALSE(t.SetText(nullptr));
    EXPECT_STREQ(t.GetText(), "");
    EXPECT_TRUE(t.SetColour(0x1FF, 2, 3));
    // Each component is cut to its low byte, so 0x1FF becomes 0xFF, and red lies lowest: 255 + 512
    // + 196608 = 197375.
    EXPECT_EQ(t.colour, 0xFF + 2 * 256 + 3 * 65536);
    // Three times -1 means no shadow at all. With a single -1, as in the next call, the value is
    // an ordinary component cut to 255.
    EXPECT_TRUE(t.SetShadow(-1, -1, -1));
    EXPECT_EQ(t.noShadow, 1);
    EXPECT_EQ(t.shadowColour, 0);
    EXPECT_TRUE(t.SetShadow(-1, 0, 0));
    EXPECT_EQ(t.noShadow, 0);
    EXPECT_EQ(t.shadowColour, 255);
    t.Clear();
    EXPECT_EQ(t.fontId, 0);
    EXPECT_EQ(t.colour, 0);
}

TEST(SoundAcceleration, ThisSystemHasNoSuchKeysAndNothingIsWritten) {
    SoundAcceleration s;
    s.Open();
    EXPECT_EQ(s.status, SoundAcceleration::kUnsupportedSystem);
    EXPECT_EQ(s.GetLevel(), 0);
    // Without usable keys SetLevel answers 2 whatever the level, even for 0, which on a usable
    // system gives 1.
    EXPECT_EQ(s.SetLevel(1), 2);
    EXPECT_EQ(s.SetLevel(0), 2);
    EXPECT_FALSE(s.devicePresence.IsOpen());
    RegistryKey media;
    EXPECT_EQ(media.Open(RegistryRoot(HKEY_LOCAL_MACHINE), "System\\CurrentControlSet\\Services\\Class\\MEDIA\\0000"),
              nullptr);
    RegistryKey found;
    RegistryRoot(HKEY_LOCAL_MACHINE).FindSubKey("Device Presence", true, found);
    EXPECT_FALSE(found.IsOpen());
    media.QueryValue("VxD");
    EXPECT_EQ(media.ValueWord(), 0u);
    EXPECT_TRUE(media.SetDword("VxD", 1));  // a closed key writes nothing and reports success
}

// The same logic over a registry as the sound drivers of a Windows system leave it.
class SoundAccelerationKeys : public ::testing::Test {
protected:
    static constexpr const char* kBase =
        "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\System\\CurrentControlSet\\Enum";
    void SetUp() override {
        platform::testing::SetReportedPlatform(VER_PLATFORM_WIN32_NT);
        platform::testing::UseTestRegistry(&keys);
    }
    // The registry hook holds a pointer to the member keys, so it has to be taken back before the
    // fixture is destroyed. The reported platform is restored for the tests that follow.
    void TearDown() override {
        platform::testing::UseTestRegistry(nullptr);
        platform::testing::SetReportedPlatform(VER_PLATFORM_HOST);
    }
    // Lays out one device three levels below the base key, plus an empty sibling branch that the
    // search has to pass over. Without the mixer key the set is incomplete and Open reports
    // kKeyMissing.
    void Media(uint32_t vxd, uint32_t wdm, uint32_t acceleration, bool withMixer = true) {
        keys[std::string(kBase) + "\\ROOT\\LEGACY"] = {};
        keys[std::string(kBase) + "\\PCI\\VEN_1\\Device Presence"] = {{"VxD", vxd}, {"WDM", wdm}};
        if (withMixer) keys[std::string(kBase) + "\\PCI\\VEN_1\\Mixer Defaults"] = {{"Acceleration", acceleration}};
    }
    uint32_t Value(const char* key, const char* value) { return keys[std::string(kBase) + "\\PCI\\VEN_1\\" + key][value]; }
    platform::testing::TestRegistry keys;
};

TEST_F(SoundAccelerationKeys, LevelsFromTheThreeValues) {
    // Levels 1 to 4 stand for exact combinations of the three values. Anything else reads as 15:
    // in {0, 0, 8} each number occurs in a known set, but not together.
    struct Case {
        uint32_t vxd, wdm, acceleration;
        int level;
    } cases[] = {{0, 0, 15, 1}, {1, 1, 15, 2}, {1, 1, 8, 3}, {1, 1, 0, 4}, {1, 0, 15, 15}, {0, 0, 8, 15}};
    for (const Case& c : cases) {
        keys.clear();
        Media(c.vxd, c.wdm, c.acceleration);
        SoundAcceleration s;
        s.Open();
        ASSERT_EQ(s.status, SoundAcceleration::kUsable);
        EXPECT_EQ(s.GetLevel(), c.level) << c.vxd << c.wdm << c.acceleration;
    }
}

TEST_F(SoundAccelerationKeys, WritesOnlyCompleteKnownSets) {
    Media(1, 1, 15);
    SoundAcceleration s;
    s.Open();
    const int saved = s.GetLevel();
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(s.SetLevel(1), 0);
    EXPECT_EQ(Value("Device Presence", "VxD"), 0u);
    EXPECT_EQ(Value("Mixer Defaults", "Acceleration"), 15u);
    // 15 is an answer of GetLevel for an unknown combination and has no set of values to write, so
    // it is refused. Neither this call nor SetLevel(0) changes the stored level 1.
    EXPECT_EQ(s.SetLevel(15), 2);
    EXPECT_EQ(s.SetLevel(0), 1);
    EXPECT_EQ(s.GetLevel(), 1);
    EXPECT_EQ(s.SetLevel(saved), 0);
    EXPECT_EQ(Value("Device Presence", "VxD"), 1u);
    EXPECT_EQ(Value("Device Presence", "WDM"), 1u);
    EXPECT_EQ(Value("Mixer Defaults", "Acceleration"), 15u);
}

TEST_F(SoundAccelerationKeys, MissingKeysLeaveTheValuesAlone) {
    Media(1, 1, 8, false);
    SoundAcceleration s;
    s.Open();
    EXPECT_EQ(s.status, SoundAcceleration::kKeyMissing);
    EXPECT_EQ(s.GetLevel(), 0);
    s.SetLevel(1);
    // Level 1 would have stored 0 here, so the remaining 1 shows that nothing was written.
    EXPECT_EQ(Value("Device Presence", "VxD"), 1u);
    keys.clear();
    SoundAcceleration none;
    none.Open();
    EXPECT_EQ(none.status, SoundAcceleration::kBaseKeyMissing);
    // The search goes depth first, three levels down.
    Media(0, 0, 15);
    RegistryKey base;
    ASSERT_NE(base.Open(RegistryRoot(HKEY_LOCAL_MACHINE), kBase), nullptr);
    RegistryKey found;
    base.FindSubKey("Device Presence", true, found);
    ASSERT_TRUE(found.IsOpen());
    EXPECT_EQ(std::string(found.path), std::string(kBase) + "\\PCI\\VEN_1\\Device Presence");
    // The name is compared with its case here. A failed search also leaves the result closed,
    // although the search before had opened it.
    base.FindSubKey("device presence", true, found);
    EXPECT_FALSE(found.IsOpen());
}

}  // namespace
