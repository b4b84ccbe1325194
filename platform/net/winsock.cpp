// Socket calls over the host's sockets (posix_net.cpp).
#include "platform/net/winsock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/net/posix_net.h"

namespace {

// Written when a call fails or by WSASetLastError, and not reset by success, so it is meaningful
// only right after a failure on the same thread.
thread_local int lastError = 0;
// Number of WSAStartup calls not yet matched by WSACleanup, shared by all threads.
std::atomic<int> startups{0};

// Turns a host errno into the code that callers compare against. Several host errors can share one
// code, and an unlisted one becomes WSAEINVAL.
int MapError(int e) {
  switch (e) {
    case EINTR: return WSAEINTR;
    // A closed descriptor and one that is not a socket look the same to callers: both give
    // WSAENOTSOCK.
    case EBADF: return WSAENOTSOCK;
    case EACCES: case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT: return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ECONNABORTED: return WSAECONNABORTED;
    // EPIPE is what a send without the signal reports once the peer has gone, so it has to map to
    // the same code as a reset.
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    case ENOENT: return WSAHOST_NOT_FOUND;
    default: return WSAEINVAL;
  }
}

// Records the mapped error and returns -1. INVALID_SOCKET has the same value, so socket and accept
// can return this result too.
int Failed(int hostError) {
  lastError = MapError(hostError);
  return SOCKET_ERROR;
}

// Checked by socket and gethostbyname, which need no existing handle. The calls that take a handle
// do not repeat the check.
bool Started() {
  if (startups.load() > 0) return true;
  lastError = WSANOTINITIALISED;
  return false;
}

// A handle usable with the host calls, or -1 (WSAENOTSOCK set).
int HostHandle(SOCKET s) {
  // SOCKET is pointer-sized while host descriptors are int. Without the upper bound, 0x100000003
  // would be cut down to 3 on a 64-bit host and reach an unrelated descriptor.
  if (s < 0 || s > 0x7FFFFFFF) {
    lastError = WSAENOTSOCK;
    return -1;
  }
  return static_cast<int>(s);
}

// An IPv4 address of at least 16 bytes; false (WSAEFAULT) otherwise.
bool ReadAddress(const SOCKADDR* address, int length, uint32_t* ip, uint16_t* port) {
  // The length must be checked before the copy below, which always reads 16 bytes.
  if (!address || length < static_cast<int>(sizeof(SOCKADDR_IN))) {
    lastError = WSAEFAULT;
    return false;
  }
  SOCKADDR_IN a;
  // Copying avoids reading the generic address through a pointer to a different type.
  std::memcpy(&a, address, sizeof a);
  if (a.sin_family != AF_INET) {
    lastError = WSAEAFNOSUPPORT;
    return false;
  }
  *ip = a.sin_addr.s_addr;
  *port = a.sin_port;
  return true;
}

// Does nothing when the caller gave no address, no length or fewer than 16 bytes. The call that
// received the address still succeeds, so accept does not lose its connection over a short buffer.
void WriteAddress(SOCKADDR* address, int* length, uint32_t ip, uint16_t port) {
  if (!address || !length || *length < static_cast<int>(sizeof(SOCKADDR_IN))) return;
  SOCKADDR_IN a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = port;
  a.sin_addr.s_addr = ip;
  std::memcpy(address, &a, sizeof a);
  *length = sizeof a;
}

// Backing memory for the result of gethostbyname. The entry holds pointers into this same object,
// so it must stay in place and must not be copied as a plain value.
struct HostEntryStore {
  HOSTENT entry;
  char name[256];
  uint32_t address;
  char* addresses[2];
  char* aliases[1];
};
thread_local HostEntryStore hostStore;

}  // namespace

int WSAStartup(WORD versionRequested, WSADATA* data) {
  if (!data) return WSAEFAULT;
  // The major version is in the low byte and the minor in the high byte: 0x0101 is 1.1, and 0x0002
  // is 2.0.
  const int major = versionRequested & 0xFF, minor = versionRequested >> 8;
  if (major < 1) return WSAVERNOTSUPPORTED;
  WORD version;
  if (major == 1)
    version = MAKEWORD(1, minor >= 1 ? 1 : 0);
  else
    version = major == 2 && minor < 2 ? MAKEWORD(2, 0) : MAKEWORD(2, 2);
  std::memset(data, 0, sizeof *data);
  data->wVersion = version;
  data->wHighVersion = MAKEWORD(2, 2);
  std::snprintf(data->szDescription, sizeof data->szDescription, "%s", "Sockets over the host's IPv4 stack");
  std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "%s", "Running");
  data->iMaxSockets = 1024;
  data->iMaxUdpDg = 65467;
  // Counted last, so a rejected request needs no matching WSACleanup. Rejections are returned
  // directly and do not touch lastError.
  startups.fetch_add(1);
  return 0;
}

