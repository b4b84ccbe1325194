#pragma once
// The place of the first element of each id in a list that owns its elements, for look-ups by
// id that do not walk the list. The owner names the list's slots (a pointer or null for each
// place), which of its elements the look-up finds, and how many elements of its kind were ever
// destroyed.
//
// The index grows with the list as elements are appended. A hit is taken when the element at
// the place still has the id (else the index is made again). An element leaves an owning list
// only by being destroyed or by the list's own removals (which forget the index), so a list
// changed in place, which keeps its length (an element replaced, or the list emptied and
// filled again as long), destroyed one: after a destruction the index is made again before a
// miss is taken, whatever the list's length.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

template <class T>
class aIdIndex {
public:
    // slot(i) gives the element at place i (or null) for i below count; finds(element) tells
    // whether the look-up finds it; the element's id is its `id` member.
    template <class Slot, class Finds>
    T* Find(int32_t id, size_t count, const Slot& slot, const Finds& finds, uint64_t destroyed) {
        if (!valid_ || indexed_ > count || destroyed != destroyed_) Make(count, slot, finds, destroyed);
        for (; indexed_ < count; ++indexed_) Note(indexed_, slot(indexed_), finds);
        const auto at = first_.find(id);
        if (at == first_.end()) return nullptr;
        if (T* t = slot(at->second); t && t->id == id && finds(*t)) return t;
        // The element there changed (its id, or whether the look-up finds it): made again.
        Make(count, slot, finds, destroyed);
        const auto again = first_.find(id);
        return again == first_.end() ? nullptr : slot(again->second);
    }

    void Forget() {
        first_.clear();
        indexed_ = 0;
        valid_ = false;
    }

private:
    template <class Finds>
    void Note(size_t i, T* t, const Finds& finds) {
        if (t && finds(*t)) first_.emplace(t->id, i);
    }

    template <class Slot, class Finds>
    void Make(size_t count, const Slot& slot, const Finds& finds, uint64_t destroyed) {
        Forget();
        for (; indexed_ < count; ++indexed_) Note(indexed_, slot(indexed_), finds);
        destroyed_ = destroyed, valid_ = true;
    }

    std::unordered_map<int32_t, size_t> first_;
    size_t indexed_ = 0;
    uint64_t destroyed_ = 0;
    bool valid_ = false;
};
