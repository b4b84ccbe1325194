#include "game/engine/base/aDynArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "game/engine/base/aFilIO.h"

namespace {

// An element that counts its destructions and saves one 32-bit word.
struct Item {
    static int destroyed;
    explicit Item(int v) : value(v) {}
    ~Item() { ++destroyed; }
    int LoadSave(aFileIo* file, int mode, int) {
        if (failOn == mode) return 0;
        return mode == 1 ? file->Read(&value, 4) : file->Write(&value, 4);
    }
    int value;
    int failOn = 0;
};
int Item::destroyed = 0;

// The values of the array in slot order; null slots read as -1.
std::vector<int> Values(const aDynArray<Item>& a) {
    std::vector<int> v;
    for (int i = 0; i < a.GetTop(); ++i) v.push_back(a.Get(i) ? a.Get(i)->value : -1);
    return v;
}

bool TailIsNull(const aDynArray<Item>& a) {
    for (int i = a.count; i < a.capacity; ++i)
        if (a.items[i]) return false;
    return true;
}

TEST(aDynArray, GrowsByTenKeepingThreeFreeSlots) {
    aDynArray<Item> a;
    EXPECT_EQ(a.capacity, 10);
    EXPECT_EQ(a.GetTop(), 0);
    EXPECT_EQ(a.insertPos, 400000000);
    EXPECT_EQ(a.deleteOnRemove, 0);
    EXPECT_TRUE(TailIsNull(a));
    EXPECT_GE(__getinstancecount__(a.items), 0);  // the slot block is a tracked block

    // capacity after the n-th add
    const int expect[] = {10, 10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30};
    for (int n = 0; n < int(std::size(expect)); ++n) {
        ASSERT_TRUE(a.Add(new Item(n)));
        EXPECT_EQ(a.capacity, expect[n]) << "add " << n + 1;
        EXPECT_TRUE(TailIsNull(a));
    }
    for (int n = 0; n < a.GetTop(); ++n) EXPECT_EQ(a.Get(n)->value, n);  // every add appended
    a.DeleteAll();
}

TEST(aDynArray, InsertPositions) {
    const struct { int position; std::vector<int> expect; } cases[] = {
        {0, {9, 0, 1, 2, 3, 4}},
        {2, {0, 1, 9, 2, 3, 4}},
        {4, {0, 1, 2, 3, 9, 4}},
        {5, {0, 1, 2, 3, 4, 9}},          // at the count: appends
        {7, {0, 1, 2, 3, 4, 9}},
        {400000000, {0, 1, 2, 3, 4, 9}},
    };
    for (const auto& c : cases) {
        for (int viaAdd = 0; viaAdd < 2; ++viaAdd) {
            aDynArray<Item> a;
            for (int i = 0; i < 5; ++i) a.Add(new Item(i));
            if (viaAdd) {
                a.insertPos = c.position;
                ASSERT_TRUE(a.Add(new Item(9)));
            } else {
                ASSERT_TRUE(a.InsertAt(new Item(9), c.position));
            }
            EXPECT_EQ(Values(a), c.expect) << c.position << (viaAdd ? " via Add" : " via InsertAt");
            EXPECT_TRUE(TailIsNull(a));
            a.DeleteAll();
        }
    }
}

TEST(aDynArray, InsertIntoAFullBlockGrowsFirst) {
    aDynArray<Item> a;
    for (int i = 0; i < 8; ++i) a.Add(new Item(i));
    ASSERT_EQ(a.capacity, 10);
    a.InsertAt(new Item(99), 0);  // two free slots: the block grows before the shift
    EXPECT_EQ(a.capacity, 20);
    EXPECT_EQ(Values(a), (std::vector<int>{99, 0, 1, 2, 3, 4, 5, 6, 7}));
    a.DeleteAll();
}

TEST(aDynArray, NegativeAndOutOfRangeIndicesChangeNothing) {
    gErr.echo = 0;
    aDynArray<Item> a;
    for (int i = 0; i < 3; ++i) a.Add(new Item(i));
    Item extra(7);

    EXPECT_FALSE(a.InsertAt(&extra, -1));
    a.insertPos = -5;
    EXPECT_FALSE(a.Add(&extra));
    EXPECT_FALSE(a.InsertGap(-1));
    EXPECT_FALSE(a.InsertGap(4));
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.capacity, 10);

    for (int index : {-1, -400000000, 3, 10, 400000000}) {
        EXPECT_EQ(a.Get(index), nullptr) << index;
        const int before = Item::destroyed;
        a.RemoveAt(index, 1);
        EXPECT_EQ(Item::destroyed, before) << index;
        EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 2})) << index;
    }
    gErr.echo = 1;
    a.DeleteAll();
}

