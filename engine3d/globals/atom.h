// Interned names: each added name gets a number; names and numbers convert both ways.
#pragma once

#include "engine3d/globals/tarray.h"

struct TAtomRec {
  int id;
  char* name;
};

class TAtom {
 public:
  TAtom(const char* name, int id) : id(id), name(const_cast<char*>(name)) {}
  explicit TAtom(const char* name);  // looked up in the global table; id -1 when absent
  explicit TAtom(int id);            // name of id in the global table; id -1, no name when absent
  TAtom(const TAtom&) = default;
  TAtom& operator=(const TAtom&) = default;

  operator int() const { return id; }
  bool operator==(const char* text) const;  // false when the atom has no name
  bool operator!=(const char* text) const;  // false when equal and when the atom has no name

  int id;
  char* name;
};

class TAtomMng {
 public:
  TAtomMng() = default;
  TAtomMng(const TAtomMng&) = delete;
  TAtomMng& operator=(const TAtomMng&) = delete;
  ~TAtomMng();

  int Add(const char* name);  // returns the new count (the new atom's id + 1)
  TAtom Find(const char* name);
  const char* Get(int id) const;

  int count = 0;
  THash<TAtomRec*, 4096> table;
  TArray<char*> names;
};

extern TAtomMng aAtomMng;
extern TAtomMng* const pAtomMng;
extern int strcmpcnt;  // string comparisons made by atom lookups