int WSACleanup() {
  int n = startups.load();
  // A failed exchange reloads n, so the test for zero is repeated on the current count. If two
  // threads clean up with the count at 1, one brings it to 0 and the other fails with
  // WSANOTINITIALISED; the count never goes negative.
  while (n > 0 && !startups.compare_exchange_weak(n, n - 1)) {
  }
  if (n <= 0) {
    lastError = WSANOTINITIALISED;
    return SOCKET_ERROR;
  }
  return 0;
}

int WSAGetLastError() { return lastError; }
void WSASetLastError(int code) { lastError = code; }

SOCKET socket(int family, int type, int protocol) {
  if (!Started()) return INVALID_SOCKET;
  if (family != AF_INET) {
    lastError = WSAEAFNOSUPPORT;
    return INVALID_SOCKET;
  }
  int e = 0;
  const int fd = platform::net::Socket(type, protocol, &e);
  if (fd < 0) return Failed(e);
  return fd;
}

int closesocket(SOCKET s) {
  const int fd = HostHandle(s);
  int e = 0;
  if (fd < 0) return SOCKET_ERROR;
  return platform::net::Close(fd, &e) < 0 ? Failed(e) : 0;
}

// bind and connect: a host call on a handle and an IPv4 address.
static int AddressCall(int (*call)(int, uint32_t, uint16_t, int*), SOCKET s, const SOCKADDR* address, int length) {
  uint32_t ip;
  uint16_t port;
  const int fd = HostHandle(s);
  // The handle is tested first, so a bad handle with a bad address reports WSAENOTSOCK. Both
  // helpers have already set lastError, which is why Failed is not used here.
  if (fd < 0 || !ReadAddress(address, length, &ip, &port)) return SOCKET_ERROR;
  int e = 0;
  return call(fd, ip, port, &e) < 0 ? Failed(e) : 0;
}

int bind(SOCKET s, const SOCKADDR* address, int length) { return AddressCall(&platform::net::Bind, s, address, length); }

int listen(SOCKET s, int backlog) {
  const int fd = HostHandle(s);
  int e = 0;
  if (fd < 0) return SOCKET_ERROR;
  return platform::net::Listen(fd, backlog, &e) < 0 ? Failed(e) : 0;
}

SOCKET accept(SOCKET s, SOCKADDR* address, int* length) {
  const int fd = HostHandle(s);
  if (fd < 0) return INVALID_SOCKET;
  uint32_t ip = 0;
  uint16_t port = 0;
  int e = 0;
  const int c = platform::net::Accept(fd, &ip, &port, &e);
  if (c < 0) return Failed(e);
  // The new handle is returned whether or not the peer address could be stored.
  WriteAddress(address, length, ip, port);
  return c;
}

int connect(SOCKET s, const SOCKADDR* address, int length) {
  return AddressCall(&platform::net::Connect, s, address, length);
}

// The flags argument is ignored. A null buffer is accepted only with length 0. The result may be
// less than length, so callers must send the rest themselves.
int send(SOCKET s, const char* buffer, int length, int) {
  const int fd = HostHandle(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) {
    lastError = WSAEFAULT;
    return SOCKET_ERROR;
  }
  int e = 0;
  const long n = platform::net::Send(fd, buffer, static_cast<size_t>(length), &e);
  return n < 0 ? Failed(e) : static_cast<int>(n);
}

int sendto(SOCKET s, const char* buffer, int length, int, const SOCKADDR* to, int toLength) {
  uint32_t ip;
  uint16_t port;
  const int fd = HostHandle(s);
  if (fd < 0 || !ReadAddress(to, toLength, &ip, &port)) return SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) {
    lastError = WSAEFAULT;
    return SOCKET_ERROR;
  }
  int e = 0;
  // The count sent cannot exceed length, which is an int, so narrowing it below loses nothing.
  const long n = platform::net::SendTo(fd, buffer, static_cast<size_t>(length), ip, port, &e);
  return n < 0 ? Failed(e) : static_cast<int>(n);
}

// MSG_PEEK's value as WinSock callers pass it.
static constexpr int kPeekFlag = 2;

int recvfrom(SOCKET s, char* buffer, int length, int flags, SOCKADDR* from, int* fromLength) {
  const int fd = HostHandle(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) {
    lastError = WSAEFAULT;
    return SOCKET_ERROR;
  }
  uint32_t ip = 0;
  uint16_t port = 0;
  int e = 0;
  // Only the peek bit is taken from flags; other bits have no effect. With it set, the data stays
  // queued for the next read.
  const long n = platform::net::Receive(fd, buffer, static_cast<size_t>(length), flags & kPeekFlag, &ip, &port, &e);
  if (n < 0) return Failed(e);
  WriteAddress(from, fromLength, ip, port);
  return static_cast<int>(n);
}

