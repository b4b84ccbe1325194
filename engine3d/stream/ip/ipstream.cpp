// Stream over a TCP connection.
#include "engine3d/stream/ip/ipstream.h"

#include <cstring>

// Makes the stream one end of a TCP connection: a client connects to the named host, while a
// server binds, listens and waits in Accept for its peer.
int TIpStream::Open(const char* name, TStreamMode mode) {
  opened = 0;
  if (static_cast<int>(mode) == ipClient) {
    socket.Create(1, port, name);
    if (socket.Connect() == SOCKET_ERROR) return 1;
  } else if (static_cast<int>(mode) == ipServer) {
    socket.Create(1, port, nullptr);
    // Belongs between Create, which sets the any-address, and Bind, which uses it.
    if (!listenAnyAddress) socket.own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char hostName[256];
    if (socket.GetHostName(hostName) == SOCKET_ERROR) return 1;
    if (socket.Bind() == SOCKET_ERROR) return 2;
    if (socket.Listen(5) == SOCKET_ERROR) return 3;
    if (socket.Accept() == INVALID_SOCKET) return 4;
  } else {
    return 5;
  }
  opened = 1;
  return 0;
}

// A null text counts as empty and sends nothing.
int TIpStream::Write(const char* text) { return Write(text, text ? static_cast<int>(std::strlen(text)) : 0); }
