// One socket with the code of its last failure: started, resolved, created, bound, connected,
// listening, accepting, sending and receiving without raising errors.
#pragma once

#include "platform/net/winsock.h"

// Failure codes; SocketErrorText gives the wording of each.
enum TSocketError {
  seNone = 0,
  seInvalidCode = 1,
  seAccept = 2,
  seBind = 3,
  seConnect = 4,
  seResolve = 5,
  seCreate = 6,
  seListen = 7,
  seProtocol = 8,
  seReceive = 9,
  seService = 10,
  seSocketType = 11,
  seTransmit = 12,
  seCleanup = 13,
  seVersionDll = 14,
  seStartup = 15,
  seNotReady = 16,
  seVersion = 17,
  seBlockAck = 18,
  seBlockHeader = 19,
  seBlockSize = 20,
  seBlockSync = 21,
};

// The text of a failure code; codes outside the table give the text of code 1.
const char* SocketErrorText(int code);

class TSocket {
 public:
  TSocket();
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  virtual ~TSocket();

  // Closes earlier handles, clears the code, the counters and the flags,
  // starts the socket library and, when that worked, sets the socket up. kind 1 = TCP stream,
  // 2 = UDP datagram.
  void Create(int kind, int port, const char* host);
  // 0, or -1 / the library's own result with the code set.
  int StartWinSock();
  // The new handle, or -1 with the code set.
  int Setup(int kind, int port, const char* host);
  void OpenHandle();
  int Connect();
  int Bind();
  int Listen(int backlog);
  SOCKET Accept();
  int GetHostName(char* buffer);  // buffer of at least 256 bytes
  // Transfer exactly length bytes. The count (= length) on success, 0 for length <= 0, -1 with
  // the code set on failure. When the peer ends the connection first, the short count is
  // returned.
  int SendAll(SOCKET handle, const void* buffer, int length, int flags);
  int ReceiveAll(SOCKET handle, SOCKADDR_IN* from, void* buffer, int length, int flags);
  int Send(const void* buffer, int length, int flags);
  int Receive(void* buffer, int length, int flags);
  // Clears the counters and flags, closes both handles. The code stays.
  void Close();
  // Ends any blocking transfer on the handles from another thread; the handles stay open.
  void Interrupt();
  // The handle that transfers data: the accepted connection when there is one, else the main.
  SOCKET DataHandle() const { return acceptedHandle != INVALID_SOCKET ? acceptedHandle : handle; }

  int family;
  int protocol;
  int type;
  int port;
  SOCKET handle;
  SOCKET acceptedHandle;
  int error;
  int received;
  int sent;
  int connected;
  int bound;
  SOCKADDR_IN own;
  SOCKADDR_IN remote;
  HOSTENT* host;
  int version;
  WSADATA data;
};
