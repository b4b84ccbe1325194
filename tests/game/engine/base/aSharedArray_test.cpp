#include "game/engine/base/aSharedArray.h"

#include <gtest/gtest.h>

#include <string>

#include "engine3d/globals/memory.h"
#include "engine3d/system/log.h"

namespace {

TEST(aSharedString, ReferenceCountsOfCopiesAndAssignments) {
    aSharedString a("DATA\\03\\");
    EXPECT_EQ(a.RefCount(), 1);
    {
        aSharedString b(a);  // a second handle on the same header
        EXPECT_EQ(a.Header(), b.Header());
        EXPECT_EQ(a.RefCount(), 2);

        const auto& same = b;
        b = same;  // self-assignment changes nothing
        EXPECT_EQ(a.RefCount(), 2);
        b = a;  // same header: nothing either
        EXPECT_EQ(a.RefCount(), 2);

        aSharedString c("other");
        aSharedHeader* otherHeader = c.Header();
        c = a;  // releases "other" (its last handle), takes a's header
        EXPECT_EQ(a.RefCount(), 3);
        EXPECT_EQ(__getinstancecount__(otherHeader), kMemAlreadyReleased);
    }
    EXPECT_EQ(a.RefCount(), 1);
    EXPECT_STREQ(a.Text(), "DATA\\03\\");
}

TEST(aSharedString, ReleaseFreesOnlyWithTheLastHandle) {
    // Looking at a released block writes a log line, and the log's first line opens its file,
    // which allocates and could take over a block just freed: that line is written first.
    pLog->Add("released blocks are looked at below");
    aSharedString a("abc");
    aSharedString b = a;
    aSharedHeader* h = a.Header();
    void* data = h->data;

    a.Release();  // first release only decrements
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(h->refs, 1);
    EXPECT_EQ(__getinstancecount__(data), 0);
    EXPECT_STREQ(b.Text(), "abc");

    b.Release();  // the last one frees data and header, once
    EXPECT_TRUE(b.IsNull());
    EXPECT_EQ(__getinstancecount__(data), kMemAlreadyReleased);
    EXPECT_EQ(__getinstancecount__(h), kMemAlreadyReleased);
    b.Release();  // releasing a null handle is harmless
    EXPECT_TRUE(b.IsNull());
}

TEST(aSharedString, MovedHandlesKeepOneReference) {
    aSharedString a("abc");
    aSharedString b(static_cast<aSharedString&&>(a));
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b.RefCount(), 1);
    aSharedString c = b;
    c = static_cast<aSharedString&&>(b);  // two handles on one header become one
    EXPECT_EQ(c.RefCount(), 1);
    EXPECT_TRUE(b.IsNull());
}

