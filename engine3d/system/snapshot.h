// Memory snapshots: MorvSnapshot appends the allocator's figures and the per-module accounting
// to text files in "morvlog" under the current folder, for comparing memory use over time.
#pragma once

#include <cstdint>

#include "engine3d/globals/tarray.h"

// The frame counter the host advances once per frame; every snapshot line starts with it.
extern int MFrame_N;

struct TSnapshotModule {
  int32_t current = 0;   // bytes now
  int32_t previous = 0;  // bytes at the previous snapshot
  char name[64] = {};
};

struct TSnapshotRecord {
  uint32_t size = 0;
  const void* address = nullptr;
  int32_t module = 0;  // index into the module table
  int32_t live = 0;
  char name[64] = {};
};

// Per-module accounting. Nothing in the engine fills it; with empty tables a snapshot holds its
// header and separator lines only.
struct TSnapshotTables {
  TArray<TSnapshotModule> modules;
  int32_t moduleHandles = 0;
  TArray<TSnapshotRecord> index[256];
};
extern TSnapshotTables aSnapshotTables;

void MorvSnapshot();

// Appends "<frame counter right-aligned in 10> | <text>" and a line end to the file (asterisks
// in the name become at signs); the line is dropped when the file cannot be opened.
void SnapshotLine(const char* fileName, const char* format, ...) __attribute__((format(printf, 2, 3)));
