// Owned text.
#include "engine3d/globals/tstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Keeps an owned, zero-terminated buffer and rebuilds it when text no longer fits. Assignment,
// joining and Copy write in place while the new length is below capacity; otherwise they build the
// text aside and pass it to Replace, which swaps buffers. An empty value may have no buffer at
// all, and c_str() then yields an empty string. The length field is a cache that Length()
// refreshes from the characters.
void ReleaseBuffer(char* p) {
  if (p && __getinstancecount__(p) >= 0) __delete__(p);
}

// One byte beyond the capacity is requested for the terminator; a capacity of 0 or less gives no
// buffer.
char* NewBuffer(int capacity) {
  return capacity > 0 ? static_cast<char*>(__new__(static_cast<size_t>(capacity) + 1)) : nullptr;
}

// The piece that Copy, NVal and RVal select: [first, first + count) of a source of srcLength.
void Sub(int srcLength, int start, int n, int* first, int* count) {
  // The count is inclusive, so n = 0 selects one character. With srcLength 10, start 4 and n = -1,
  // n becomes 6, first 3 and count 7, which is the whole rest.
  if (n == -1) n = srcLength - start;
  if (start < 1) start = 1;
  *first = 0, *count = 0;
  if (start > srcLength || n + 1 <= 0) return;
  *first = start - 1;
  *count = std::min(n + 1, srcLength - *first);
}

}  // namespace

TString::TString() : length(0), capacity(128), text(NewBuffer(128)) {}

TString::TString(int n) : length(0), capacity(n > 0 ? n : 0), text(NewBuffer(n)) {}

TString::TString(const char* format, ...) : length(0), capacity(0), text(nullptr) {
  char work[512];
  va_list args;
  va_start(args, format);
  int n = 0;
  if (format) n = std::vsnprintf(work, sizeof work, format, args);
  va_end(args);
  // vsnprintf returns the length the full text would need, or a negative value on error, so n is
  // limited to what work holds.
  n = std::clamp(n, 0, 511);
  Replace(n, work, n);
}

TString::TString(const TString& other) : length(0), capacity(0), text(nullptr) {
  Replace(other.capacity, other.text, other.text ? static_cast<int>(std::strlen(other.text)) : 0);
}

void TString::Replace(int newCapacity, const char* keep, int keepLength) {
  char* fresh = NewBuffer(newCapacity);
  keepLength = std::min(keepLength, newCapacity);
  // Copied before the old buffer is released, because keep may point into it.
  if (fresh && keep && keepLength > 0) std::memcpy(fresh, keep, static_cast<size_t>(keepLength));
  ReleaseBuffer(text);
  text = fresh;
  capacity = newCapacity;
  length = fresh ? keepLength : 0;
}

void TString::SetLength(int n) {
  ReleaseBuffer(text);
  text = nullptr;
  capacity = n > 0 ? n : 0;
  text = NewBuffer(capacity);
  length = 0;
}

void TString::Done() {
  ReleaseBuffer(text);
  text = nullptr;
  length = capacity = 0;
}

void TString::Assign(const char* src, int srcLength) {
  if (srcLength < capacity && text) {
    std::memmove(text, src, static_cast<size_t>(srcLength));
    text[srcLength] = 0;
    length = srcLength;
  } else {
    std::string copy(src, static_cast<size_t>(srcLength));  // src may be this buffer
    Replace(srcLength, copy.data(), srcLength);
  }
}

TString& TString::operator=(const TString& s) {
  // The smaller of the cached and measured lengths is copied, so text lengthened through
  // operator[] needs Update() before it is assigned elsewhere.
  if (this != &s) Assign(s.c_str(), s.text ? std::min(s.length, static_cast<int>(std::strlen(s.text))) : 0);
  return *this;
}

TString& TString::operator=(const char* t) {
  if (!t) t = "";
  Assign(t, static_cast<int>(std::strlen(t)));
  return *this;
}

