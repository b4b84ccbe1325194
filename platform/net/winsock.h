// The socket calls of the engine's network code over the host's sockets: IPv4 TCP and UDP,
// blocking by default, with the error codes callers compare against.
//
// Handles are small integers; INVALID_SOCKET (-1) means none. Failures return SOCKET_ERROR (or
// INVALID_SOCKET, or null) and leave their code for WSAGetLastError on the calling thread.
// Sending never raises a signal when the peer has gone: the send fails with WSAECONNRESET.
#pragma once

#include <cstdint>

#include "platform/windef.h"

using SOCKET = intptr_t;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// Families, types and protocols (the values stored in the engine's socket fields). This header
// stands in for the host's socket headers: a file includes one or the other, never both.
inline constexpr int AF_INET = 2;
inline constexpr int SOCK_STREAM = 1;
inline constexpr int SOCK_DGRAM = 2;
inline constexpr int IPPROTO_TCP = 6;
inline constexpr int IPPROTO_UDP = 17;

inline constexpr uint32_t INADDR_ANY = 0x00000000u;
inline constexpr uint32_t INADDR_LOOPBACK = 0x7F000001u;  // host order
inline constexpr uint32_t INADDR_NONE = 0xFFFFFFFFu;

// Error codes.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSANO_DATA = 11004;

// ioctlsocket command: argument nonzero = non-blocking.
inline constexpr long FIONBIO = 0x8004667E;
// shutdown directions.
inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

inline constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};

// IPv4 address in network byte order.
struct IN_ADDR {
  uint32_t s_addr;
};

// The 16-byte IPv4 socket address: family, port (network order), address, padding.
struct SOCKADDR_IN {
  int16_t sin_family;
  uint16_t sin_port;
  IN_ADDR sin_addr;
  char sin_zero[8];
};
static_assert(sizeof(SOCKADDR_IN) == 16);

// Generic address as passed to the calls; only IPv4 addresses are used.
struct SOCKADDR {
  uint16_t sa_family;
  char sa_data[14];
};
static_assert(sizeof(SOCKADDR) == 16);

// Host entry: name and a null-ended list of 4-byte IPv4 addresses (network order). The entry
// belongs to the calling thread and is overwritten by its next lookup.
struct HOSTENT {
  char* h_name;
  char** h_aliases;
  int16_t h_addrtype;
  int16_t h_length;
  char** h_addr_list;
};

// Version 1.0, 1.1, 2.0 and 2.2 are offered; the highest offered version not above the request
// is returned. A request below 1.0 fails with WSAVERNOTSUPPORTED.
int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int code);

SOCKET socket(int family, int type, int protocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const SOCKADDR* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, SOCKADDR* address, int* length);
int connect(SOCKET s, const SOCKADDR* address, int length);
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);
int recvfrom(SOCKET s, char* buffer, int length, int flags, SOCKADDR* from, int* fromLength);
int sendto(SOCKET s, const char* buffer, int length, int flags, const SOCKADDR* to, int toLength);
int shutdown(SOCKET s, int how);
int ioctlsocket(SOCKET s, long command, unsigned long* argument);
int getsockname(SOCKET s, SOCKADDR* address, int* length);
// Waits until s can be read (or has an error or end of data) for at most milliseconds (a
// negative time waits without limit): 1 ready, 0 time up, SOCKET_ERROR on failure.
int WSAWaitReadable(SOCKET s, int milliseconds);

// Name lookup. The first address of a resolvable name; null with WSAHOST_NOT_FOUND otherwise.
HOSTENT* gethostbyname(const char* name);
int gethostname(char* name, int length);
// Dotted IPv4 text to an address in network order; INADDR_NONE when it is not one.
uint32_t inet_addr(const char* text);

uint16_t htons(uint16_t v);
uint16_t ntohs(uint16_t v);
uint32_t htonl(uint32_t v);
uint32_t ntohl(uint32_t v);
