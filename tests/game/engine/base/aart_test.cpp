/*
 * Builds small archives byte by byte and reads their members back through aArtHandler and
 * aFileIoArt. The fixture sets up what the handler needs first: an active configuration with the
 * temporary folder as its root, and zones whose folder names give the archive file names, such as
 * 03 for DATA/03.at3. Tests then write an archive, open it by space and kind of key, and ask for
 * members by name. Damaged archives must already be refused at Open.
 */
#include "game/engine/base/aart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "engine3d/globals/memory.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIOArt.h"

namespace {

using Bytes = std::vector<uint8_t>;

// With useRawSize the directory states rawSize whatever data holds, which lets a test claim sizes
// that the file does not contain.
struct Member {
    std::string name;
    Bytes data;
    int64_t sizeOverride = -1;    // stored size when >= 0 (or negative via the raw word)
    uint32_t rawSize = 0;         // used when useRawSize
    bool useRawSize = false;
};

// Writes the low byte first on any host: 0xABCD becomes CD AB 00 00. The four bytes must already
// exist in b.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// An archive: header, directory, then the members' data in order.
Bytes MakeArchive(const std::vector<Member>& members, uint32_t countOverride = 0) {
    // A 32-byte header, then 255 bytes per member; with three members the data starts at 32 + 765
    // = 797.
    const size_t dirEnd = 32 + 255 * members.size();
    Bytes b(dirEnd, 0);
    // An override of 0 means none, so the real number of members is stored.
    Put32(b, 12, countOverride ? countOverride : uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        const size_t rec = 32 + 255 * i;
        // The name is copied without its closing zero; the zero-filled record supplies it. It has
        // to stay shorter than 243 bytes, where the offset begins.
        std::memcpy(&b[rec], m.name.c_str(), m.name.size());
        // The current end of b is where this member's data is appended below, so the offset must
        // be stored before the insert.
        Put32(b, rec + 243, uint32_t(b.size()));
        Put32(b, rec + 247, m.useRawSize ? m.rawSize : uint32_t(m.data.size()));
        Put32(b, rec + 251, 0xABCD);
        b.insert(b.end(), m.data.begin(), m.data.end());
    }
    return b;
}

class aArtTest : public TempGameFolder {
protected:
    void SetUp() override {
        // The base class comes first, because dir_ is used right after.
        TempGameFolder::SetUp();
        config.rootPath.SetString((dir_.string() + "\\").c_str());
        config.discPath.SetString((dir_.string() + "\\").c_str());
        aConfig::SetActive(&config);
        for (auto [id, folder] : {std::pair{3, "03"}, {21, "GL"}, {22, "SY"}}) {
            auto* z = new aZone;
            ASSERT_TRUE(z->Init(id, "Space", folder, 102, 1));
            zones.zones.Add(z);
        }
        ASSERT_TRUE(handler.Init());
        handler.zoneHandler = &zones;
        std::filesystem::create_directories(dir_ / "DATA");
    }
    void TearDown() override {
        handler.CloseAll();
        // The active configuration points into this fixture, so it is cleared before the fixture
        // is destroyed.
        aConfig::SetActive(nullptr);
        TempGameFolder::TearDown();
    }
    aConfig config;
    aZoneHandler zones;
    aArtHandler handler;
};

TEST_F(aArtTest, MembersByNameWithZeroedTail) {
    WriteBytes("DATA/03.at3", MakeArchive({{"image\\door.tga", {1, 2, 3, 4, 5}}, {"IMAGE\\Door.TGA", {9}},
                                           {"empty", {}}}));
    ASSERT_TRUE(handler.Open(3, 1));
    uint8_t* door = handler.GetData("IMAGE\\DOOR.TGA", 3, 1);
    ASSERT_NE(door, nullptr);
    // GetData leaves the member's size in this global, so it has to be read before the next call.
    EXPECT_EQ(aArtLastRecSize, 5);  // the first of the two equal names
    EXPECT_EQ(std::memcmp(door, "\x01\x02\x03\x04\x05", 5), 0);
    for (int i = 0; i < aArt::kTail; ++i) ASSERT_EQ(door[5 + i], 0) << i;
    // The block belongs to the caller, who releases it with __delete__.
    __delete__(door);
    uint8_t* empty = handler.GetData("EMPTY", 3, 1);
    // An empty member still yields a block; null is kept for failures.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(aArtLastRecSize, 0);
    __delete__(empty);
    EXPECT_EQ(handler.GetData("missing", 3, 1), nullptr);
    EXPECT_EQ(handler.GetData("empty", 4, 1), nullptr);  // no archive for that space
}

TEST_F(aArtTest, KeysOpenOnceAndShareTheSystemArchive) {
    WriteBytes("DATA/03.at3", MakeArchive({{"a", {1}}}));
    WriteBytes("DATA/SY.at3", MakeArchive({{"menu", {7, 7}}}));
    ASSERT_TRUE(handler.Open(3, 1));
    // Opening the same key again succeeds without adding an archive.
    ASSERT_TRUE(handler.Open(3, 1));
    EXPECT_EQ(handler.archives->GetTop(), 1);
    ASSERT_TRUE(handler.Open(22, 2));
    ASSERT_TRUE(handler.Open(21, 2));  // served by the archive under (22, 2)
    EXPECT_EQ(handler.archives->GetTop(), 2);
    // Found although the second number was 2 at Open: space 21 reaches the shared archive here
    // with 3 as well.
    uint8_t* m = handler.GetData("MENU", 21, 3);
    ASSERT_NE(m, nullptr);
    __delete__(m);
    EXPECT_FALSE(handler.Open(3, 7));
    EXPECT_TRUE(handler.Close(9, 1));  // nothing open for it
    EXPECT_EQ(handler.archives->GetTop(), 2);
    // Closing through space 21 removes the shared archive, so space 22 loses it too.
    EXPECT_TRUE(handler.Close(21, 4));
    EXPECT_EQ(handler.archives->GetTop(), 1);
    EXPECT_EQ(handler.GetData("menu", 22, 2), nullptr);
}

TEST_F(aArtTest, DamagedArchivesFailWithTheirName) {
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than the header", Bytes(20, 0)},
        {"count larger than the file", MakeArchive({{"a", {1, 2}}}, 1000000)},
        {"huge count", MakeArchive({}, 0xFFFFFFFFu)},
        {"member past the end", [] {
             Bytes b = MakeArchive({{"a", {1, 2, 3}}});
             b.resize(b.size() - 1);
             return b;
         }()},
        {"negative size", MakeArchive({{"a", {1}, -1, 0xFFFFFFF0u, true}})},
    };
    // The same file name is used for each case, and the report must contain it so that the damaged
    // archive can be identified.
    for (const Case& c : cases) {
        WriteBytes("DATA/03.at3", c.file);
        EXPECT_FALSE(handler.Open(3, 2)) << c.what;
        EXPECT_NE(std::string(aErr::LastText()).find("03.at3"), std::string::npos) << c.what << ": " << aErr::LastText();
    }
    std::filesystem::remove(dir_ / "DATA/03.at3");
    EXPECT_FALSE(handler.Open(3, 2));
    // None of the failed opens may leave an entry behind.
    EXPECT_EQ(handler.archives->GetTop(), 0);
}

