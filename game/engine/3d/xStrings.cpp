/*
 * Keeps one heap copy of each distinct text, so that equal names share a pointer. The names vector
 * owns the atoms, while the buckets chain them through raw pointers for lookup.
 */
#include "game/engine/3d/xStrings.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Atom {
    std::unique_ptr<char[]> text;
    Atom* nextInBucket = nullptr;
};

struct Table {
    Atom* buckets[xStrings::kBuckets] = {};
    std::vector<std::unique_ptr<Atom>> names;  // the global name list, in making order
};

Table& Atoms() {
    static Table t;
    return t;
}

unsigned Hash(const char* s) {
    unsigned h = 2166136261u;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619u;
    // The mask keeps the low 10 bits, which works as a modulo only while kBuckets is a power of
    // two.
    return h & (xStrings::kBuckets - 1);
}

}  // namespace

xString::xString(const char* t) : text(xStrings::Intern(t)) {}

const char* xStrings::Intern(const char* text) {
    if (!text) return nullptr;
    Table& t = Atoms();
    // A reference to the bucket slot, so assigning head below links the new atom in front of the
    // chain.
    Atom*& head = t.buckets[Hash(text)];
    for (Atom* a = head; a; a = a->nextInBucket)
        if (std::strcmp(a->text.get(), text) == 0) return a->text.get();
    auto atom = std::make_unique<Atom>();
    const size_t n = std::strlen(text) + 1;
    atom->text = std::make_unique<char[]>(n);
    std::memcpy(atom->text.get(), text, n);
    atom->nextInBucket = head;
    head = atom.get();
    t.names.push_back(std::move(atom));
    return head->text.get();
}

int xStrings::Count() { return int(Atoms().names.size()); }

void xStrings::FreeAll() {
    Table& t = Atoms();
    for (Atom*& b : t.buckets) b = nullptr;
    t.names.clear();
}
