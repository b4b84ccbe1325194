// Models: scene objects that update themselves each frame, take the player's input, carry a
// camera and save and restore their state; all of them are registered with the one model
// manager behind pModelMng.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"
#include "engine3d/stream/stream.h"

class TCamera;
class TControls;
class TMEAModels;

// Identity of a model: word 0 is the index given by TModelMng::AddModel, words 1 to 8 belong to
// whoever makes the model. Compared by word 0 alone.
struct TModelId {
  int32_t words[9] = {};

  bool operator==(const TModelId& other) const { return words[0] == other.words[0]; }
};

inline constexpr int kModelIdSize = 36;
inline constexpr int kModelRecordSize = 140;

// Model flag bits used by the engine; the others belong to derived classes.
inline constexpr int32_t kModelActive = 0x10;
inline constexpr int32_t kModelDynamic = 0x100;  // restored by a dynamic state load

// Result codes (several models' results are ORed together).
inline constexpr int kModelNoCamera = 5;
inline constexpr int kModelWrongType = 7;
inline constexpr int kModelCountDiffers = 9;
inline constexpr int kModelNothingToSave = 10;
// The most models one dynamic state may name.
inline constexpr int kModelDynamicMax = 10;

class TModel : public TFrameLink {
 public:
  TModel() = default;
  TModel(const TModel&) = default;
  TModel& operator=(const TModel&) = default;
  // Logs, then takes the model out of pModelMng.
  ~TModel() override;

  TFrameLink* Duplicate() override { return nullptr; }
  virtual int CheckModel() = 0;
  virtual void Inputs(TControls* controls, float seconds) = 0;
  virtual void UpdateModel(float seconds) = 0;
  virtual void UpdateAI(float seconds) = 0;
  virtual int GetModelType() = 0;
  // The 140-byte record: type, flags, camera index, world matrix, local matrix. 0, or
  // kModelNoCamera when the camera is not in the camera manager's list.
  virtual int SaveToStream(TStream& stream);
  // Reads a record written by SaveToStream. A record of another model type is read whole but
  // not applied (kModelWrongType); a short record changes nothing and gives -1.
  virtual int LoadFromStream(TStream& stream);

  // Stores camera and flags, attaches the model to frame (when not null), returns CheckModel().
  int Assign(TFrame* frame, TCamera* camera, int flags);

  TModelId id;
  int32_t flags = 0;
  TCamera* camera = nullptr;
};

class TModelMng {
 public:
  using CreateModelCallback = int (*)(TModelId id);
  using ModelCallback = void (*)(TModelId id);

  TModelMng() = default;
  TModelMng(const TModelMng& other);
  TModelMng& operator=(const TModelMng& other);
  // Frees the list only; the models are not destroyed.
  ~TModelMng();

  void AddModel(TModel* model);
  // The last model takes the place of the removed one.
  void DeleteModel(TModel* model);
  void SetActive(TModel* model);
  int GetModelCount() { return models.Count(); }
  TModel* GetModel(int index) { return index >= 0 && index < models.Count() ? models[index] : nullptr; }
  int IndexOf(const TModel* model) const;

  void Inputs(TControls* controls, float seconds);
  void UpdateAI(float seconds);
  void UpdateModels(float seconds);
  int CheckModels();

  int SaveToStream(TStream& stream);
  int LoadFromStream(TStream& stream);
  int DynamicSaveToStream(TStream& stream);
  // -1 when the entry count lies outside 0 to kModelDynamicMax, or when an entry names a model
  // that neither exists nor can be made: its record has no length, so the load stops there.
  int DynamicLoadFromStream(TStream& stream);
  int SaveToFile(const char* path);
  int LoadFromFile(const char* path);

  TArray<TModel*> models;
  TModel* active = nullptr;
  CreateModelCallback createModel = nullptr;
  ModelCallback modelCallback = nullptr;
};

extern TModelMng* const pModelMng;

// pModelMng as the inspection link sees it (for TMEA::models): dynamic state both ways, and
// model commands passed to the model callback as an identity with word 0 set.
TMEAModels* ModelMngLink();