TEST_F(aArtTest, OversizedMemberIsRefused) {
    // A member of 9,999,937 bytes needs a block above 10,000,000 bytes; one byte less fits.
    Bytes dir = MakeArchive({{"big", {}, -1, 9999937, true}, {"fits", {}, -1, 9999936, true}});
    // Both records point at the first byte after the directory, 32 + 2 * 255 = 542, so one stretch
    // of data serves both.
    Put32(dir, 32 + 243, uint32_t(dir.size()));
    Put32(dir, 32 + 255 + 243, uint32_t(dir.size()));
    WriteBytes("DATA/03.at3", dir);
    // Lengthens the file without writing the data out. Without it both members would reach past
    // the end and Open would refuse the archive.
    std::filesystem::resize_file(dir_ / "DATA/03.at3", dir.size() + 9999937);
    ASSERT_TRUE(handler.Open(3, 1));
    EXPECT_EQ(handler.GetData("big", 3, 1), nullptr);
    uint8_t* fits = handler.GetData("fits", 3, 1);
    ASSERT_NE(fits, nullptr);
    __delete__(fits);
}

TEST_F(aArtTest, MemberReadAsAFile) {
    WriteBytes("DATA/03.at3", MakeArchive({{"seq.vxm", {10, 11, 12, 13, 14, 15}}}));
    ASSERT_TRUE(handler.Open(3, 1));
    aFileIoArt f;
    ASSERT_TRUE(f.Open("SEQ.VXM", 'f', 3, 1));
    EXPECT_EQ(f.memberSize, 6);
    uint8_t b[8];
    ASSERT_TRUE(f.Read(b, 2));
    EXPECT_EQ(b[1], 11);
    // GetBuffer follows the read position: after two bytes it points at the third, 12.
    EXPECT_EQ(*f.GetBuffer(), 12);
    ASSERT_TRUE(f.Read(b, 4));  // exactly the rest
    EXPECT_EQ(f.position, 6);
    // With nothing left, even one byte fails and the position stays at 6.
    EXPECT_FALSE(f.Read(b, 1));
    EXPECT_EQ(f.position, 6);
    EXPECT_FALSE(f.Read(b, -1));
    // The first ReadBuf succeeds although Read has already used up the member and 100 exceeds its
    // six bytes; the second one fails.
    EXPECT_TRUE(f.ReadBuf(100));
    EXPECT_FALSE(f.ReadBuf(100));
    // A block size above the member's size is not taken over.
    f.SetBlockSize(7);
    EXPECT_EQ(f.blockSize, 6);
    aFileIoArt missing;
    EXPECT_FALSE(missing.Open("nothing", 'f', 3, 1));
    EXPECT_NE(std::string(aErr::LastText()).find("nothing"), std::string::npos);
    // After a failed Open the object can still be called: reads fail and the buffer is null.
    EXPECT_FALSE(missing.Read(b, 0 + 1));
    EXPECT_EQ(missing.GetBuffer(), nullptr);
}

}  // namespace
