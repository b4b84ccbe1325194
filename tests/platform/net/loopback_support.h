// Loopback helpers for socket tests: a listener on 127.0.0.1 with a port the system chose, and
// transfers bounded by a timeout so that no test can hang on a silent peer.
#pragma once

#include <chrono>
#include <cstring>
#include <string>

#include "platform/net/winsock.h"

namespace looptest {

inline void Start() {
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
}

inline SOCKADDR_IN LoopbackAddress(int port) {
  SOCKADDR_IN a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

class Listener {
 public:
  Listener() {
    Start();
    handle = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SOCKADDR_IN a = LoopbackAddress(0);
    bind(handle, reinterpret_cast<SOCKADDR*>(&a), sizeof a);
    listen(handle, 5);
    int length = sizeof a;
    getsockname(handle, reinterpret_cast<SOCKADDR*>(&a), &length);
    port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (handle != INVALID_SOCKET) closesocket(handle);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // The next peer, or INVALID_SOCKET when none came within the time.
  SOCKET Accept(int milliseconds = 5000) {
    if (WSAWaitReadable(handle, milliseconds) != 1) return INVALID_SOCKET;
    return accept(handle, nullptr, nullptr);
  }

  SOCKET handle = INVALID_SOCKET;
  int port = 0;
};

// A port that nothing listens on at the moment of the call.
inline int UnusedPort() {
  Listener l;
  return l.port;
}

inline SOCKET ConnectTo(int port) {
  Start();
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  SOCKADDR_IN a = LoopbackAddress(port);
  if (connect(s, reinterpret_cast<SOCKADDR*>(&a), sizeof a) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

// Reads exactly n bytes within the time; the count read (short on time-out or end of data).
inline int ReadExact(SOCKET s, void* buffer, int n, int milliseconds = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  int got = 0;
  while (got < n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || WSAWaitReadable(s, static_cast<int>(left.count())) != 1) break;
    const int r = recv(s, static_cast<char*>(buffer) + got, n - got, 0);
    if (r <= 0) break;
    got += r;
  }
  return got;
}

// Both ends of one loopback connection, closed with the pair.
struct Pair {
  Pair() : client(ConnectTo(listener.port)), server(listener.Accept()) {}
  ~Pair() {
    if (server != INVALID_SOCKET) closesocket(server);
    if (client != INVALID_SOCKET) closesocket(client);
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;
  Listener listener;
  SOCKET client;
  SOCKET server;
};

inline bool SendAllBytes(SOCKET s, const void* buffer, int n) {
  int sent = 0;
  while (sent < n) {
    const int r = send(s, static_cast<const char*>(buffer) + sent, n - sent, 0);
    if (r <= 0) return false;
    sent += r;
  }
  return true;
}

inline bool SendAllBytes(SOCKET s, const std::string& bytes) {
  return SendAllBytes(s, bytes.data(), static_cast<int>(bytes.size()));
}

// True when the peer has ended the connection (end of data) within the time.
inline bool PeerClosed(SOCKET s, int milliseconds = 5000) {
  char c;
  return WSAWaitReadable(s, milliseconds) == 1 && recv(s, &c, 1, 0) == 0;
}

}  // namespace looptest
