// Interned names.
#include "engine3d/globals/atom.h"

#include <cstring>

int strcmpcnt = 0;

namespace {
char gEmptyName[1] = {0};
}

TAtomMng::~TAtomMng() {
  // Each record has two owners: the table that made it and its bucket. Drop the table's first,
  // then the bucket's release destroys the record.
  for (int b = 0; b < table.Size(); ++b) {
    for (int i = 0; i < table[b].count; ++i) __delete__(table[b][i]);
    table[b].DeleteAll();
  }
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
  // The bucket holds an owner of its own, so a reader that takes a record out of a bucket with
  // the owner rule of pointer arrays never destroys a record the table still lists.
  table[THash<TAtomRec*, 4096>::Bucket(NameHash(name))].Add(static_cast<TAtomRec*>(__instance__(rec)));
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
