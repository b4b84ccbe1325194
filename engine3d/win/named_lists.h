// Searches of the Direct3D managers' lists by the items' name fields.
#pragma once

#include <strings.h>

#include <cstring>

#include "engine3d/globals/tarray.h"

// The first item whose name equals name (ignoreCase: without regard to case); null when none.
template <class T>
T* FindNamed(TArray<T*>& list, const char* name, bool ignoreCase) {
  if (!name) return nullptr;
  for (int i = 0; i < list.count; ++i) {
    const char* own = list[i]->name;
    if ((ignoreCase ? strcasecmp(own, name) : std::strcmp(own, name)) == 0) return list[i];
  }
  return nullptr;
}
