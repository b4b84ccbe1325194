// Inspection link against a test tool listening on loopback.
#include "engine3d/mea/mea.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/model.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/watch.h"
#include "platform/kernel/time.h"
#include "platform/net/loopback_support.h"

namespace {

// Counts the link's notifications. The counters are atomic because the link's thread raises them
// while the test reads them.
class Link : public TMEA {
 public:
  // The thread has to end here, while the overrides and counters still exist; once the base
  // destructor runs, virtual calls no longer reach this class.
  ~Link() override { Stop(); }
  void OnConnect() override { ++connects; }
  void OnConnectId() override { ++ids; }
  void OnDisconnect() override { ++disconnects; }
  std::atomic<int> connects{0}, ids{0}, disconnects{0};
};

// Takes the place of the model manager: saving gives a fixed byte pattern that a test can
// recognise in the reply, loading and commands are recorded.
class FakeModels : public TMEAModels {
 public:
  int DynamicSaveToStream(TStream& s) override {
    const uint8_t state[8] = {1, 0, 0, 0, 9, 8, 7, 6};
    s.Write(state, 8);
    return 0;
  }
  int DynamicLoadFromStream(TStream& s) override {
    uint8_t b[64];
    const int n = s.Read(b, sizeof b);
    // A read result of zero or below gives an empty vector instead of a range that ends before it
    // begins.
    loaded.assign(b, b + (n > 0 ? n : 0));
    return 0;
  }
  void Command(int32_t index) override { commands.push_back(index); }
  std::vector<uint8_t> loaded;
  std::vector<int32_t> commands;
};

// Declared ahead because Block uses it before its definition.
std::string Int32(int32_t v);

// tag: four characters.
std::string Block(const char* tag, int32_t length, const std::string& payload = "") {
  // The length is passed separately from the payload so that a test can send a block whose length
  // is wrong, such as 100 with ten bytes behind it. Exactly four tag bytes are copied, printable
  // or not.
  return std::string(tag, 4) + Int32(length) + payload;
}

std::string Int32(int32_t v) {
  std::string b;
  // Lowest byte first, so 12 becomes 0C 00 00 00. The cast to unsigned gives negative values their
  // two's complement bytes: -5 becomes FB FF FF FF.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return b;
}

int32_t ReadI32(const uint8_t* p) {
  int32_t v;
  // Copied rather than cast, since p may point anywhere in a byte buffer and need not be aligned
  // for an int32_t.
  std::memcpy(&v, p, 4);
  return v;
}

// The link's thread writes to the watch window under the scene lock, also after a reply went out.
bool WatchHas(TSysWatch& w, const std::string& line) {
  // Held for the whole search, so the link's thread cannot add or change lines while they are
  // compared.
  TMEA::SceneHold hold;
  for (int i = 0; i < w.GetBufferCount(); ++i)
    if (line == w.GetBuffer(i)->text) return true;
  return false;
}

// Time stands still until the test moves it.
struct ManualClock {
  ManualClock() { platform::testing::UseManualClock(true, 1000); }
  // Restoring the clock in the destructor also covers a test that leaves early through a failed
  // ASSERT.
  ~ManualClock() { platform::testing::UseManualClock(false); }
};

// A tool with one link connected to it; the hello has been read and checked.
struct LinkFixture : ::testing::Test {
  void SetUp() override {
    // Port, watch and models are set before Connect, because the link's thread starts there and
    // uses them.
    link.port = tool.port;
    link.watch = &watch;
    link.models = &models;
    link.Connect("127.0.0.1");
    peer = tool.Accept();
    ASSERT_NE(peer, INVALID_SOCKET);
    uint8_t hello[16];
    ASSERT_EQ(looptest::ReadExact(peer, hello, 16), 16);
    EXPECT_EQ(std::memcmp(hello, "MEAC", 4), 0);
    // The length counts what follows the first eight bytes, here two integers, so the hello is 16
    // bytes in all.
    EXPECT_EQ(ReadI32(hello + 4), 8);
    EXPECT_EQ(ReadI32(hello + 8), 1000);
    EXPECT_EQ(ReadI32(hello + 12), -1);
  }
  void TearDown() override {
    if (peer != INVALID_SOCKET) closesocket(peer);
  }
  // Sends a frame tree request and reads the whole reply; afterwards every block sent before it
  // has been handled.
  std::vector<uint8_t> FrameTree() {
    EXPECT_TRUE(looptest::SendAllBytes(peer, Block("FRMM", 0)));
    uint8_t head[16];
    // An empty result tells the caller that no reply came; the tests check for it before going on.
    if (looptest::ReadExact(peer, head, 16) != 16) return {};
    const int n = ReadI32(head + 8);
    std::vector<uint8_t> reply(head, head + 16);
    // The head stays at the front of the reply, followed by n records of 260 bytes; with three
    // frames that makes 16 + 780 = 796 bytes.
    reply.resize(16 + 260 * static_cast<size_t>(n));
    EXPECT_EQ(looptest::ReadExact(peer, reply.data() + 16, 260 * n), 260 * n);
    return reply;
  }
  // The order of these members matters: link is declared after tool, watch and models, so it is
  // destroyed first and its thread has ended before the objects it uses go away.
  looptest::Listener tool;
  TSysWatch watch;
  FakeModels models;
  Link link;
  SOCKET peer = INVALID_SOCKET;
};

TEST(LinkDefaults, ALinkTalksToTheEngineWatchWindowAndModelManager) {
  looptest::Listener tool;
  Link link;
  EXPECT_EQ(link.watch, pWatch);
  EXPECT_EQ(link.models, ModelMngLink());
  // The expected count of 0 in the reply holds only while the engine's manager is empty.
  ASSERT_EQ(pModelMng->GetModelCount(), 0);
  pWatch->Clear();
  link.port = tool.port;
  link.Connect("127.0.0.1");
  SOCKET peer = tool.Accept();
  ASSERT_NE(peer, INVALID_SOCKET);
  uint8_t hello[16];
  ASSERT_EQ(looptest::ReadExact(peer, hello, 16), 16);
  // The model state reply is the engine model manager's: no models, a count of 0.
  ASSERT_TRUE(looptest::SendAllBytes(peer, Block("MSID", 4, Int32(12)) + Block("MODM", 0)));
  uint8_t reply[12];
  // MSID was sent ahead of MODM and blocks are handled in order, so once this reply has arrived
  // the connection id has been processed too.
  ASSERT_EQ(looptest::ReadExact(peer, reply, 12), 12);
  EXPECT_EQ(std::memcmp(reply, "MODM", 4), 0);
  EXPECT_EQ(ReadI32(reply + 4), 4);
  EXPECT_EQ(ReadI32(reply + 8), 0);
  TMEA::LockScene();
  bool said = false;
  for (int i = 0; i < pWatch->GetBufferCount(); ++i)
    if (std::string(pWatch->GetBuffer(i)->text) == "MEA Server connection id 12") said = true;
  // Released before Stop: the link's thread takes this lock to write to the watch window, and
  // holding it while waiting for that thread to end could block both.
  TMEA::UnlockScene();
  EXPECT_TRUE(said);
  closesocket(peer);
  link.Stop();
}

TEST_F(LinkFixture, FrameTreeRecordsLinkFramesByIndex) {
  TFrame* parent;
  TFrame* child;
  {
    // Changed under the scene lock, as the engine frame changes the scene.
    TMEA::SceneHold hold;
    parent = pFrameMng->CreateFrame("mea parent");
    // Longer than a record has room for: the name takes the 64 bytes from offset 8 up to 72,
    // including its terminator.
    child = pFrameMng->CreateFrame("mea child with a name longer than sixty-three characters, cut off");
    pFrameMng->root->AddChild(parent);
    parent->AddChild(child);
    TCamera* camera = pCameraMng->CreateCamera();
    child->AddObject(camera);
  }

  const std::vector<uint8_t> reply = FrameTree();
  EXPECT_EQ(link.connected.load(), 1);  // set before the first block is read
  EXPECT_EQ(link.connects.load(), 1);
  const int n = pFrameMng->GetFrameCount();
  ASSERT_EQ(reply.size(), 16u + 260u * n);
  EXPECT_EQ(std::memcmp(reply.data(), "FRMM", 4), 0);
  // The length covers the count, the record size and the records: for three frames 8 + 780 = 788,
  // which is 8 less than the whole reply.
  EXPECT_EQ(ReadI32(&reply[4]), 8 + 260 * n);
  EXPECT_EQ(ReadI32(&reply[12]), 260);
  auto record = [&](int i) { return &reply[16 + 260 * static_cast<size_t>(i)]; };
  // Records refer to each other by position in the frame manager. A frame that is not found gives
  // -9, which cannot be mistaken for the -1 that means no frame.
  auto indexOf = [&](TFrame* f) {
    for (int i = 0; i < n; ++i)
      if (pFrameMng->GetFrame(i) == f) return i;
    return -9;
  };
  const int ri = indexOf(pFrameMng->root), pi = indexOf(parent), ci = indexOf(child);
  // Offset 256 holds the index of the parent, -1 for the root; offset 244 holds the index of a
  // child, -1 where there is none.
  EXPECT_EQ(ReadI32(record(ri) + 256), -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(record(ri) + 8), "$root");
  EXPECT_EQ(ReadI32(record(pi) + 256), ri);
  EXPECT_EQ(ReadI32(record(pi) + 244), ci);
  EXPECT_EQ(ReadI32(record(pi) + 240), 1);
  EXPECT_EQ(ReadI32(record(pi) + 72), 0);
  EXPECT_EQ(ReadI32(record(ci) + 256), pi);
  EXPECT_EQ(ReadI32(record(ci) + 244), -1);
  // The same field reads 0 for the parent, which has no object, and 2 for the child, which holds a
  // camera.
  EXPECT_EQ(ReadI32(record(ci) + 72), 2);
  EXPECT_EQ(ReadI32(record(ci) + 76), 0);
  const uint8_t* name = record(ci) + 8;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name)), std::string(child->name).substr(0, 63));
  float one;
  std::memcpy(&one, record(ci) + 220, 4);
  EXPECT_EQ(one, 1.0f);
  EXPECT_TRUE(WatchHas(watch, "Frame manager requested."));
  pFrameMng->DeleteFrame(parent, 1);
}

