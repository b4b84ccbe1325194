// Watch data.
#include "engine3d/system/watch.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

TWatchRecord::TWatchRecord(const char* line, int v) : value(v) {
  std::snprintf(text, sizeof text, "%s", line ? line : "");
}

TWatch::TWatch()
    : flags(kShown), option(0), x(0), y(0), width(100.0f), height(100.0f), visibleLines(0), lineHeight(14),
      scroll(0), callback(nullptr) {
  std::snprintf(name, sizeof name, "%s", "Watch");
}

TSysWatch::TSysWatch(int ringSize) : first(0), end(0), capacity(ringSize > 0 ? ringSize : 1), count(0) {
  width = height = 1.0f;
  records.SetCapacity(capacity);
  // Store assigns slots by index and never appends, so the count covers the whole ring from the
  // start.
  records.count = capacity;
  lastLine[0] = inputLine[0] = 0;
}

// first and end grow without wrapping until Clear; only the slot index is taken modulo capacity.
// With capacity 4, the fifth line goes to slot 0, end becomes 5, first becomes 1 and count stays
// 4.
void TSysWatch::Store(int value, const char* text) {
  records[end % capacity] = TWatchRecord(text, value);
  ++end;
  if (end > first + capacity)
    ++first;
  else
    ++count;
}

void TSysWatch::Add(int value, const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Store(value, line);
}

void TSysWatch::Add(const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Store(-1, line);
}

// An index at or past count is not refused but wraps round the ring, so callers must stay below
// GetBufferCount. The sum is widened so a large index cannot overflow int.
TWatchRecord* TSysWatch::GetBuffer(int index) {
  if (index < 0) return nullptr;
  return &records[static_cast<int>((static_cast<long long>(index) + first) % capacity)];
}

void TSysWatch::Clear() {
  first = end = count = 0;
  scroll = 0;
}

// Returns 1 only when both flag bits are clear, else 0. A full line of 127 characters drops
// further ones until backspace or Enter.
int TSysWatch::InputKey(const char* keys) {
  if (!(flags & (kShown | kTakesKeys))) return 1;
  for (const char* k = keys; k && *k; ++k) {
    const size_t len = std::strlen(inputLine);
    if (*k == 8) {
      if (len > 0) inputLine[len - 1] = 0;
    } else if (*k == 13) {
      Add(":%s", inputLine);
      if (callback)
        callback->Command(inputLine, this);
      else
        Add("%s", ":Internal error 0021 (pCallback not assigned).");
      std::memcpy(lastLine, inputLine, sizeof lastLine);
      inputLine[0] = 0;
    } else if (len < sizeof inputLine - 1) {
      inputLine[len] = *k;
      inputLine[len + 1] = 0;
    }
  }
  return 0;
}

void TSysWatch::SetName(const char* text) { std::snprintf(name, sizeof name, "%s", text ? text : ""); }

void TSysWatch::SetBounds(float x_, float y_, float w, float h, int opt) {
  x = x_, y = y_, width = w, height = h, option = opt;
  // Rounds down to whole lines: height 100 at 14 per line gives 7.
  visibleLines = static_cast<int>(h) / lineHeight;
}
