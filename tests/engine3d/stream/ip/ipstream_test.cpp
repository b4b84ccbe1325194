// Socket and TCP stream against peers on loopback.
#include "engine3d/stream/ip/ipstream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/net/loopback_support.h"

namespace {

struct ClientFixture : ::testing::Test {
  void SetUp() override {
    stream.port = listener.port;
    ASSERT_EQ(stream.Open("127.0.0.1", smRead), 0);
    EXPECT_EQ(stream.Opened(), 1);
    peer = listener.Accept();
    ASSERT_NE(peer, INVALID_SOCKET);
  }
  void TearDown() override {
    if (peer != INVALID_SOCKET) closesocket(peer);
  }
  looptest::Listener listener;
  TIpStream stream;
  SOCKET peer = INVALID_SOCKET;
};

TEST_F(ClientFixture, ReadGathersPiecesUntilTheCountIsReached) {
  std::thread writer([this] {
    looptest::SendAllBytes(peer, "abc", 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    looptest::SendAllBytes(peer, "defgh", 5);
  });
  char buffer[9] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 8);
  writer.join();
  EXPECT_STREQ(buffer, "abcdefgh");
  EXPECT_EQ(stream.socket.received, 8);
}

TEST_F(ClientFixture, WritesSendExactlyTheBytesGiven) {
  EXPECT_EQ(stream.Write("text"), 4);  // no terminator
  const uint8_t binary[3] = {0, 0xFF, 7};
  EXPECT_EQ(stream.Write(binary, 3), 3);
  char got[7] = {};
  ASSERT_EQ(looptest::ReadExact(peer, got, 7), 7);
  EXPECT_EQ(std::memcmp(got, "text\0\xFF\x07", 7), 0);
}

TEST_F(ClientFixture, NonPositiveLengthsTransferNothing) {
  char c = 'x';
  for (int n : {0, -1, -100}) {
    EXPECT_EQ(stream.Read(&c, n), 0) << n;
    EXPECT_EQ(stream.Write(&c, n), 0) << n;
  }
  EXPECT_EQ(stream.Write(""), 0);
  EXPECT_EQ(stream.GetPos(), 0);
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.Seek(10, 0), 0);
  EXPECT_EQ(stream.Eof(), 0);
}

TEST_F(ClientFixture, APeerThatLeavesEndsAReadWithAShortCount) {
  looptest::SendAllBytes(peer, "abc", 3);
  closesocket(peer);
  peer = INVALID_SOCKET;
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 3);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
}

TEST_F(ClientFixture, OpeningAgainClosesTheEarlierConnection) {
  ASSERT_EQ(stream.Open("127.0.0.1", smRead), 0);
  SOCKET second = listener.Accept();
  ASSERT_NE(second, INVALID_SOCKET);
  EXPECT_TRUE(looptest::PeerClosed(peer));
  EXPECT_EQ(stream.Write("x"), 1);
  char c = 0;
  EXPECT_EQ(looptest::ReadExact(second, &c, 1), 1);
  closesocket(second);
}

TEST_F(ClientFixture, CloseTwiceIsHarmless) {
  stream.Close();
  EXPECT_EQ(stream.socket.handle, INVALID_SOCKET);
  stream.Close();
  EXPECT_EQ(stream.socket.handle, INVALID_SOCKET);
  EXPECT_EQ(stream.Opened(), 1);  // only the next Open clears it
  EXPECT_TRUE(looptest::PeerClosed(peer));
}

