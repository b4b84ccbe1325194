// Socket with failure codes.
#include "engine3d/stream/ip/socket.h"

#include <cstring>

namespace {

// Wraps one Winsock socket and, on a server, the connection it accepts, and turns failures into
// codes with texts. Create closes earlier handles, starts Winsock and has Setup fill the address
// and open the handle; Connect, or Bind, Listen and Accept in that order, then make the
// connection. SendAll and ReceiveAll move whole blocks over whichever handle they are given. The
// last failure stays in error until another one or the next Create replaces it.
const char* const kErrorTexts[] = {
    "Socket exception: No exception reported",
    "Socket exception: Invalid exception code",
    "Socket exception: Error accepting remote socket",
    "Socket exception: Could not bind socket",
    "Socket exception: Could not connect socket",
    "Socket exception: Could not resolve hostname",
    "Socket exception: Initialization error",
    "Socket exception: Listen error",
    "Socket exception: Unknown protocol requested",
    "Socket exception: Receive error",
    "Socket exception: Unknown service requested",
    "Socket exception: Unknown socket type requested",
    "Socket exception: Transmit error",
    "WinSock exception: WSACleanup operation failed",
    "WinSock exception: Version specified is not supported by this DLL",
    "WinSock exception: Could not initialize Winsock",
    "WinSock exception: Network subsystem is not ready",
    "WinSock exception: Requested version in not supported",
    "Socket exception: Variable block acknowledgment error",
    "Socket exception: Bad variable block header",
    "Socket exception: Bad variable block size",
    "Socket exception: Variable block synchronization error",
};

// Version requested for each selector; other selectors request 1.1 and never match.
WORD RequestedVersion(int selector) {
  // MAKEWORD puts the major number in the low byte: 1.0 is 0x0001 and 2.2 is 0x0202.
  switch (selector) {
    case 0: return MAKEWORD(1, 0);
    case 1: return MAKEWORD(1, 1);
    case 2: return MAKEWORD(2, 0);
    case 3: return MAKEWORD(2, 2);
    default: return MAKEWORD(1, 1);
  }
}

}  // namespace

// The code is the index into the table, so the texts must keep the order of the codes. The table
// has 22 entries; -1 or 22 gives the text for an invalid code.
const char* SocketErrorText(int code) {
  const int n = static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0]);
  return kErrorTexts[code >= 0 && code < n ? code : seInvalidCode];
}

// Both handles start out invalid, so the Close at the start of the first Create has nothing to
// close.
TSocket::TSocket()
    : family(AF_INET), protocol(IPPROTO_TCP), type(SOCK_STREAM), port(3000), handle(INVALID_SOCKET),
      acceptedHandle(INVALID_SOCKET), error(seNone), received(0), sent(0), connected(0), bound(0), host(nullptr),
      version(1) {
  std::memset(&own, 0, sizeof own);
  std::memset(&remote, 0, sizeof remote);
  std::memset(&data, 0, sizeof data);
}

TSocket::~TSocket() { Close(); }

// Gives no result: a failure shows in error, and handle then stays INVALID_SOCKET, so a following
// Connect or Bind fails too.
void TSocket::Create(int kind, int portNumber, const char* hostName) {
  Close();  // handles of an earlier Create would otherwise stay open for good
  error = seNone;
  received = sent = connected = bound = 0;
  version = 1;
  if (StartWinSock() == 0) Setup(kind, portNumber, hostName);
}

int TSocket::StartWinSock() {
  const WORD requested = RequestedVersion(version);
  const int r = WSAStartup(requested, &data);
  if (r != 0) {
    // These codes come straight from WSAStartup's result. The default case passes the result on
    // instead of -1, so callers should test for nonzero.
    switch (r) {
      case WSAEINVAL: error = seVersionDll; return -1;
      case WSASYSNOTREADY: error = seNotReady; return -1;
      case WSAVERNOTSUPPORTED: error = seVersion; return -1;
      default: error = seStartup; return r;
    }
  }
  // WSAStartup can succeed with a lower version than requested, so the version it settled on must
  // match exactly. A selector outside 0 to 3 is refused here even though 1.1 was requested for it.
  if (version < 0 || version > 3 || data.wVersion != requested) {
    error = seVersion;
    return -1;
  }
  return 0;
}

