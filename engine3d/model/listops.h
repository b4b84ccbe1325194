// List operations the scene managers share: an entry leaves its list by having the last entry
// moved into its place, and a list that owns its items releases them one by one, each leaving
// the list before its destructor runs (destructors take themselves out of their lists too).
#pragma once

#include "engine3d/globals/tarray.h"

// Takes the first entry equal to item out of the list; false when there is none.
template <class T>
bool RemoveListEntry(TArray<T*>& list, const T* item) {
  for (int i = 0; i < list.count; ++i) {
    if (list[i] != item) continue;
    list[i] = list[list.count - 1];
    --list.count;
    return true;
  }
  return false;
}

// Releases every entry from the last to the first and frees the list's storage.
template <class T>
void ReleaseListEntries(TArray<T*>& list) {
  while (list.count > 0) {
    T* item = list[--list.count];
    ReleaseOwnedItem(item);
  }
  list.Free();
}
