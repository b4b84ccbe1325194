// The free-flying camera model: arrow keys move its frame along the frame's own axes, the mouse
// turns it, and it is kept level.
#pragma once

#include "engine3d/model/model.h"

class TModelFreeCam : public TModel {
 public:
  int CheckModel() override { return frame != nullptr; }
  void Inputs(TControls* controls, float seconds) override;
  void UpdateModel(float) override {}
  void UpdateAI(float) override {}
  int GetModelType() override { return 1; }
};