// Fills own for either role: with a host name it holds the address that Connect goes to, without
// one the any-address for Bind. The handle is opened last, so a bad kind or an unknown host leaves
// none behind.
int TSocket::Setup(int kind, int portNumber, const char* hostName) {
  port = portNumber;
  family = AF_INET;
  if (kind == 1) {
    type = SOCK_STREAM;
    protocol = IPPROTO_TCP;
  } else if (kind == 2) {
    type = SOCK_DGRAM;
    protocol = IPPROTO_UDP;
  } else {
    error = seSocketType;
    return -1;
  }
  std::memset(&own, 0, sizeof own);
  own.sin_family = static_cast<int16_t>(family);
  if (hostName) {
    // The result lives in storage owned by Winsock: it must not be freed, and a later lookup on
    // the thread may overwrite it, so the address is copied out below.
    host = gethostbyname(hostName);
    // A length of 4 means an IPv4 address, the size that the copy into own expects.
    if (!host || !host->h_addr_list || !host->h_addr_list[0] || host->h_length != 4) {
      error = seResolve;
      return -1;
    }
    // Takes the first address of the list, which is already in network byte order and needs no
    // htonl.
    std::memcpy(&own.sin_addr.s_addr, host->h_addr_list[0], 4);
  } else {
    own.sin_addr.s_addr = htonl(INADDR_ANY);
  }
  own.sin_port = htons(static_cast<uint16_t>(port));
  OpenHandle();
  return handle == INVALID_SOCKET ? -1 : static_cast<int>(handle);
}

void TSocket::OpenHandle() {
  handle = socket(family, type, protocol);
  if (handle == INVALID_SOCKET) error = seCreate;
}

int TSocket::Connect() {
  const int r = connect(handle, reinterpret_cast<const SOCKADDR*>(&own), sizeof own);
  if (r == SOCKET_ERROR) {
    error = seConnect;
    connected = 0;
  } else {
    connected = 1;
  }
  return r;
}

int TSocket::Bind() {
  const int r = bind(handle, reinterpret_cast<const SOCKADDR*>(&own), sizeof own);
  if (r == SOCKET_ERROR) {
    error = seBind;
    bound = 0;
  } else {
    bound = 1;
  }
  return r;
}

int TSocket::Listen(int backlog) {
  const int r = listen(handle, backlog);
  if (r == SOCKET_ERROR) error = seListen;
  return r;
}

// Waits for a peer and stores its address in remote. The listening socket stays open beside the
// accepted one, and Close releases both.
SOCKET TSocket::Accept() {
  // accept reads the size of the address buffer from here and writes the real length back, so it
  // must be set before the call.
  int length = sizeof remote;
  acceptedHandle = accept(handle, reinterpret_cast<SOCKADDR*>(&remote), &length);
  if (acceptedHandle == INVALID_SOCKET) error = seAccept;
  return acceptedHandle;
}

// The buffer must have room for at least 255 bytes.
int TSocket::GetHostName(char* buffer) {
  const int r = gethostname(buffer, 255);
  if (r == SOCKET_ERROR) error = seResolve;
  return r;
}

// One send may take only part of the data, so the loop goes on from where it stopped: if 600 of
// 1000 bytes go out, the next call offers the remaining 400. After a failure the result is -1,
// while sent keeps the bytes that went out before it.
int TSocket::SendAll(SOCKET h, const void* buffer, int length, int flags) {
  sent = 0;
  if (length <= 0) return 0;
  const char* bytes = static_cast<const char*>(buffer);
  while (sent < length) {
    const int n = send(h, bytes + sent, length - sent, flags);
    if (n < 0) {
      error = seTransmit;
      return -1;
    }
    if (n == 0) break;  // nothing more goes out: return the short count
    sent += n;
  }
  return sent;
}

// Keeps receiving until length bytes have arrived, since TCP does not preserve the sender's block
// sizes; on a blocking socket it waits that long. After a failure received still tells how much of
// the buffer was filled.
int TSocket::ReceiveAll(SOCKET h, SOCKADDR_IN* from, void* buffer, int length, int flags) {
  received = 0;
  if (length <= 0) return 0;
  char* bytes = static_cast<char*>(buffer);
  while (received < length) {
    // Set again for each call because recvfrom may overwrite it.
    int fromLength = sizeof(SOCKADDR_IN);
    const int n = recvfrom(h, bytes + received, length - received, flags, reinterpret_cast<SOCKADDR*>(from),
                           from ? &fromLength : nullptr);
    if (n < 0) {
      error = seReceive;
      return -1;
    }
    if (n == 0) break;  // the peer ended the connection: return the short count
    received += n;
  }
  return received;
}

// Works on the socket opened by Setup; data for a peer taken by Accept goes through SendAll with
// the accepted handle.
int TSocket::Send(const void* buffer, int length, int flags) { return SendAll(handle, buffer, length, flags); }

int TSocket::Receive(void* buffer, int length, int flags) { return ReceiveAll(handle, &remote, buffer, length, flags); }

// Resetting both handles makes a repeated call harmless. error is left alone, so its code can
// still be read after closing.
void TSocket::Close() {
  received = sent = connected = bound = 0;
  if (handle != INVALID_SOCKET) closesocket(handle);
  if (acceptedHandle != INVALID_SOCKET) closesocket(acceptedHandle);
  handle = acceptedHandle = INVALID_SOCKET;
}

// Ends traffic in both directions but keeps the handles, so Close is still needed to release them.
void TSocket::Interrupt() {
  if (acceptedHandle != INVALID_SOCKET) shutdown(acceptedHandle, SD_BOTH);
  if (handle != INVALID_SOCKET) shutdown(handle, SD_BOTH);
}
