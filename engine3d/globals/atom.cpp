// Interned names.
#include "engine3d/globals/atom.h"

#include <cstring>

int strcmpcnt = 0;

namespace {
char gEmptyName[1] = {0};
}

TAtomMng::~TAtomMng() {
  for (int b = 0; b < table.Size(); ++b) table[b].DeleteAll();
  for (int i = 0; i < names.count; ++i) __delete__(names[i]);
  names.Free();
  count = 0;
}

int TAtomMng::Add(const char* name) {
  if (!name) name = "";
  const size_t len = std::strlen(name);
  auto* copy = static_cast<char*>(__new__((len | 3) + 1));
  std::memcpy(copy, name, len);
  auto* rec = new TAtomRec{count, copy};
  table[THash<TAtomRec*, 4096>::Bucket(NameHash(name))].Add(rec);
  ++count;
  names.Add(copy);
  return count;
}

TAtom TAtomMng::Find(const char* name) {
  if (!name) name = "";
  table.lastHash = NameHash(name);
  const TArray<TAtomRec*>& bucket = table[THash<TAtomRec*, 4096>::Bucket(table.lastHash)];
  for (int i = 0; i < bucket.count; ++i) {
    ++strcmpcnt;
    if (std::strcmp(bucket[i]->name, name) == 0) return TAtom(bucket[i]->name, bucket[i]->id);
  }
  return TAtom(gEmptyName, -1);
}

const char* TAtomMng::Get(int id) const { return id >= 0 && id < count ? names[id] : nullptr; }

TAtom::TAtom(const char* text) : id(-1), name(gEmptyName) { *this = pAtomMng->Find(text); }

TAtom::TAtom(int i) : id(-1), name(nullptr) {
  if (const char* n = pAtomMng->Get(i)) id = i, name = const_cast<char*>(n);
}

bool TAtom::operator==(const char* text) const { return name && text && std::strcmp(name, text) == 0; }

bool TAtom::operator!=(const char* text) const { return name && text && std::strcmp(name, text) != 0; }

__attribute__((init_priority(2009))) TAtomMng aAtomMng;
TAtomMng* const pAtomMng = &aAtomMng;