// With null address pointers WriteAddress stores nothing, so the sender is dropped.
int recv(SOCKET s, char* buffer, int length, int flags) { return recvfrom(s, buffer, length, flags, nullptr, nullptr); }

int shutdown(SOCKET s, int how) {
  const int fd = HostHandle(s);
  int e = 0;
  if (fd < 0) return SOCKET_ERROR;
  return platform::net::Shutdown(fd, how, &e) < 0 ? Failed(e) : 0;
}

int ioctlsocket(SOCKET s, long command, unsigned long* argument) {
  const int fd = HostHandle(s);
  if (fd < 0) return SOCKET_ERROR;
  if (command != FIONBIO || !argument) {
    // A null argument gives WSAEFAULT whatever the command is; with an argument present, an
    // unknown command gives WSAEINVAL.
    lastError = argument ? WSAEINVAL : WSAEFAULT;
    return SOCKET_ERROR;
  }
  int e = 0;
  return platform::net::SetNonBlocking(fd, *argument != 0, &e) < 0 ? Failed(e) : 0;
}

int getsockname(SOCKET s, SOCKADDR* address, int* length) {
  const int fd = HostHandle(s);
  if (fd < 0) return SOCKET_ERROR;
  // Checked up front because the address is the whole result here: WriteAddress would skip a short
  // buffer silently and the call would look successful.
  if (!address || !length || *length < static_cast<int>(sizeof(SOCKADDR_IN))) {
    lastError = WSAEFAULT;
    return SOCKET_ERROR;
  }
  uint32_t ip = 0;
  uint16_t port = 0;
  int e = 0;
  if (platform::net::LocalAddress(fd, &ip, &port, &e) < 0) return Failed(e);
  WriteAddress(address, length, ip, port);
  return 0;
}

int WSAWaitReadable(SOCKET s, int milliseconds) {
  const int fd = HostHandle(s);
  if (fd < 0) return SOCKET_ERROR;
  int e = 0;
  const int r = platform::net::WaitReadable(fd, milliseconds, &e);
  return r < 0 ? Failed(e) : r;
}

HOSTENT* gethostbyname(const char* name) {
  if (!Started()) return nullptr;
  if (!name) {
    lastError = WSAEFAULT;
    return nullptr;
  }
  uint32_t ip = 0;
  int e = 0;
  if (platform::net::Resolve(name, &ip, &e) < 0) {
    lastError = WSAHOST_NOT_FOUND;
    return nullptr;
  }
  HostEntryStore& h = hostStore;
  // A name longer than 255 characters is cut in the entry, though the lookup above used it in
  // full.
  std::snprintf(h.name, sizeof h.name, "%s", name);
  h.address = ip;
  // The list entry points at the four raw bytes of the address in network order, not at text;
  // h_length gives their count.
  h.addresses[0] = reinterpret_cast<char*>(&h.address);
  h.addresses[1] = nullptr;
  h.aliases[0] = nullptr;
  h.entry.h_name = h.name;
  h.entry.h_aliases = h.aliases;
  h.entry.h_addrtype = AF_INET;
  h.entry.h_length = 4;
  h.entry.h_addr_list = h.addresses;
  return &h.entry;
}

int gethostname(char* name, int length) {
  if (!name || length <= 0) {
    lastError = WSAEFAULT;
    return SOCKET_ERROR;
  }
  int e = 0;
  if (platform::net::HostName(name, static_cast<size_t>(length), &e) < 0) return Failed(e);
  // The host may cut a long name without ending it, so the last byte is forced to zero. For a
  // shorter name this only touches the end of the buffer.
  name[length - 1] = 0;
  return 0;
}

// Failure is shown by the return value alone; lastError keeps its earlier value.
uint32_t inet_addr(const char* text) {
  uint32_t ip;
  if (!text || platform::net::ParseAddress(text, &ip) < 0) return INADDR_NONE;
  return ip;
}

// The cast drops the bits shifted above 16: 0x1234 gives 0x12 | 0x123400 = 0x123412, cut to
// 0x3412. Swapping twice restores the value, so ntohs can use the same code.
uint16_t htons(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
uint16_t ntohs(uint16_t v) { return htons(v); }
// Always swaps, which gives network order on a little-endian host: INADDR_LOOPBACK, 0x7F000001,
// becomes 0x0100007F.
uint32_t htonl(uint32_t v) { return __builtin_bswap32(v); }
uint32_t ntohl(uint32_t v) { return htonl(v); }
