// Remote inspection link: a client thread that connects to an inspection tool over TCP, sends it
// the frame tree and the models' dynamic state on request, loads model state it sends back and
// passes its model commands on. Blocks in both directions are a four-character tag, a signed
// 32-bit little-endian payload length and the payload.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine3d/stream/ip/ipstream.h"
#include "engine3d/stream/stream.h"
#include "platform/kernel/thread.h"

class TWatch;

// What the link asks of the model manager.
class TMEAModels {
 public:
  // Writes the int32 count of the models not driven from outside, then each one's identity
  // record and state.
  virtual int DynamicSaveToStream(TStream& stream) = 0;
  // Loads state in that form; the models loaded are driven from outside from then on.
  virtual int DynamicLoadFromStream(TStream& stream) = 0;
  // Calls the command callback with the model index, when there is a callback.
  virtual void Command(int32_t modelIndex) = 0;

 protected:
  ~TMEAModels() = default;
};

// Size of one frame record of the frame tree reply.
inline constexpr int kMEAFrameRecordSize = 260;
// Payloads above this size end the connection: the link never allocates what a peer asks for.
inline constexpr int kMEAMaxPayload = 16 * 1024 * 1024;
// Pause between two connection attempts (cut short by Close).
inline constexpr DWORD kMEARetryPauseMs = 100;
// Blocks of unknown tags are counted and reported to the watch window at most this often: each
// report holds the scene lock, which a flood of them would keep from the host's frame.
inline constexpr DWORD kMEAUnknownReportMs = 1000;

class TMEA {
 public:
  TMEA();
  // Stores the retry flag, then Connect(host).
  TMEA(const char* host, int retry);
  TMEA(const TMEA&) = delete;
  TMEA& operator=(const TMEA&) = delete;
  // Stops the link thread and waits for it (see Stop).
  virtual ~TMEA();

  // Called on the link thread after the hello has been sent, after the tool has assigned the
  // connection id, and after a connection has ended and its socket is closed.
  virtual void OnConnect() {}
  virtual void OnConnectId() {}
  virtual void OnDisconnect() {}

  // Starts the link thread for host (at most 127 characters; a longer name or a null one starts
  // nothing). Does nothing while a thread of this object runs.
  void Connect(const char* host);
  // Asks the thread to end after the block it is handling or its current connection attempt.
  void Close();
  // Close, wakes a thread blocked on the connection, and waits until it has ended. A derived
  // class calls it in its own destructor so that no hook runs on a half-destroyed object.
  void Stop();
  // Waits up to milliseconds for the thread to end; true when no thread runs any more.
  bool WaitForThread(DWORD milliseconds);
  // Exit code of the ended thread: 1 when it could not connect and was not to retry, 0
  // otherwise; -1 while it runs or when none was started.
  int ExitCode();

  // The link reads the scene, changes model state and writes to the watch window holding this
  // lock; a host that runs its frame on another thread holds it around its frame update.
  static void LockScene();
  static void UnlockScene();
  // Holds the scene lock for the life of the object.
  struct SceneHold {
    SceneHold() { LockScene(); }
    ~SceneHold() { UnlockScene(); }
    SceneHold(const SceneHold&) = delete;
    SceneHold& operator=(const SceneHold&) = delete;
  };

  HANDLE thread = nullptr;
  char host[128] = {};
  std::atomic<int> connected{0};
  std::atomic<int> closeRequest{0};
  int retry = 0;
  std::atomic<int> id{-1};

  // Settings read by the next Connect.
  int port = kIpStreamPort;
  // The engine's watch window and model manager unless the host sets others.
  TWatch* watch = nullptr;       // messages go here; none: they are dropped
  TMEAModels* models = nullptr;  // none: model state is empty and model requests do nothing

 private:
  static DWORD ThreadMain(LPVOID self);
  DWORD Run();
  // Handles blocks until the connection ends or a close is requested.
  void Serve(TIpStream& stream);
  void Dispatch(TIpStream& stream, const char tag[4], int length, TMemoryStream& payload);
  void SendFrames(TIpStream& stream);
  void SendModels(TIpStream& stream);
  void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Counts a block of an unknown tag; reports at once when the last report is a second old.
  void NoteUnknown(const char tag[4], int length);
  // Reports the unknown blocks counted since the last report, if any.
  void ReportUnknown();
  void SetLive(TIpStream* stream);

  HANDLE wake_ = nullptr;  // set by Close: ends the pause between attempts
  CRITICAL_SECTION liveLock_;
  TIpStream* live_ = nullptr;  // the thread's stream while it is open
  struct {
    int count = 0;  // since the last report
    char tag[5] = {};  // the last one, printable
    int length = 0;
    bool reported = false;
    DWORD reportedAt = 0;
  } unknown_;  // the link thread's own
};
