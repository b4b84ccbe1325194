// A stream whose bytes travel over one TCP connection, as a client of a named host or as a server
// that waits for one peer.
#pragma once

#include "engine3d/stream/ip/socket.h"
#include "engine3d/stream/stream.h"

enum TIpStreamMode { ipClient = 0, ipServer = 1 };

inline constexpr int kIpStreamPort = 1999;

class TIpStream : public TStream {
 public:
  TIpStream() = default;
  TIpStream(const TIpStream&) = delete;
  TIpStream& operator=(const TIpStream&) = delete;
  ~TIpStream() = default;

  int Opened() override { return opened; }
  // mode 0 client of the named host, 1 server. 0 success; 1 connect (client) or host name
  // (server) failed, 2 bind failed, 3 listen failed, 4 accept failed, 5 unknown mode.
  int Open(const char* name, TStreamMode mode) override;
  void Close() override { socket.Close(); }
  // Exactly n bytes (a short count when the peer ends the connection first), 0 for n <= 0,
  // -1 on failure.
  int Read(void* buffer, int n) override { return socket.ReceiveAll(socket.DataHandle(), &socket.remote, buffer, n, 0); }
  int Write(const char* text) override;
  int Write(const void* buffer, int n) override { return socket.SendAll(socket.DataHandle(), buffer, n, 0); }

  int opened = 0;
  TSocket socket;
  // Port of the next Open.
  int port = kIpStreamPort;
  // Server mode: 0 accepts peers of this machine only (the loopback address), nonzero accepts
  // peers of any address.
  int listenAnyAddress = 0;
};
