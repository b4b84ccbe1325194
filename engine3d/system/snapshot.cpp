// Memory snapshots.
#include "engine3d/system/snapshot.h"

#include <cctype>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/kernel/file.h"

// Writes memory reports as lines appended to text files, each stamped with the frame counter.
// MorvSnapshot totals the module table, sends a header to a terse and a dense file, then lists the
// modules: the dense file gets each of them, the terse one just those whose size changed. It also
// moves every module's current size into previous, so each call reports differences against the
// call before. One module, matched by name, gets its live records listed in a file of its own.
int MFrame_N = 0;
TSnapshotTables aSnapshotTables;

namespace {

const char* const kTerse = "morvlog\\snapshot terse.txt";
const char* const kDense = "morvlog\\snapshot dense.txt";
const std::string kSeparator(118, '=');
// The 7 characters of the mark plus 111 signs give 118, the width of kSeparator.
const std::string kTerseEnd = "=TORVE=" + std::string(111, '=');

bool SameNameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // The loop stops at the first terminator, so the names match only if both end there; a mere
  // prefix does not.
  return *a == *b;
}

}  // namespace

void SnapshotLine(const char* fileName, const char* format, ...) {
  std::string name = fileName;
  for (char& c : name)
    if (c == '*') c = '@';
  // Opened for appending and closed again for every line, so no handle is held between calls.
  FILE* file = fopen_win(name.c_str(), "a");
  if (!file) return;
  std::fprintf(file, "%10i | ", MFrame_N);
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputs("\n", file);
  std::fclose(file);
}

void MorvSnapshot() {
  MemoryUpdate();
  TSnapshotTables& t = aSnapshotTables;
  uint32_t moduleBytes = 0;
  for (int i = 0; i < t.modules.Count(); ++i) moduleBytes += static_cast<uint32_t>(t.modules[i].current);
  const uint32_t totalBytes = static_cast<uint32_t>(memallocated);
  const int moduleHandles = t.moduleHandles, liveHandles = memhandles;
  char header[160];
  // The figures are module sum, total and remainder: modules of 300 and 200 bytes under a total of
  // 800 print 500 / 800 (300). Handles follow the same pattern.
  std::snprintf(header, sizeof header, "SNAP-SHOT [current memory size = %10u / %10u (%10u) | %6i / %6i (%6i)]",
                moduleBytes, totalBytes, totalBytes - moduleBytes, moduleHandles, liveHandles,
                liveHandles - moduleHandles);
  for (const char* file : {kTerse, kDense}) {
    SnapshotLine(file, "%s", header);
    SnapshotLine(file, "%s", kSeparator.c_str());
  }
  int wanted = -1;
  for (int i = 0; i < t.modules.Count(); ++i) {
    TSnapshotModule& m = t.modules[i];
    const int change = m.current - m.previous;
    SnapshotLine(kDense, "%10u [%10i] in module: %s", static_cast<uint32_t>(m.current), change, m.name);
    if (change != 0) SnapshotLine(kTerse, "%10u [%10i] in module: %s", static_cast<uint32_t>(m.current), change, m.name);
    // Must follow the computation of change: going from 300 to 500 reports 200 now and 0 next time
    // if the size stays.
    m.previous = m.current;
    // Keeps the first match; the index is what the records' module field is compared with below.
    if (wanted < 0 && SameNameNoCase(m.name, "mpxcompressor")) wanted = i;
  }
  SnapshotLine(kTerse, "%s", kTerseEnd.c_str());
  SnapshotLine(kTerse, "%s", kSeparator.c_str());
  SnapshotLine(kDense, "%s", kSeparator.c_str());
  if (wanted < 0) return;
  const std::string modFile = std::string("morvlog\\snapshot mod ") + t.modules[wanted].name + ".txt";
  SnapshotLine(modFile.c_str(), "%s", kSeparator.c_str());
  for (const TArray<TSnapshotRecord>& bucket : t.index)
    for (int i = 0; i < bucket.Count(); ++i) {
      const TSnapshotRecord& r = bucket[i];
      if (r.live && r.module == wanted)
        SnapshotLine(modFile.c_str(), "PTR <%08" PRIxPTR "> SIZE %8u      %s", reinterpret_cast<uintptr_t>(r.address),
                     r.size, r.name);
    }
}