// Sends known, unknown, short and oddly sized blocks in one go. If a single one were skipped by
// the wrong number of bytes, the next tag would be read from the wrong place and the later checks
// would fail.
TEST_F(LinkFixture, BlocksOfEveryKindKeepTheStreamInStep) {
  std::string blocks;
  blocks += Block("CAMM", 12, std::string(12, 'c'));         // ignored with its payload
  blocks += Block("ZZZZ", 0);                                 // unknown, empty
  blocks += Block("QQQQ", -5);                                // negative length: no payload
  // The literal is split after \x01 because the letters A and B are hex digits and would otherwise
  // become part of the escape.
  blocks += Block("\x01" "AB\xFF", 3, "xyz");                 // unknown, unprintable tag
  // The size is given explicitly, since a plain C string would end at the zero byte.
  blocks += Block("MSID", 2, std::string("\x07\x00", 2));                     // too short: ignored
  blocks += Block("MODD", 3, "abc");                          // too short: ignored
  // The first four bytes are the index; the two extra ones are consumed without effect.
  blocks += Block("MODD", 6, Int32(42) + "zz");               // command for model 42
  blocks += Block("RMDM", 5, "\x01\x02\x03\x04\x05");
  blocks += Block("MSID", 4, Int32(77));
  // Stopping the clock before sending puts all unknown blocks into the same report interval.
  ManualClock clock;
  ASSERT_TRUE(looptest::SendAllBytes(peer, blocks));
  ASSERT_FALSE(FrameTree().empty());
  // The first unknown block is told at once; those after it are counted until the interval has
  // passed.
  EXPECT_TRUE(WatchHas(watch, "MEA error: Unknown remote command 'ZZZZ' size 0."));
  EXPECT_FALSE(WatchHas(watch, "MEA error: Unknown remote command 'QQQQ' size -5.")) << "counted, not yet told";
  platform::testing::AdvanceClock(kMEAUnknownReportMs);
  ASSERT_FALSE(FrameTree().empty());
  // Two were counted, QQQQ and the unprintable one. The line names the last of them, with a
  // question mark for each byte that cannot be shown.
  EXPECT_TRUE(WatchHas(watch, "MEA error: 2 unknown remote commands, the last '?AB?' size 3."));
  EXPECT_TRUE(WatchHas(watch, "MEA Server connection id 77"));
  EXPECT_EQ(link.id.load(), 77);
  // One and not two, because the MSID block with two bytes was dropped without a notification.
  EXPECT_EQ(link.ids.load(), 1);
  EXPECT_EQ(models.commands, std::vector<int32_t>{42});
  EXPECT_EQ(models.loaded, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(link.connected.load(), 1);
}

// Each report of unknown blocks holds the scene lock: a flood of them is told once a second,
// and what is still counted when the connection ends is told then.
TEST_F(LinkFixture, AFloodOfUnknownBlocksIsReportedOnceASecond) {
  ManualClock clock;
  auto reports = [&] {
    TMEA::SceneHold hold;
    std::vector<std::string> lines;
    // The search text leaves out the first letter so that it finds both "Unknown remote command"
    // and "unknown remote commands".
    for (int i = 0; i < watch.GetBufferCount(); ++i)
      if (std::strstr(watch.GetBuffer(i)->text, "nknown remote command")) lines.emplace_back(watch.GetBuffer(i)->text);
    return lines;
  };
  std::string flood;
  // The first of these blocks is reported immediately, which leaves 4999 counted.
  for (int i = 0; i < 5000; ++i) flood += Block("JUNK", 1, "j");
  ASSERT_TRUE(looptest::SendAllBytes(peer, flood));
  ASSERT_FALSE(FrameTree().empty());
  EXPECT_EQ(reports(), std::vector<std::string>{"MEA error: Unknown remote command 'JUNK' size 1."});
  // One millisecond before the interval ends, so the next block is still just counted and brings
  // the total to 5000.
  platform::testing::AdvanceClock(kMEAUnknownReportMs - 1);
  ASSERT_TRUE(looptest::SendAllBytes(peer, Block("JUNK", 0)));
  ASSERT_FALSE(FrameTree().empty());
  EXPECT_EQ(reports().size(), 1u);
  platform::testing::AdvanceClock(1);
  // No new unknown block is sent here: handling the frame tree request is enough to bring out the
  // report that is due.
  ASSERT_FALSE(FrameTree().empty());
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[1], "MEA error: 5000 unknown remote commands, the last 'JUNK' size 0.");
  ASSERT_TRUE(looptest::SendAllBytes(peer, Block("JNK2", 0) + Block("JNK3", 2, "zz")));
  // Ends the sending side alone; the link sees the end of the stream, while the test can still
  // watch the link close its own side.
  shutdown(peer, SD_SEND);
  EXPECT_TRUE(looptest::PeerClosed(peer));
  // The last report is written as the connection ends, so the thread must be finished before the
  // lines are counted. The clock has not moved since the second report.
  ASSERT_TRUE(link.WaitForThread(5000));
  ASSERT_EQ(reports().size(), 3u);
  EXPECT_EQ(reports()[2], "MEA error: 2 unknown remote commands, the last 'JNK3' size 2.");
}

