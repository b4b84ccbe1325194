// The display device list: modes the device renders to, sorted, the current mode and the
// default device.
#include "configtool/model/display_list.h"

#include <gtest/gtest.h>

#include "configtool/frame/displays.h"

namespace {

using config::DisplayMode;

// Feeds hand-made mode lists through MakeDisplayDevice and SelectDefaultDevice, then lets
// EnumerateDisplays fill a list from the running system. A list's selected value is an index into
// its devices, so the tests check it together with the device it points to.
TEST(DisplayList, DeviceModesAreFilteredSortedAndCountedOnce) {
  const config::DisplayDevice d = config::MakeDisplayDevice(
      std::string(50, 'x'), true,
      {{1024, 768, 32}, {640, 480, 32}, {800, 600, 16}, {640, 480, 8}, {640, 480, 16}, {1024, 768, 32},
       {640, 400, 24}, {1024, 768, 15}});
  EXPECT_EQ(d.description, std::string(39, 'x'));
  // Of the eight modes five remain: 640 x 480 x 8 and 1024 x 768 x 15 are dropped, the repeated
  // 1024 x 768 x 32 counts once, and equal sizes are ordered by depth.
  const std::vector<DisplayMode> sorted = {{640, 400, 24}, {640, 480, 16}, {640, 480, 32}, {800, 600, 16},
                                           {1024, 768, 32}};
  EXPECT_EQ(d.modes, sorted);
  EXPECT_EQ(d.currentMode, 1);  // 640 x 480 x 16
  // Without a 640 x 480 x 16 mode the index falls back to 0.
  EXPECT_EQ(config::MakeDisplayDevice("d", true, {{1920, 1080, 32}, {1280, 720, 32}}).currentMode, 0);
}

TEST(DisplayList, DefaultDevicePrefersHardwareAndIsWindowed) {
  config::DisplayList list;
  EXPECT_FALSE(config::SelectDefaultDevice(list));
  list.devices.push_back(config::MakeDisplayDevice("soft", false, {}));
  list.devices.push_back(config::MakeDisplayDevice("hard", true, {}));
  ASSERT_TRUE(config::SelectDefaultDevice(list));
  EXPECT_EQ(list.selected, 1);
  EXPECT_TRUE(list.devices[1].windowed);
  EXPECT_FALSE(list.devices[0].windowed);
  // Index 1 would now lie past the end, so choosing again must move it to 0.
  list.devices.erase(list.devices.begin() + 1);
  ASSERT_TRUE(config::SelectDefaultDevice(list));
  EXPECT_EQ(list.selected, 0);
}

}  // namespace

namespace {

TEST(DisplayList, EnumerationReportsTheDisplaysSdlSees) {
  // Run twice: the video subsystem is started and stopped each time.
  for (int run = 0; run < 2; ++run) {
    config::DisplayList list;
    ASSERT_TRUE(config::EnumerateDisplays(list)) << "the headless display has one mode";
    ASSERT_FALSE(list.devices.empty());
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(list.devices[0].windowed);
    EXPECT_FALSE(list.devices[0].modes.empty());
  }
}

}  // namespace
