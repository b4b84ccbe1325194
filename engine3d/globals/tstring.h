// Owned text over the tracked allocator, with the 1-based piece operations used to cut file names
// and key=value lines.
#pragma once

#include "engine3d/globals/tarray.h"

#define MORV_STRING_PRINTF(f, a) __attribute__((format(printf, f, a)))

class TString {
 public:
  TString();                                                  // capacity 128, empty
  explicit TString(int n);                                    // capacity n, empty
  explicit TString(const char* format, ...) MORV_STRING_PRINTF(2, 3);  // at most 511 characters
  TString(const TString& other);                              // a buffer of its own
  ~TString() { Done(); }

  void SetLength(int n);  // empty text with capacity n
  void Done();            // releases the buffer

  TString& operator=(const TString& s);
  TString& operator=(const char* text);
  TString& operator+=(const TString& s);
  TString& operator+=(const char* text);
  TString operator+(const TString& s) const;
  TString operator+(const char* text) const;
  bool operator==(const TString& s) const { return *this == s.c_str(); }
  bool operator==(const char* text) const;
  bool operator!=(const TString& s) const { return !(*this == s); }
  bool operator!=(const char* text) const { return !(*this == text); }

  // Character i; an index outside the buffer gives a scratch character instead of foreign memory.
  char& operator[](int i);

  int Length();  // recomputed from the text
  void Update() { Length(); }
  const char* c_str() const { return text ? text : ""; }

  // 0-based position of sub at or after start; start when sub does not occur.
  int Pos(const char* sub, int start) const;

  // Pieces (1-based start; n = -1 is the rest): the piece holds the n + 1 characters from start.
  TString& Copy(int start, int n);
  TString& Copy(const TString* src, int start, int n);  // grows the buffer when needed
  TString& Copy(const char* src, int start, int n);
  TString& Delete(int start, int n);  // n < 0 cuts before start
  TString& Delete(const TString* src, int start, int n);
  TString& Delete(const char* src, int start, int n);
  int NVal(int start, int n) const;    // atoi of the text (start < 0) or of a piece
  double RVal(int start, int n) const; // atof likewise

  int length;
  int capacity;
  char* text;

 private:
  void Replace(int newCapacity, const char* keep, int keepLength);
  void Assign(const char* src, int srcLength);
};