TEST_F(LinkFixture, ModelStateReplyCarriesTheSavedBytes) {
  // The request carries two bytes it does not need; they must be consumed, or the next request
  // would be out of step.
  ASSERT_TRUE(looptest::SendAllBytes(peer, Block("MODM", 2, "zz")));
  uint8_t reply[16];
  ASSERT_EQ(looptest::ReadExact(peer, reply, 16), 16);
  EXPECT_EQ(std::memcmp(reply, "MODM", 4), 0);
  EXPECT_EQ(ReadI32(reply + 4), 8);
  const uint8_t state[8] = {1, 0, 0, 0, 9, 8, 7, 6};
  EXPECT_EQ(std::memcmp(reply + 8, state, 8), 0);

  // The lock keeps the link's thread from using the pointer while it is changed.
  TMEA::LockScene();
  link.models = nullptr;  // no model manager: an empty state
  TMEA::UnlockScene();
  ASSERT_TRUE(looptest::SendAllBytes(peer, Block("MODM", 0)));
  ASSERT_EQ(looptest::ReadExact(peer, reply, 12), 12);
  // The empty state is a count of 0 in four bytes, the same as the engine's manager sends without
  // models.
  EXPECT_EQ(ReadI32(reply + 4), 4);
  EXPECT_EQ(ReadI32(reply + 8), 0);
}