TString& TString::operator+=(const char* t) {
  if (!t) t = "";
  const int add = static_cast<int>(std::strlen(t));
  const int now = text ? static_cast<int>(std::strlen(text)) : 0;
  const int total = now + add;
  // With capacity 128, 100 + 27 characters are joined in place, while 100 + 28 get a new buffer.
  // Joining aside first lets t point into this text.
  if (total >= capacity) {
    std::string joined = std::string(c_str(), static_cast<size_t>(now)) + t;
    Replace(total, joined.data(), total);
  } else {
    std::memmove(text + now, t, static_cast<size_t>(add) + 1);
    length = total;
  }
  return *this;
}

TString& TString::operator+=(const TString& s) { return *this += s.c_str(); }

TString TString::operator+(const char* t) const {
  TString r;
  r += c_str();
  r += t;
  return r;
}

TString TString::operator+(const TString& s) const { return *this + s.c_str(); }

bool TString::operator==(const char* t) const { return std::strcmp(c_str(), t ? t : "") == 0; }

char& TString::operator[](int i) {
  static thread_local char scratch;
  // Index capacity is accepted because the buffer has one extra byte. The scratch character is
  // cleared on each such access, so an earlier write to it does not reappear.
  if (!text || i < 0 || i > capacity) return scratch = 0, scratch;
  return text[i];
}

int TString::Length() { return length = text ? static_cast<int>(std::strlen(text)) : 0; }

int TString::Pos(const char* sub, int start) const {
  const char* t = c_str();
  const int len = static_cast<int>(std::strlen(t));
  // Results are 0-based while Copy counts from 1: in "key=value", Pos("=", 0) gives 3 and Copy(3 +
  // 2, -1) then selects "value".
  if (!sub || start < 0 || start > len) return start;
  const char* hit = std::strstr(t + start, sub);
  return hit ? static_cast<int>(hit - t) : start;
}

TString& TString::Copy(const char* src, int start, int n) {
  if (!src) src = "";
  int first, count;
  Sub(static_cast<int>(std::strlen(src)), start, n, &first, &count);
  std::string piece(src + first, static_cast<size_t>(count));
  if (count < capacity && text) {
    std::memcpy(text, piece.data(), piece.size());
    text[count] = 0;
    length = count;
  } else {
    Replace(count, piece.data(), count);
  }
  return *this;
}

TString& TString::Copy(const TString* src, int start, int n) { return Copy(src ? src->c_str() : "", start, n); }

TString& TString::Copy(int start, int n) { return Copy(c_str(), start, n); }

TString& TString::Delete(int start, int n) {
  if (!text || n == 0 || start < 1) return *this;
  const int len = Length();
  if (n < 0) {
    if (start - 1 < len) text[start - 1] = 0;
  } else if (start <= len) {
    // Here n is the exact count, unlike in Copy: Delete(3, 2) on "abcdef" moves "ef" and its
    // terminator down, leaving "abef".
    const int gone = std::min(n, len - (start - 1));
    std::memmove(text + start - 1, text + start - 1 + gone, static_cast<size_t>(len - (start - 1) - gone) + 1);
  }
  Length();
  return *this;
}

TString& TString::Delete(const char* src, int start, int n) {
  *this = src;
  return Delete(start, n);
}

TString& TString::Delete(const TString* src, int start, int n) { return Delete(src ? src->c_str() : "", start, n); }

namespace {
std::string Piece(const char* t, int start, int n) {
  if (start < 0) return t;
  int first, count;
  Sub(static_cast<int>(std::strlen(t)), start, n, &first, &count);
  // At most 19 characters of a piece reach the number parser; a negative start passes the whole
  // text.
  return std::string(t + first, static_cast<size_t>(std::min(count, 19)));
}
}  // namespace

int TString::NVal(int start, int n) const { return std::atoi(Piece(c_str(), start, n).c_str()); }

double TString::RVal(int start, int n) const { return std::atof(Piece(c_str(), start, n).c_str()); }
