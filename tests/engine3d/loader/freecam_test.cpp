#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine3d/model/freecam.h"
#include "engine3d/system/input.h"

namespace {

class TTestControls : public TControls {
 public:
  int IsKey(int code) override { return keys[code & 0xFF] & 0x80; }
  void Hold(std::initializer_list<int> codes) {
    for (int c : codes) keys[c] = 0x80;
  }
};

TEST(FreeCamTest, MovesAlongItsOwnAxesAndShiftSpeedsUpTenfold) {
  struct Case {
    std::initializer_list<int> keys;
    TVector expected;
  } cases[] = {
      {{0xC8}, TVector(0, 0, 5)},              // up arrow: forward
      {{0xD0, 0x9D}, TVector(0, -5, 0)},       // down with right control: downwards
      {{0xCB, 0x2A}, TVector(-50, 0, 0)},      // left with one shift
      {{0xCD, 0x2A, 0x36}, TVector(50, 0, 0)}, // both shifts: still ten times
      {{0xCB, 0xCD}, TVector(0, 0, 0)},        // each held key makes its own move
  };
  for (const Case& c : cases) {
    TFrame* frame = pFrameMng->CreateFrame("freecam");
    pFrameMng->root->AddChild(frame);
    TModelFreeCam cam;
    EXPECT_EQ(0, cam.CheckModel());
    EXPECT_EQ(1, cam.Assign(frame, nullptr, 0));
    EXPECT_EQ(1, cam.GetModelType());
    TTestControls controls;
    controls.Hold(c.keys);
    cam.Inputs(&controls, 0.1f);
    const TVector p = frame->GetPos(nullptr);
    EXPECT_NEAR(c.expected.x, p.x, 1e-4f);
    EXPECT_NEAR(c.expected.y, p.y, 1e-4f);
    EXPECT_NEAR(c.expected.z, p.z, 1e-4f);
    pFrameMng->DeleteFrame(frame, 1);
  }
}

TEST(FreeCamTest, MouseTurnsAndTheFrameStaysLevel) {
  TFrame* frame = pFrameMng->CreateFrame("freecamturn");
  pFrameMng->root->AddChild(frame);
  TModelFreeCam cam;
  cam.Assign(frame, nullptr, 0);
  TTestControls controls;
  controls.mouse.x = 1.5f;   // 90 degrees about the up axis
  controls.mouse.y = 0.25f;  // 15 degrees of pitch, then levelled
  cam.Inputs(&controls, 0.0f);
  TMatrix world;
  frame->GetMatrix(nullptr, world);
  EXPECT_NEAR(0.0f, world[0].y, 1e-4f);  // the side axis stays horizontal
  EXPECT_GT(std::abs(world[2].x), 0.9f);
  pFrameMng->DeleteFrame(frame, 1);
}

}  // namespace
