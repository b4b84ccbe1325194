// Socket calls over loopback: versions, transfers, errors callers test, host names.
#include "platform/net/winsock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/net/loopback_support.h"
#include "platform/net/posix_net.h"

namespace {

TEST(WinSock, StartupAnswersTheRequestedVersion) {
  struct Case {
    WORD requested;
    int result;
    // Compared only when the startup succeeds.
    WORD version;
  };
  // MAKEWORD takes the major version first, as the low byte. An unknown minor falls back to a
  // known version (1.5 to 1.1), a too high major to the highest, 2.2, and anything below 1.0 is
  // refused.
  const Case cases[] = {
      {MAKEWORD(1, 0), 0, MAKEWORD(1, 0)}, {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
      {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)}, {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},
      {MAKEWORD(1, 5), 0, MAKEWORD(1, 1)}, {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
      {MAKEWORD(0, 9), WSAVERNOTSUPPORTED, 0},
  };
  for (const Case& c : cases) {
    WSADATA data{};
    EXPECT_EQ(WSAStartup(c.requested, &data), c.result) << std::hex << c.requested;
    if (c.result == 0) {
      EXPECT_EQ(data.wVersion, c.version) << std::hex << c.requested;
      // Only a successful startup is paired with a cleanup.
      EXPECT_EQ(WSACleanup(), 0);
    }
  }
}

TEST(WinSock, LoopbackRoundTripWithPeerAddress) {
  looptest::Listener listener;
  // One thread can play both ends: the system completes the connection into the listener's queue
  // before accept is called.
  SOCKET client = looptest::ConnectTo(listener.port);
  ASSERT_NE(client, INVALID_SOCKET);
  SOCKADDR_IN peer{};
  int length = sizeof peer;
  // Bounds the wait, so a missing connection fails the test instead of blocking in accept.
  ASSERT_EQ(WSAWaitReadable(listener.handle, 5000), 1);
  SOCKET server = accept(listener.handle, reinterpret_cast<SOCKADDR*>(&peer), &length);
  ASSERT_NE(server, INVALID_SOCKET);
  EXPECT_EQ(length, 16);
  EXPECT_EQ(peer.sin_family, AF_INET);
  EXPECT_EQ(ntohl(peer.sin_addr.s_addr), INADDR_LOOPBACK);

  ASSERT_EQ(send(client, "hello", 5, 0), 5);
  // Zeroed and longer than the message, so the five received bytes are followed by the terminator
  // EXPECT_STREQ needs.
  char buffer[8] = {};
  SOCKADDR_IN from{};
  int fromLength = sizeof from;
  ASSERT_EQ(WSAWaitReadable(server, 5000), 1);
  EXPECT_EQ(recvfrom(server, buffer, sizeof buffer, 0, reinterpret_cast<SOCKADDR*>(&from), &fromLength), 5);
  EXPECT_STREQ(buffer, "hello");
  closesocket(server);
  closesocket(client);
}

TEST(WinSock, ErrorsThatCallersTest) {
  looptest::Start();
  // Nothing listens: refused.
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // UnusedPort closes its listener before it returns, so the connection meets a port with no one
  // behind it.
  SOCKADDR_IN a = looptest::LoopbackAddress(looptest::UnusedPort());
  EXPECT_EQ(connect(s, reinterpret_cast<SOCKADDR*>(&a), sizeof a), SOCKET_ERROR);
  // The error is read before closesocket, since a later call may replace it.
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  closesocket(s);

  // A port in use.
  looptest::Listener listener;
  s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  a = looptest::LoopbackAddress(listener.port);
  EXPECT_EQ(bind(s, reinterpret_cast<SOCKADDR*>(&a), sizeof a), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
  closesocket(s);

  // Bad handles, families and address lengths.
  EXPECT_EQ(send(INVALID_SOCKET, "x", 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(socket(23, SOCK_STREAM, IPPROTO_TCP), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
  s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // The address still names the live listener, so only the length is wrong: 8 where the structure
  // takes 16.
  EXPECT_EQ(connect(s, reinterpret_cast<SOCKADDR*>(&a), 8), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  closesocket(s);
}

TEST(WinSock, NonBlockingReceiveWouldBlock) {
  looptest::Pair pair;
  ASSERT_NE(pair.server, INVALID_SOCKET);
  unsigned long on = 1;
  ASSERT_EQ(ioctlsocket(pair.server, FIONBIO, &on), 0);
  char c;
  // Nothing was sent, so a blocking socket would wait here for ever.
  EXPECT_EQ(recv(pair.server, &c, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(ioctlsocket(pair.server, 12345, &on), SOCKET_ERROR);
}

TEST(WinSock, SendToAClosedPeerFailsWithoutASignal) {
  looptest::Pair pair;
  ASSERT_NE(pair.server, INVALID_SOCKET);
  closesocket(pair.server);
  // Keeps Pair's destructor from closing the same handle a second time.
  pair.server = INVALID_SOCKET;
  char block[4096] = {};
  int result = 0;
  // The first sends may succeed, since they only fill the system's buffer until the peer's reset
  // arrives. The loop therefore goes on until one fails, for at most 200 blocks.
  for (int i = 0; i < 200 && result != SOCKET_ERROR; ++i) result = send(pair.client, block, sizeof block, 0);
  EXPECT_EQ(result, SOCKET_ERROR);
  // POSIX systems may report this as a reset or as a broken pipe, depending on timing; callers are
  // to see the one code.
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST(WinSock, ShutdownWakesABlockedReceive) {
  looptest::Pair pair;
  ASSERT_NE(pair.server, INVALID_SOCKET);
  // A value recv does not return, so the 0 below must come from the call.
  int got = -2;
  std::thread reader([&] {
    char c;
    got = recv(pair.client, &c, 1, 0);
  });
  // Gives the reader time to block in recv. If it is late, recv still finds the socket shut down
  // and returns 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  shutdown(pair.client, SD_BOTH);
  // Joining first makes the plain int readable here without a race.
  reader.join();
  EXPECT_EQ(got, 0);
}

TEST(WinSock, HostNamesAndAddressTexts) {
  looptest::Start();
  // A numeric address resolves without any resolver configuration.
  HOSTENT* h = gethostbyname("127.0.0.1");
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->h_addr_list[0], nullptr);
  EXPECT_EQ(h->h_length, 4);
  // The address list ends with a null pointer, so there is exactly one address.
  EXPECT_EQ(h->h_addr_list[1], nullptr);
  uint32_t ip;
  // The list holds char pointers, so the bytes are copied out rather than read through a cast
  // pointer.
  std::memcpy(&ip, h->h_addr_list[0], 4);
  EXPECT_EQ(ntohl(ip), INADDR_LOOPBACK);

  EXPECT_EQ(gethostbyname("no such host"), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
  char name[256];
  EXPECT_EQ(gethostname(name, 255), 0);
  EXPECT_GT(std::strlen(name), 0u);

  // The machine's own name resolves wherever the system resolver knows it; a machine without
  // host tables or name service has nothing to test it against.
  uint32_t ownAddress = 0;
  int resolveError = 0;
  if (platform::net::Resolve(name, &ownAddress, &resolveError) >= 0) {
    HOSTENT* own = gethostbyname(name);
    ASSERT_NE(own, nullptr) << name;
    EXPECT_EQ(own->h_length, 4);
    // The name comes back as it was asked for, not as some other name the resolver may hold.
    EXPECT_STREQ(own->h_name, name);
  } else {
    std::printf("the system resolver does not know the host name '%s': not checked\n", name);
  }

  struct Case {
    const char* text;
    uint32_t hostOrder;
  };
  const Case cases[] = {{"127.0.0.1", 0x7F000001u}, {"203.0.113.7", 0xCB007107u}, {"255.255.255.255", 0xFFFFFFFFu},
                        {"1.2.3", INADDR_NONE},     {"localhost", INADDR_NONE}, {"", INADDR_NONE}};
  for (const Case& c : cases) EXPECT_EQ(ntohl(inet_addr(c.text)), c.hostOrder) << c.text;
  // The swapped values hold on a little-endian host.
  EXPECT_EQ(htons(0x1234), 0x3412);
  EXPECT_EQ(htonl(0x12345678u), 0x78563412u);
}

}  // namespace
