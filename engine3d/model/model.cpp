/*
 * Keeps the list of scene models, passes input, AI and update calls on to them, and saves or
 * restores their state. Assign gives a model its frame, camera and flags, AddModel lists it, and
 * its destructor takes it out again. A full save matches records to models by list position, a
 * dynamic one by word 0 of the id. The active model's camera is refreshed from the camera manager
 * before a switch or a full save, since the view may have changed in between. The link class at
 * the end forwards to the same manager.
 */
#include "engine3d/model/model.h"

#include "engine3d/loader/fields.h"
#include "engine3d/mea/mea.h"
#include "engine3d/model/camera.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/system/log.h"

namespace {

// Cameras are matched by frame, not by pointer, so among cameras on one frame the lowest index
// wins. A null or unlisted camera gives -1, which is stored as it is and loads as no camera.
int CameraIndexOf(TCamera* camera) {
  if (!camera) return -1;
  const int n = pCameraMng->GetCameraCount();
  for (int i = 0; i < n; ++i) {
    TCamera* c = pCameraMng->GetCamera(i);
    if (c && c->frame == camera->frame) return i;
  }
  return -1;
}

bool WriteId(TStream& s, const TModelId& id) {
  for (int32_t w : id.words)
    if (!StreamWriteI32(s, w)) return false;
  return true;
}

bool ReadId(TStream& s, TModelId& id) {
  for (int32_t& w : id.words)
    if (!StreamReadI32(s, w)) return false;
  return true;
}

}  // namespace

TModel::~TModel() {
  pLog->Add("TModel::~TModel()");
  pModelMng->DeleteModel(this);
}

int TModel::Assign(TFrame* f, TCamera* c, int newFlags) {
  camera = c;
  flags = newFlags;
  // The check runs last, with the new camera, flags and link in place. newFlags replaces every
  // bit, kModelActive included.
  if (f) f->AddLink(this);
  return CheckModel();
}

int TModel::SaveToStream(TStream& stream) {
  const int cameraIndex = CameraIndexOf(camera);
  TMatrix world(1.0f), local(1.0f);
  if (frame) {
    frame->GetMatrix(nullptr, world);
    local = frame->local;
  }
  // The record is written whole even when the camera index is -1, so the records after it stay
  // aligned: three 4-byte values and two 64-byte matrices, 12 + 128 = 140 bytes.
  StreamWriteI32(stream, GetModelType());
  StreamWriteI32(stream, flags);
  StreamWriteI32(stream, cameraIndex);
  StreamWriteMatrix(stream, world);
  StreamWriteMatrix(stream, local);
  return cameraIndex >= 0 ? 0 : kModelNoCamera;
}

int TModel::LoadFromStream(TStream& stream) {
  int32_t type = 0, storedFlags = 0, cameraIndex = -1;
  TMatrix world, local;
  if (!StreamReadI32(stream, type) || !StreamReadI32(stream, storedFlags) || !StreamReadI32(stream, cameraIndex) ||
      !StreamReadMatrix(stream, world) || !StreamReadMatrix(stream, local)) {
    pLog->Add("TModel::LoadFromStream error: model record cut short.");
    return -1;
  }
  // A record of another kind of model would put its state on the wrong object.
  if (type != GetModelType()) return kModelWrongType;
  flags = storedFlags;
  // Only the world matrix is applied; the local one is read to move the stream past the record.
  if (frame) frame->SetMatrix(nullptr, world);
  camera = cameraIndex >= 0 && cameraIndex < pCameraMng->GetCameraCount() ? pCameraMng->GetCamera(cameraIndex) : nullptr;
  return 0;
}

TModelMng::TModelMng(const TModelMng& other) : models(other.models), active(other.active), createModel(other.createModel), modelCallback(other.modelCallback) {}

TModelMng& TModelMng::operator=(const TModelMng& other) {
  if (this != &other) {
    models = other.models;
    active = other.active;
    createModel = other.createModel;
    modelCallback = other.modelCallback;
  }
  return *this;
}

TModelMng::~TModelMng() { models.Free(); }

int TModelMng::IndexOf(const TModel* model) const {
  for (int i = 0; i < models.Count(); ++i)
    if (models[i] == model) return i;
  return -1;
}

void TModelMng::AddModel(TModel* model) {
  if (!model) return;
  model->id.words[0] = models.Count();
  models.Add(model);
}

void TModelMng::DeleteModel(TModel* model) {
  const int i = IndexOf(model);
  if (i < 0) return;
  // Filling the gap with the last entry avoids shifting but changes the order: removing A from A,
  // B, C leaves C, B. The moved model keeps its id, so word 0 need not equal the position.
  models[i] = models[models.Count() - 1];
  --models.count;
  if (active == model) active = models.Count() > 0 ? models[0] : nullptr;
}

void TModelMng::SetActive(TModel* model) {
  // The outgoing model remembers the view it was left with, so activating it later brings that
  // camera back. Setting the model that is already active skips this and applies its own stored
  // camera again.
  if (active && active != model) {
    active->camera = pCameraMng->activeCamera;
    active->flags &= ~kModelActive;
  }
  active = model;
  if (!model) return;
  model->flags |= kModelActive;
  pCameraMng->SetActiveCamera(model->camera);
}

void TModelMng::Inputs(TControls* controls, float seconds) {
  if (active) active->Inputs(controls, seconds);
}

