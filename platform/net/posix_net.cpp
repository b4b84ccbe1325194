// Host socket calls.
#include "platform/net/posix_net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::net {
namespace {

// Saves errno straight after a failed host call, before anything else can change it, and returns
// the -1 that the wrappers pass on. *error is written only on failure, so a caller must not read
// it after success.
int Fail(int* error) {
  *error = errno;
  return -1;
}

// Clears the whole record first so that its padding reaches the kernel as zeros. Address and port
// are stored unswapped because they already arrive in network order.
sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = port;
  a.sin_addr.s_addr = address;
  return a;
}

void SplitAddress(const sockaddr_in& a, uint32_t* address, uint16_t* port) {
  if (address) *address = a.sin_addr.s_addr;
  if (port) *port = a.sin_port;
}

}  // namespace

int Socket(int type, int protocol, int* error) {
  // Callers pass the numbers of winsock.h, and -1 marks one that is not supported. Type 3 with
  // protocol 6 fails with ESOCKTNOSUPPORT, type 1 with protocol 5 with EPROTONOSUPPORT; protocol 0
  // lets the host choose.
  const int t = type == 1 ? SOCK_STREAM : type == 2 ? SOCK_DGRAM : -1;
  const int p = protocol == 6 ? IPPROTO_TCP : protocol == 17 ? IPPROTO_UDP : protocol == 0 ? 0 : -1;
  if (t < 0 || p < 0) {
    *error = t < 0 ? ESOCKTNOSUPPORT : EPROTONOSUPPORT;
    return -1;
  }
  const int fd = ::socket(AF_INET, t | SOCK_CLOEXEC, p);
  return fd < 0 ? Fail(error) : fd;
}

// There is no retry on EINTR: Linux has released the descriptor by then, and a second close could
// hit one that another thread has just opened.
int Close(int fd, int* error) { return ::close(fd) < 0 ? Fail(error) : 0; }

int Bind(int fd, uint32_t address, uint16_t port, int* error) {
  const sockaddr_in a = MakeAddress(address, port);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 ? Fail(error) : 0;
}

int Listen(int fd, int backlog, int* error) { return ::listen(fd, backlog) < 0 ? Fail(error) : 0; }

int Accept(int fd, uint32_t* address, uint16_t* port, int* error) {
  sockaddr_in a;
  socklen_t length = sizeof a;
  int s;
  do {
    // An accepted socket does not take close-on-exec from the listening one, so it is asked for
    // again here.
    s = ::accept4(fd, reinterpret_cast<sockaddr*>(&a), &length, SOCK_CLOEXEC);
  } while (s < 0 && errno == EINTR);
  if (s < 0) return Fail(error);
  SplitAddress(a, address, port);
  return s;
}

int Connect(int fd, uint32_t address, uint16_t port, int* error) {
  const sockaddr_in a = MakeAddress(address, port);
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 ? Fail(error) : 0;
}

long Send(int fd, const void* buffer, size_t length, int* error) {
  ssize_t n;
  do {
    // MSG_NOSIGNAL makes a write to a departed peer fail with EPIPE instead of raising SIGPIPE,
    // which by default ends the process. The count returned can be less than length.
    n = ::send(fd, buffer, length, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? Fail(error) : static_cast<long>(n);
}

long SendTo(int fd, const void* buffer, size_t length, uint32_t address, uint16_t port, int* error) {
  const sockaddr_in a = MakeAddress(address, port);
  const ssize_t n = ::sendto(fd, buffer, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  return n < 0 ? Fail(error) : static_cast<long>(n);
}

long Receive(int fd, void* buffer, size_t length, int peek, uint32_t* address, uint16_t* port, int* error) {
  sockaddr_in a;
  // The host need not fill in a sender for a connected stream; the cleared record then reads as
  // address 0, port 0.
  std::memset(&a, 0, sizeof a);
  socklen_t alength = sizeof a;
  ssize_t n;
  do {
    n = ::recvfrom(fd, buffer, length, peek ? MSG_PEEK : 0, reinterpret_cast<sockaddr*>(&a), &alength);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(error);
  SplitAddress(a, address, port);
  return static_cast<long>(n);
}

int Shutdown(int fd, int how, int* error) {
  const int h = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(fd, h) < 0 ? Fail(error) : 0;
}

int SetNonBlocking(int fd, int on, int* error) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return Fail(error);
  // Only O_NONBLOCK changes; the other status flags are written back as they were read.
  return ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) < 0 ? Fail(error) : 0;
}

int LocalAddress(int fd, uint32_t* address, uint16_t* port, int* error) {
  sockaddr_in a;
  socklen_t length = sizeof a;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) < 0) return Fail(error);
  SplitAddress(a, address, port);
  return 0;
}

int WaitReadable(int fd, int milliseconds, int* error) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, milliseconds < 0 ? -1 : milliseconds);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return Fail(error);
  // poll also reports errors and hang-ups, so 1 means that a read will not wait, not that data has
  // arrived.
  return r > 0 ? 1 : 0;
}

int Resolve(const char* name, uint32_t* address, int* error) {
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // getaddrinfo returns codes of its own rather than errno values, so every lookup failure is
  // reported as ENOENT.
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) {
    *error = ENOENT;
    return -1;
  }
  *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(found);
  return 0;
}

int HostName(char* buffer, size_t length, int* error) { return ::gethostname(buffer, length) < 0 ? Fail(error) : 0; }

int ParseAddress(const char* text, uint32_t* address) {
  in_addr a;
  if (::inet_pton(AF_INET, text, &a) != 1) return -1;
  *address = a.s_addr;
  return 0;
}

}  // namespace platform::net