TEST_F(LinkFixture, BrokenBlocksEndTheConnection) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case runs on a fresh connection: the previous one has ended.
  const Case cases[] = {
      {"truncated header", std::string("FRM")},
      {"truncated payload", Block("RMDM", 100, std::string(10, 'x'))},
      {"oversized payload", Block("RMDM", kMEAMaxPayload + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on across the connections of all cases, so each case checks for an increase
    // of one.
    const int before = link.disconnects.load();
    ASSERT_TRUE(looptest::SendAllBytes(peer, c.bytes));
    shutdown(peer, SD_SEND);
    EXPECT_TRUE(looptest::PeerClosed(peer));
    ASSERT_TRUE(link.WaitForThread(5000));
    EXPECT_EQ(link.disconnects.load(), before + 1);
    EXPECT_EQ(link.connected.load(), 0);
    // A connection that was made and then broken off by a bad block still ends with code 0; code 1
    // is for a link that could not connect.
    EXPECT_EQ(link.ExitCode(), 0);
    closesocket(peer);
    // The same link object connects again once its thread has ended. After the last case this
    // leaves an open peer, which TearDown closes.
    link.Connect("127.0.0.1");
    peer = tool.Accept();
    ASSERT_NE(peer, INVALID_SOCKET);
    uint8_t hello[16];
    ASSERT_EQ(looptest::ReadExact(peer, hello, 16), 16);
  }
  // The block was sent without its payload, so this line shows that the length alone leads to the
  // refusal.
  EXPECT_TRUE(WatchHas(watch, "MEA error: Block 'RMDM' size 16777217 over the limit 16777216."));
}

TEST_F(LinkFixture, StopEndsASilentConnection) {
  // The peer sends nothing after the hello, so Stop has to end a thread that is waiting for data.
  // The wait of 0 below shows that the thread is finished when Stop returns.
  link.Stop();
  EXPECT_TRUE(link.WaitForThread(0));
  EXPECT_EQ(link.disconnects.load(), 1);
  EXPECT_TRUE(looptest::PeerClosed(peer));
}

TEST(MEA, WithoutAToolAndRetryTheThreadEndsWithCodeOne) {
  Link link;
  link.port = looptest::UnusedPort();
  link.Connect("127.0.0.1");
  ASSERT_TRUE(link.WaitForThread(5000));
  EXPECT_EQ(link.ExitCode(), 1);
  // Neither notification may come for a connection that was not made.
  EXPECT_EQ(link.connects.load() + link.disconnects.load(), 0);
}

TEST(MEA, RetryingLinkReachesAToolThatStartsLaterAndEndsOnClose) {
  const int port = looptest::UnusedPort();
  Link link;
  link.port = port;
  link.retry = 1;
  link.Connect("127.0.0.1");
  EXPECT_FALSE(link.WaitForThread(250));  // still trying
  looptest::Listener* tool = nullptr;
  {
    // Take the same port for the tool now.
    looptest::Start();
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SOCKADDR_IN a = looptest::LoopbackAddress(port);
    ASSERT_EQ(bind(s, reinterpret_cast<SOCKADDR*>(&a), sizeof a), 0);
    listen(s, 5);
    // The new Listener brings a socket and port of its own. Its socket is closed and replaced by
    // the one bound above, which the Listener then uses in Accept.
    tool = new looptest::Listener;
    closesocket(tool->handle);
    tool->handle = s;
    tool->port = port;
  }
  SOCKET peer = tool->Accept();
  ASSERT_NE(peer, INVALID_SOCKET);
  uint8_t hello[16];
  EXPECT_EQ(looptest::ReadExact(peer, hello, 16), 16);
  // Unlike Stop, Close does not interrupt a waiting receive, so the next line sends a block to let
  // the thread notice it.
  link.Close();  // noticed after the next block
  looptest::SendAllBytes(peer, Block("LITM", 0));
  EXPECT_TRUE(link.WaitForThread(5000));
  EXPECT_EQ(link.ExitCode(), 0);
  EXPECT_EQ(link.connects.load(), 1);
  EXPECT_EQ(link.disconnects.load(), 1);
  closesocket(peer);
  delete tool;
}

TEST(MEA, ACloseDuringTheAttemptStillMakesTheConnectionThenEndsIt) {
  looptest::Listener tool;
  Link link;
  link.port = tool.port;
  link.Connect("127.0.0.1");
  // Called while the attempt may still be under way: the connection is nevertheless made and the
  // hello sent before the link ends.
  link.Close();
  SOCKET peer = tool.Accept();
  ASSERT_NE(peer, INVALID_SOCKET);
  uint8_t hello[16];
  EXPECT_EQ(looptest::ReadExact(peer, hello, 16), 16);
  // The close is seen between blocks: a thread that reached its receive before the close came
  // ends after the next block, one that had not ends at once (and this block is never read).
  // (A link that closes with that block unread resets the connection: an end all the same.)
  looptest::SendAllBytes(peer, Block("CAMM", 0));
  char c;
  // Waiting with a limit keeps recv from blocking the test for good if the link stays open.
  EXPECT_EQ(WSAWaitReadable(peer, 5000), 1);
  // Zero is an orderly close and a negative result a reset; either one shows that the connection
  // has ended.
  EXPECT_LE(recv(peer, &c, 1, 0), 0) << "the link closed its end";
  ASSERT_TRUE(link.WaitForThread(5000));
  EXPECT_EQ(link.connects.load(), 1);
  EXPECT_EQ(link.disconnects.load(), 1);
  EXPECT_EQ(link.ExitCode(), 0);
  closesocket(peer);
}

TEST(MEA, HostNamesThatDoNotFitStartNothing) {
  Link link;
  // A name of 128 characters is already too long, and a null name is refused in the same way: no
  // thread is created.
  link.Connect(std::string(128, 'h').c_str());
  EXPECT_EQ(link.thread, nullptr);
  link.Connect(nullptr);
  EXPECT_EQ(link.thread, nullptr);
}

}  // namespace