void TModelMng::UpdateAI(float seconds) {
  for (int i = 0; i < models.Count(); ++i)
    if (!(models[i]->flags & kModelActive)) models[i]->UpdateAI(seconds);
}

void TModelMng::UpdateModels(float seconds) {
  for (int i = 0; i < models.Count(); ++i) models[i]->UpdateModel(seconds);
}

int TModelMng::CheckModels() {
  for (int i = 0; i < models.Count(); ++i)
    if (!models[i]->CheckModel()) return 0;
  return 1;
}

int TModelMng::SaveToStream(TStream& stream) {
  const int activeIndex = IndexOf(active);
  // Nothing has been written at this point, so a refused save leaves the stream untouched.
  if (models.Count() == 0 || activeIndex < 0) return kModelNothingToSave;
  active->camera = pCameraMng->activeCamera;
  StreamWriteI32(stream, models.Count());
  StreamWriteI32(stream, activeIndex);
  int result = 0;
  for (int i = 0; i < models.Count(); ++i) {
    WriteId(stream, models[i]->id);
    result |= models[i]->SaveToStream(stream);
  }
  return result;
}

int TModelMng::LoadFromStream(TStream& stream) {
  int32_t count = 0, activeIndex = 0;
  // Model i takes record i whatever its old id, so the list must hold the same models in the same
  // order as when saved. A differing count is refused before any model changes.
  if (!StreamReadI32(stream, count) || count != models.Count()) return kModelCountDiffers;
  if (!StreamReadI32(stream, activeIndex)) return -1;
  int result = 0;
  for (int i = 0; i < models.Count(); ++i) {
    TModelId id;
    if (!ReadId(stream, id)) return result | -1;
    models[i]->id = id;
    // A record of the wrong type was still read in full, so the loop can go on. Codes merge by OR:
    // 5 | 7 gives 7, and -1 sets every bit, so the result does not tell which model failed.
    result |= models[i]->LoadFromStream(stream);
  }
  if (activeIndex < 0 || activeIndex >= models.Count()) activeIndex = 0;
  if (models.Count() > 0) SetActive(models[activeIndex]);
  return result;
}

int TModelMng::DynamicSaveToStream(TStream& stream) {
  int n = 0;
  // The count precedes the entries, so it takes a pass of its own with the same test as the loop
  // below. With four models, one of them dynamic, 3 is written and three entries follow.
  for (int i = 0; i < models.Count(); ++i)
    if (!(models[i]->flags & kModelDynamic)) ++n;
  StreamWriteI32(stream, n);
  int result = 0;
  for (int i = 0; i < models.Count(); ++i) {
    if (models[i]->flags & kModelDynamic) continue;
    WriteId(stream, models[i]->id);
    result |= models[i]->SaveToStream(stream);
  }
  return result;
}

int TModelMng::DynamicLoadFromStream(TStream& stream) {
  int32_t count = 0;
  if (!StreamReadI32(stream, count) || count < 0 || count > kModelDynamicMax) return -1;
  int result = 0;
  for (int e = 0; e < count; ++e) {
    TModelId id;
    if (!ReadId(stream, id)) return -1;
    TModel* model = nullptr;
    for (int i = 0; i < models.Count() && !model; ++i)
      if (models[i]->id == id) model = models[i];
    if (!model) {
      if (!createModel) {
        pWatch->Add("Unknown model id %d", id.words[0]);
        return -1;
      }
      // The callback must return 0 and must have added its model to this manager, because the last
      // list entry is then taken as the new one.
      if (createModel(id) != 0 || models.Count() == 0) {
        pWatch->Add("Error creating unknown model id %d", id.words[0]);
        return -1;
      }
      model = models[models.Count() - 1];
    }
    result |= model->LoadFromStream(stream);
    // Set after the load, which overwrites the flags with the stored ones. The bit keeps this
    // model out of later dynamic saves.
    model->flags |= kModelDynamic;
  }
  return result;
}

int TModelMng::SaveToFile(const char* path) {
  // A file that cannot be opened gives 1; otherwise the caller gets the stream function's own
  // code.
  TFileStream file(path, smWrite);
  if (!file.Opened()) return 1;
  const int result = SaveToStream(file);
  file.Close();
  return result;
}

int TModelMng::LoadFromFile(const char* path) {
  TFileStream file(path, smRead);
  if (!file.Opened()) return 1;
  const int result = LoadFromStream(file);
  file.Close();
  return result;
}

namespace {
__attribute__((init_priority(2035))) TModelMng aModelMng;

class TModelMngLink final : public TMEAModels {
 public:
  int DynamicSaveToStream(TStream& stream) override { return pModelMng->DynamicSaveToStream(stream); }
  int DynamicLoadFromStream(TStream& stream) override { return pModelMng->DynamicLoadFromStream(stream); }
  void Command(int32_t modelIndex) override {
    if (!pModelMng->modelCallback) return;
    TModelId id;
    // Words 1 to 8 stay zero, so the callback can identify the model by word 0 alone.
    id.words[0] = modelIndex;
    pModelMng->modelCallback(id);
  }
};
TModelMngLink aModelMngLink;
}  // namespace
TModelMng* const pModelMng = &aModelMng;

TMEAModels* ModelMngLink() { return &aModelMngLink; }