TEST(IpStream, FailedOpensReportTheirStep) {
  // Nothing listens.
  TIpStream refused;
  refused.port = looptest::UnusedPort();
  EXPECT_EQ(refused.Open("127.0.0.1", smRead), 1);
  EXPECT_EQ(refused.socket.error, seConnect);
  EXPECT_EQ(refused.Opened(), 0);
  refused.Close();

  // A name that does not resolve: no socket, and the connect on the invalid handle is the last
  // failure.
  TIpStream unresolved;
  EXPECT_EQ(unresolved.Open("no such host", smRead), 1);
  EXPECT_EQ(unresolved.socket.error, seConnect);
  EXPECT_EQ(unresolved.socket.handle, INVALID_SOCKET);

  // Server on a port that another socket holds.
  looptest::Listener holder;
  TIpStream busy;
  busy.port = holder.port;
  EXPECT_EQ(busy.Open(nullptr, static_cast<TStreamMode>(ipServer)), 2);
  EXPECT_EQ(busy.socket.error, seBind);
  busy.Close();

  // A mode that is neither client nor server.
  TIpStream odd;
  EXPECT_EQ(odd.Open("127.0.0.1", static_cast<TStreamMode>(7)), 5);
  EXPECT_EQ(odd.Opened(), 0);
  EXPECT_EQ(odd.socket.handle, INVALID_SOCKET);
}

TEST(IpStream, ServerWaitsForOnePeerOnLoopback) {
  TIpStream server;
  server.port = looptest::UnusedPort();
  int result = -1;
  std::thread serving([&] { result = server.Open(nullptr, static_cast<TStreamMode>(ipServer)); });
  SOCKET client = INVALID_SOCKET;
  for (int attempt = 0; attempt < 200 && client == INVALID_SOCKET; ++attempt) {
    client = looptest::ConnectTo(server.port);
    if (client == INVALID_SOCKET) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(client, INVALID_SOCKET);
  serving.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(server.Opened(), 1);
  EXPECT_EQ(ntohl(server.socket.own.sin_addr.s_addr), INADDR_LOOPBACK);
  EXPECT_EQ(server.socket.bound, 1);
  looptest::SendAllBytes(client, "ping", 4);
  char got[5] = {};
  EXPECT_EQ(server.Read(got, 4), 4);
  EXPECT_STREQ(got, "ping");
  EXPECT_EQ(server.Write("pong"), 4);
  char back[5] = {};
  EXPECT_EQ(looptest::ReadExact(client, back, 4), 4);
  EXPECT_STREQ(back, "pong");
  closesocket(client);
}

TEST(Socket, SetupAndVersionFailuresLeaveTheirCode) {
  TSocket s;
  EXPECT_EQ(s.port, 3000);
  EXPECT_EQ(s.handle, INVALID_SOCKET);
  EXPECT_EQ(s.version, 1);
  EXPECT_EQ(s.Setup(3, 1999, nullptr), -1);
  EXPECT_EQ(s.error, seSocketType);
  EXPECT_EQ(s.handle, INVALID_SOCKET);

  struct Case {
    int selector;
    int result;
    int error;
  };
  const Case cases[] = {{0, 0, seNone}, {1, 0, seNone}, {2, 0, seNone}, {3, 0, seNone}, {4, -1, seVersion}, {-1, -1, seVersion}};
  for (const Case& c : cases) {
    TSocket v;
    v.version = c.selector;
    EXPECT_EQ(v.StartWinSock(), c.result) << c.selector;
    EXPECT_EQ(v.error, c.error) << c.selector;
  }

  TSocket udp;
  udp.Create(2, 0, nullptr);
  EXPECT_EQ(udp.type, SOCK_DGRAM);
  EXPECT_EQ(udp.protocol, IPPROTO_UDP);
  EXPECT_NE(udp.handle, INVALID_SOCKET);
}

TEST(Socket, ErrorTexts) {
  EXPECT_STREQ(SocketErrorText(0), "Socket exception: No exception reported");
  EXPECT_STREQ(SocketErrorText(4), "Socket exception: Could not connect socket");
  EXPECT_STREQ(SocketErrorText(17), "WinSock exception: Requested version in not supported");
  EXPECT_STREQ(SocketErrorText(21), "Socket exception: Variable block synchronization error");
  for (int outside : {-1, 22, 1000}) EXPECT_STREQ(SocketErrorText(outside), SocketErrorText(1)) << outside;
}

}  // namespace
