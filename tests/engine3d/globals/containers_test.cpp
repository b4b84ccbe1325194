#include <gtest/gtest.h>

#include <string>

#include "engine3d/globals/atom.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/globals/tstring.h"

namespace {

TEST(TArray, AddGrowsToTwiceTheCountPlusFour) {
  TArray<int> a;
  std::vector<int> capacities;
  for (int i = 0; i < 29; ++i) {
    a.Add(i);
    if (capacities.empty() || capacities.back() != a.capacity) capacities.push_back(a.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 12, 28, 60}));
  for (int i = 0; i < 29; ++i) EXPECT_EQ(a[i], i);
}

TEST(TArray, CapacityReserveAppendAndFree) {
  TArray<int> a;
  for (int i = 0; i < 10; ++i) a.Add(i);
  a.SetCapacity(3);  // keeps the first three items
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.capacity, 3);
  EXPECT_EQ(a[2], 2);
  const int more[] = {7, 8};
  a.Append(more, 2);  // exact reservation
  EXPECT_EQ(a.capacity, 5);
  EXPECT_EQ(a[4], 8);
  TArray<int> copy(a);
  EXPECT_EQ(copy.capacity, 5);
  EXPECT_NE(copy.data, a.data);
  a.Free();
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.capacity, 0);
  a.Free();
  EXPECT_EQ(a.capacity, 0);
}

TEST(TArray, ReallocateArrayBufferKeepsSharedBuffersForTheirOtherOwners) {
  auto* p = static_cast<unsigned char*>(ReallocateArrayBuffer(nullptr, 16, 0));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
  p[0] = 42;
  __instance__(p);  // a second owner
  auto* q = static_cast<unsigned char*>(ReallocateArrayBuffer(p, 32, 16));
  EXPECT_EQ(q[0], 42);
  EXPECT_EQ(__getinstancecount__(p), 0);  // p lost one owner and is still valid
  EXPECT_EQ(ReallocateArrayBuffer(q, 0, 32), nullptr);
  EXPECT_LT(__getinstancecount__(q), 0);
  __delete__(p);
}

struct Counted {
  static int alive;
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(TArray, DeleteAllFollowsTheOwnerRule) {
  TArray<Counted*> a;
  Counted* shared = new Counted;
  Counted* sole = new Counted;
  int notTracked = 0;
  __instance__(shared);
  a.Add(shared);
  a.Add(sole);
  a.Add(reinterpret_cast<Counted*>(&notTracked));  // not an allocator block: left alone
  a.DeleteAll();
  EXPECT_EQ(Counted::alive, 1);  // the shared object lives on with no extra owner
  EXPECT_EQ(__getinstancecount__(shared), 0);
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.data, nullptr);
  delete shared;
  EXPECT_EQ(Counted::alive, 0);
}

TEST(NameHash, KnownValuesAndBuckets) {
  EXPECT_EQ(static_cast<uint32_t>(NameHash("abc")), 0x7E5065A4u);
  EXPECT_EQ(NameHash("abc") & 4095, 1444);
  EXPECT_EQ(NameHash("abc") & 1023, 420);
  EXPECT_EQ(NameHash(""), 0);
  // Five to eight characters hash only the first four, nine to twelve only the first eight.
  EXPECT_EQ(NameHash("abcde"), NameHash("abcdxyz"));
  EXPECT_EQ(NameHash("abcdefghi"), NameHash("abcdefghXYZ"));
  EXPECT_NE(NameHash("abcdefghijklm"), NameHash("abcdefghijklz"));
  // Signed characters: a byte above 127 is negative.
  EXPECT_EQ(NameHash("\xE9"), HashMix(-23, 0, 0));
}

TEST(THashDeathTest, SizeNotPowerOfTwoStops) {
  THash<int, 4096> ok;
  EXPECT_EQ(ok.Size(), 4096);
  using Bad = THash<int, 1000>;
  EXPECT_DEATH({ Bad bad; }, "THash<class,size> error: size not power of 2.");
}

