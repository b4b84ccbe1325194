// The texture manager's own operations.
#include "engine3d/model/texture.h"

#include <strings.h>

#include <cstring>

#include "engine3d/model/device.h"
#include "engine3d/model/listops.h"

// Looks textures up by name and applies one operation to the match, or to the whole list. The
// by-name operations go through Find, so they act on the first match, and null slots are skipped.
// CopyName fills the fixed name fields: the cleared last byte ends the text, so a 64-byte field
// holds 63 characters, and null text gives an empty name.
void CopyName(char* field, int size, const char* text) {
  std::memset(field, 0, static_cast<size_t>(size));
  if (text) std::strncpy(field, text, static_cast<size_t>(size - 1));
}

void TTexture::SetName(const char* text) { CopyName(name, sizeof name, text); }

void TMaterial::SetName(const char* text) { CopyName(name, sizeof name, text); }

TTexture* TTextureManager::Find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < textures.count; ++i)
    if (textures[i] && strcasecmp(textures[i]->name, name) == 0) return textures[i];
  return nullptr;
}

int TTextureManager::GetTextureCount() { return textures.count; }

TTexture* TTextureManager::GetTexture(int index) { return textures[index]; }

int TTextureManager::Activate(const char* name, int stage) {
  TTexture* t = Find(name);
  if (!t) return 1;
  t->Activate(stage);
  return 0;
}

int TTextureManager::Restore(const char* name) {
  TTexture* t = Find(name);
  return t ? t->Restore() : 1;
}

int TTextureManager::RestoreAll() {
  for (int i = 0; i < textures.count; ++i)
    if (textures[i]) textures[i]->Restore();
  return 0;
}

int TTextureManager::Invalidate(const char* name) {
  TTexture* t = Find(name);
  if (!t) return 1;
  t->Invalidate();
  return 0;
}

int TTextureManager::InvalidateAll() {
  for (int i = 0; i < textures.count; ++i)
    if (textures[i] && textures[i]->surface) textures[i]->surface->ReleaseSurface();
  return 0;
}

int TTextureManager::DestroyTexture(const char* name) {
  TTexture* t = Find(name);
  if (!t) return 0;
  // The texture leaves the list before its release, so the list does not keep a pointer to a freed
  // one. A name that is not found also returns 0.
  RemoveListEntry(textures, t);
  ReleaseOwnedItem(t);
  return 0;
}
