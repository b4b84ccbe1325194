// The host's socket calls behind winsock.cpp, kept in a file of their own because the host's
// socket headers and winsock.h declare the same names. Addresses and ports are in network order;
// every call returns -1 on failure with the host's error number in *error.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::net {

int Socket(int type, int protocol, int* error);  // type 1 stream, 2 datagram
int Close(int fd, int* error);
int Bind(int fd, uint32_t address, uint16_t port, int* error);
int Listen(int fd, int backlog, int* error);
int Accept(int fd, uint32_t* address, uint16_t* port, int* error);
int Connect(int fd, uint32_t address, uint16_t port, int* error);
long Send(int fd, const void* buffer, size_t length, int* error);
long SendTo(int fd, const void* buffer, size_t length, uint32_t address, uint16_t port, int* error);
// address and port may be null.
long Receive(int fd, void* buffer, size_t length, int peek, uint32_t* address, uint16_t* port, int* error);
int Shutdown(int fd, int how, int* error);  // 0 receive, 1 send, 2 both
int SetNonBlocking(int fd, int on, int* error);
int LocalAddress(int fd, uint32_t* address, uint16_t* port, int* error);
int WaitReadable(int fd, int milliseconds, int* error);  // 1 ready, 0 time up
// The first IPv4 address of a host name or dotted text; -1 when there is none.
int Resolve(const char* name, uint32_t* address, int* error);
int HostName(char* buffer, size_t length, int* error);
// Dotted IPv4 text only (no lookup); -1 when the text is not an address.
int ParseAddress(const char* text, uint32_t* address);

}  // namespace platform::net