TEST(TString, AssignAppendAndCompare) {
  TString s;
  EXPECT_EQ(s.capacity, 128);
  std::string longText(200, 'x');
  s = longText.c_str();
  EXPECT_EQ(s.capacity, 200);
  EXPECT_EQ(s.length, 200);
  EXPECT_EQ(longText, s.c_str());

  TString t(5);
  t = "abc";
  t += "def";
  EXPECT_TRUE(t == "abcdef");
  EXPECT_EQ(t.length, 6);
  EXPECT_EQ(t.capacity, 6);
  TString u = t + "!";
  EXPECT_TRUE(u == "abcdef!");
  TString copy(u);
  EXPECT_NE(copy.text, u.text);
  EXPECT_TRUE(copy == u);
  EXPECT_EQ(TString("%d-%s", 7, "x").capacity, 3);
  t[1000] = 'Z';  // outside the buffer: nothing of the text changes
  EXPECT_TRUE(t == "abcdef");
}

TEST(TString, PositionsPiecesAndDeletes) {
  struct PosCase {
    const char* text;
    const char* sub;
    int start, want;
  } pos[] = {{"abc", "x", 0, 0}, {"abc", "a", 0, 0}, {"abcabc", "c", 1, 2}, {"abcabc", "a", 1, 3},
             {"name.ext", ".", 0, 4}};
  for (const auto& c : pos) EXPECT_EQ(TString("%s", c.text).Pos(c.sub, c.start), c.want) << c.text << " " << c.sub;

  struct PieceCase {
    const char* text;
    int start, n;
    const char* want;
  } pieces[] = {{"abcdef", 3, -1, "cdef"}, {"abcdef", 10, 2, ""}, {"abcdef", 1, 2, "abc"},
                {"abcdef", 0, -1, "abcdef"}, {"name.ext", 1, 3, "name"}, {"name.ext", 5, -1, ".ext"}};
  for (const auto& c : pieces) {
    TString src("%s", c.text), dst(1);
    dst.Copy(&src, c.start, c.n);  // grows a too small buffer
    EXPECT_TRUE(dst == c.want) << c.text << " " << c.start << " " << c.n << " -> " << dst.c_str();
    src.Copy(c.start, c.n);
    EXPECT_TRUE(src == c.want);
  }

  struct DeleteCase {
    const char* text;
    int start, n;
    const char* want;
  } deletes[] = {{"abcdef", 2, 2, "adef"}, {"abcdef", 3, -1, "ab"}, {"abcdef", 0, 2, "abcdef"},
                 {"abcdef", 2, 0, "abcdef"}, {"abcdef", 5, 10, "abcd"}, {"abc", 9, 1, "abc"}};
  for (const auto& c : deletes) {
    TString s("%s", c.text);
    s.Delete(c.start, c.n);
    EXPECT_TRUE(s == c.want) << c.text << " " << c.start << " " << c.n << " -> " << s.c_str();
    EXPECT_EQ(s.length, static_cast<int>(std::strlen(c.want)));
  }

  EXPECT_EQ(TString("42abc").NVal(-1, 0), 42);
  EXPECT_EQ(TString("key=17").NVal(5, -1), 17);
  EXPECT_DOUBLE_EQ(TString("v=2.5").RVal(3, -1), 2.5);
}

TEST(TAtom, AddFindAndIds) {
  const int base = pAtomMng->count;
  EXPECT_EQ(pAtomMng->Add("wood"), base + 1);
  TAtom found("wood");
  EXPECT_EQ(static_cast<int>(found), base);
  EXPECT_STREQ(pAtomMng->Get(base), "wood");
  EXPECT_TRUE(found == "wood");
  EXPECT_FALSE(found != "wood");
  TAtom missing("stone");
  EXPECT_EQ(missing.id, -1);
  TAtom outside(base + 5);
  EXPECT_EQ(outside.id, -1);
  EXPECT_EQ(outside.name, nullptr);
  EXPECT_FALSE(outside == "wood");
  EXPECT_FALSE(outside != "wood");
}

TEST(TAtom, BucketHoldsAnOwnerOfEachRecord) {
  TAtomMng table;
  table.Add("oak");
  table.Add("oak");  // a second atom with the same name shares the bucket
  const TArray<TAtomRec*>& bucket = table.table[THash<TAtomRec*, 4096>::Bucket(NameHash("oak"))];
  ASSERT_EQ(bucket.count, 2);
  for (int i = 0; i < bucket.count; ++i) {
    EXPECT_EQ(bucket[i]->id, i);
    EXPECT_EQ(__getinstancecount__(bucket[i]), 1) << "record " << i;
  }
  EXPECT_EQ(table.Find("oak").id, 0);
}

}  // namespace