TEST(aSharedString, AssignConcatEquals) {
    aSharedString s;
    s.Assign("abc", 2);
    EXPECT_STREQ(s.Text(), "ab");
    EXPECT_EQ(s.Count(), 3);

    s.Assign("abc", 10);  // a length past the text stops at its zero
    EXPECT_STREQ(s.Text(), "abc");
    EXPECT_EQ(s.Count(), 4);

    s.Assign(nullptr);  // the empty string: a one-byte block holding 0
    EXPECT_FALSE(s.IsNull());
    EXPECT_EQ(s.Count(), 1);
    EXPECT_STREQ(s.Text(), "");

    s.Assign("folder\\file");
    s.Assign(s.Text() + 7);  // the source lives in the buffer being replaced
    EXPECT_STREQ(s.Text(), "file");

    aSharedString folder("C:\\GAME\\");
    aSharedString path = folder.Concat("video.cfg");
    EXPECT_STREQ(path.Text(), "C:\\GAME\\video.cfg");
    EXPECT_EQ(path.RefCount(), 1);
    EXPECT_EQ(folder.RefCount(), 1);
    EXPECT_STREQ(aSharedString().Concat("x").Text(), "x");

    const aSharedString null;
    const struct { const aSharedString* s; const char* text; bool equal; } cases[] = {
        {&null, "", false}, {&null, nullptr, true}, {&path, nullptr, false},
        {&path, "C:\\GAME\\video.cfg", true}, {&path, "c:\\game\\video.cfg", false},
        {&path, "C:\\GAME\\video.cf", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.s->Equals(c.text), c.equal) << (c.text ? c.text : "null");
    EXPECT_STREQ(null.Text(), "");
}

TEST(aSharedArray, AllocationsSetCountAndBlocks) {
    aSharedArray<uint8_t> bytes;
    bytes.Create(0);
    EXPECT_TRUE(bytes.IsNull());  // n 0: nothing happens

    bytes.CreateEmpty();
    EXPECT_EQ(bytes.RefCount(), 1);
    EXPECT_EQ(bytes.Count(), 0);
    EXPECT_EQ(bytes.Data(), nullptr);

    const struct { int n; int blocks; } cases[] = {{1, 0}, {16, 0}, {17, 1}, {32, 1}, {33, 2}, {0, 0}};
    for (const auto& c : cases) {
        bytes.AllocBytes(c.n);
        EXPECT_EQ(bytes.Count(), c.n);
        EXPECT_EQ(bytes.Header()->blocks, c.blocks) << c.n;
        EXPECT_EQ(bytes.Data() == nullptr, c.n == 0);
        for (int i = 0; i < c.n; ++i) ASSERT_EQ(bytes.Data()[i], 0);  // zero-filled
    }

    aSharedArray<uint32_t> words;
    words.CreateEmpty();
    words.AllocWords(5);
    EXPECT_EQ(words.Count(), 5);
    words.Data()[4] = 0xDEADBEEF;  // room for five 4-byte words
    words.FreeData();
    EXPECT_EQ(words.Count(), 0);
    EXPECT_EQ(words.Data(), nullptr);
    EXPECT_EQ(words.RefCount(), 1);  // the header stays
}

TEST(aSharedArray, CopyIntoNeverPassesTheCount) {
    aSharedArray<char> a;
    a.Create(6);
    const char src[] = "ABCDEFGHIJ";
    const struct { int n; int first; const char* expect; } cases[] = {
        {-1, 0, "ABCDEF"}, {2, 1, "-AB---"}, {10, 4, "----AB"}, {-1, 3, "---ABC"},
        {3, 6, "------"}, {3, -1, "------"},
    };
    for (const auto& c : cases) {
        std::memset(a.Data(), '-', 6);
        a.CopyInto(src, c.n, c.first);
        EXPECT_EQ(std::string(a.Data(), 6), c.expect) << c.n << " " << c.first;
    }
    aSharedArray<char> null;
    null.CopyInto(src, 3, 0);  // nothing on a null handle
    EXPECT_TRUE(null.IsNull());
}

TEST(aTwoBufferRecord, CopiesShareBothBuffersAndTheLastReleasesThem) {
    aSharedArray<int32_t> words;
    words.AllocWords(4);
    aSharedString name("wall");
    {
        aTwoBufferRecord<aSharedArray<int32_t>, aSharedString> record;
        record.first = 7, record.fourth = 9;
        record.second = words;
        record.third = name;
        EXPECT_EQ(words.RefCount(), 2);
        EXPECT_EQ(name.RefCount(), 2);
        {
            const aTwoBufferRecord<aSharedArray<int32_t>, aSharedString> copy = record;
            EXPECT_EQ(copy.first, 7);
            EXPECT_EQ(copy.fourth, 9);
            EXPECT_EQ(copy.second.Header(), words.Header());
            EXPECT_EQ(words.RefCount(), 3);
            EXPECT_EQ(name.RefCount(), 3);
        }
        EXPECT_EQ(words.RefCount(), 2);
        EXPECT_EQ(name.RefCount(), 2);
    }
    // Each record let go of both of its buffers, and the buffers live on in their own handles.
    EXPECT_EQ(words.RefCount(), 1);
    EXPECT_EQ(name.RefCount(), 1);
    EXPECT_STREQ(name.Text(), "wall");
}

TEST(ekglQuad, FillWritesFromFirstUpToTheFourth) {
    const struct { int count; int first; const char* written; } cases[] = {
        {0, 2, "..xx"}, {0, 0, "xxxx"}, {1, 1, ".x.."}, {9, 1, ".xxx"}, {2, 3, "...x"}, {0, 4, "...."},
        {0, -1, "...."},
    };
    for (const auto& c : cases) {
        ekglQuad q;
        q.Fill(7.5f, c.count, c.first);
        std::string got;
        for (float v : q.c) got += v == 7.5f ? 'x' : '.';
        EXPECT_EQ(got, c.written) << c.count << " " << c.first;
    }
    ekglQuad a, b;
    a.Fill(1.0f, 0, 0);
    b.Copy(a);
    EXPECT_EQ(b.c[3], 1.0f);
}

}  // namespace