TEST(aDynArray, RemoveAtAndInsertGap) {
    aDynArray<Item> a;
    a.Add(new Item(5));
    int before = Item::destroyed;
    a.RemoveAt(0, 1);  // the only element, destroyed
    EXPECT_EQ(Item::destroyed, before + 1);
    EXPECT_EQ(a.GetTop(), 0);
    EXPECT_EQ(a.items[0], nullptr);

    Item keep[4] = {Item(0), Item(1), Item(2), Item(3)};
    for (Item& i : keep) a.Add(&i);
    before = Item::destroyed;
    a.RemoveAt(1, 0);  // kept alive, the rest moves down
    EXPECT_EQ(Item::destroyed, before);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(TailIsNull(a));

    ASSERT_TRUE(a.InsertGap(1));
    EXPECT_EQ(Values(a), (std::vector<int>{0, -1, 2, 3}));
    ASSERT_TRUE(a.InsertGap(4));  // at the count: a null slot at the end
    EXPECT_EQ(Values(a), (std::vector<int>{0, -1, 2, 3, -1}));
    a.RemoveAt(1, 1);  // a null slot: nothing to destroy
    EXPECT_EQ(Values(a), (std::vector<int>{0, 2, 3, -1}));
    EXPECT_EQ(Item::destroyed, before);
}

TEST(aDynArray, DeleteAllDestroysEveryElementAndTheBlock) {
    auto* a = new aDynArray<Item>;
    for (int i = 0; i < 12; ++i) a->Add(new Item(i));
    a->InsertGap(3);
    const int before = Item::destroyed;
    a->DeleteAll();
    EXPECT_EQ(Item::destroyed, before + 12);
    EXPECT_EQ(a->items, nullptr);
    EXPECT_EQ(a->GetTop(), 0);
    ASSERT_TRUE(a->Add(new Item(1)));  // still usable: the block is made again
    EXPECT_EQ(a->capacity, 10);
    a->DeleteAll();
    delete a;
}

TEST(aDynArray, DestroyingASharedElementDropsOneOwner) {
    aDynArray<Item> a, b;
    Item* shared = new Item(1);
    ASSERT_EQ(__instance__(shared), shared);  // a second owner
    a.Add(shared);
    b.Add(shared);
    const int before = Item::destroyed;
    a.RemoveAt(0, 1);  // others still hold it: one owner less, not destroyed
    EXPECT_EQ(Item::destroyed, before);
    EXPECT_EQ(__getinstancecount__(shared), 0);
    EXPECT_EQ(shared->value, 1);
    b.DeleteAll();  // the last owner destroys it
    EXPECT_EQ(Item::destroyed, before + 1);

    Item onStack(2);  // not an allocator block: left alone
    Item* outside = &onStack;
    asm volatile("" : "+r"(outside));  // the compiler cannot tell it lies on the stack
    a.Add(outside);
    a.RemoveAt(0, 1);
    EXPECT_EQ(Item::destroyed, before + 1);
    EXPECT_EQ(a.GetTop(), 0);
}

class aDynArrayFile : public TempGameFolder {};

TEST_F(aDynArrayFile, LoadSaveRoundTripAndRefusals) {
    aDynArray<Item> a;
    for (int i = 0; i < 3; ++i) a.Add(new Item(100 + i));
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("arr.bin", GENERIC_WRITE));
        ASSERT_EQ(a.LoadSave(&f, 2, 0), 1);
        f.Close();
    }
    EXPECT_EQ(ReadBytes("arr.bin"), (std::vector<uint8_t>{3, 0, 0, 0, 100, 0, 0, 0, 101, 0, 0, 0, 102, 0, 0, 0}));

    for (int i = 0; i < 3; ++i) a.Get(i)->value = 0;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("arr.bin", GENERIC_READ));
        ASSERT_EQ(a.LoadSave(&f, 1, 0), 1);
        f.Close();
    }
    EXPECT_EQ(Values(a), (std::vector<int>{100, 101, 102}));

    gErr.echo = 0;
    // A stored count different from the present one touches no element.
    aDynArray<Item> b;
    for (int i = 0; i < 2; ++i) b.Add(new Item(7));
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("arr.bin", GENERIC_READ));
        EXPECT_EQ(b.LoadSave(&f, 1, 0), 0);
        f.Close();
    }
    EXPECT_EQ(Values(b), (std::vector<int>{7, 7}));
    EXPECT_NE(std::string(aErr::LastText()).find("howMany != GetTop() -> 2"), std::string::npos) << aErr::LastText();

    // An element that fails stops the load at once; those before it stay loaded.
    for (int i = 0; i < 3; ++i) a.Get(i)->value = 0;
    a.Get(1)->failOn = 1;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("arr.bin", GENERIC_READ));
        EXPECT_EQ(a.LoadSave(&f, 1, 0), 0);
        f.Close();
    }
    EXPECT_EQ(Values(a), (std::vector<int>{100, 0, 0}));
    EXPECT_NE(std::string(aErr::LastText()).find("Reading error -> Instance -> 1"), std::string::npos) << aErr::LastText();

    EXPECT_EQ(a.LoadSave(nullptr, 1, 0), 0);
    EXPECT_NE(std::string(aErr::LastText()).find("fp == NULL"), std::string::npos);
    gErr.echo = 1;

    // An empty array saves the count 0 and reloads without records.
    aDynArray<Item> empty;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("empty.bin", GENERIC_WRITE));
        ASSERT_EQ(empty.LoadSave(&f, 2, 0), 1);
        f.Close();
        ASSERT_TRUE(f.Open("empty.bin", GENERIC_READ));
        EXPECT_EQ(empty.LoadSave(&f, 1, 0), 1);
        f.Close();
    }
    EXPECT_EQ(ReadBytes("empty.bin"), (std::vector<uint8_t>{0, 0, 0, 0}));
    a.DeleteAll();
    b.DeleteAll();
}

}  // namespace
