// Remote inspection link.
#include "engine3d/mea/mea.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine3d/model/frame.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/model.h"
#include "engine3d/system/watch.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/time.h"
#include "platform/win/messagebox.h"

namespace {

CRITICAL_SECTION& SceneLock() {
  // Created once, on first use, and not deleted, so that threads and static objects that end late
  // can still take it.
  static CRITICAL_SECTION* lock = [] {
    auto* l = new CRITICAL_SECTION;
    InitializeCriticalSection(l);
    return l;
  }();
  return *lock;
}

class SceneGuard {
 public:
  SceneGuard() { TMEA::LockScene(); }
  ~SceneGuard() { TMEA::UnlockScene(); }
  SceneGuard(const SceneGuard&) = delete;
  SceneGuard& operator=(const SceneGuard&) = delete;
};

void PutI32(uint8_t* p, int32_t v) {
  // The shifts work on the unsigned value, so the bytes come out lowest first on any host: 1000
  // (0x3E8) is written E8 03 00 00.
  const uint32_t u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u), p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16), p[3] = static_cast<uint8_t>(u >> 24);
}

void PutF32(uint8_t* p, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutI32(p, static_cast<int32_t>(u));
}

int32_t GetI32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
  // overflow when shifted by 24. FF FF FF FF gives -1.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Sends one block in one write (a header sent apart would wait for the peer's acknowledgement).
void WriteBlock(TIpStream& stream, const char* tag, const void* payload, int32_t length) {
  TArray<uint8_t> block;
  block.SetCapacity(8 + length);
  // SetCapacity is followed by setting the count by hand, since Write below takes its size from
  // it. The length field counts the payload alone: the 8-byte hello makes a 16-byte block with
  // length 8.
  block.count = 8 + length;
  std::memcpy(block.data, tag, 4);
  PutI32(block.data + 4, length);
  if (length > 0) std::memcpy(block.data + 8, payload, static_cast<size_t>(length));
  stream.Write(block.data, block.count);
}

// A tag has no terminating zero, so exactly four bytes are compared and name needs at least four.
bool TagIs(const char tag[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

// The tag as printable text for messages: other bytes become '?'.
void PrintableTag(const char tag[4], char out[5]) {
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(tag[i]);
    out[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  out[4] = 0;
}

void PutMatrix(uint8_t* p, const TMatrix& m) {
  for (int i = 0; i < 16; ++i) PutF32(p + 4 * i, m.m[i]);
}

}  // namespace

// One lock serves all links of the process. A critical section may be entered again by the thread
// that holds it, so Message can be called with the scene already locked.
void TMEA::LockScene() { EnterCriticalSection(&SceneLock()); }
void TMEA::UnlockScene() { LeaveCriticalSection(&SceneLock()); }

TMEA::TMEA() : watch(pWatch), models(ModelMngLink()) {
  InitializeCriticalSection(&liveLock_);
  // Manual reset: once Close has set the event it stays set until Connect resets it, so a request
  // made before the pause begins still cuts it short.
  wake_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

// The delegated constructor has made the lock and the event before Connect starts the thread that
// uses them; retry is stored first for the same reason.
TMEA::TMEA(const char* hostName, int retryFlag) : TMEA() {
  retry = retryFlag;
  Connect(hostName);
}

TMEA::~TMEA() {
  // The thread must have ended before the event and the lock it uses are destroyed.
  Stop();
  id = -1;
  if (thread) CloseHandle(thread);
  thread = nullptr;
  if (wake_) CloseHandle(wake_);
  DeleteCriticalSection(&liveLock_);
}

void TMEA::Connect(const char* hostName) {
  if (!hostName || std::strlen(hostName) >= sizeof host) return;
  if (thread) {
    // A handle that is not yet signalled means that the thread still runs; an ended one is closed
    // and replaced.
    if (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) return;
    CloseHandle(thread);
    thread = nullptr;
  }
  connected = 0;
  // Both traces of an earlier Close are cleared before the thread starts, or it would end after
  // its first connection or attempt.
  closeRequest = 0;
  if (wake_) ResetEvent(wake_);
  std::memset(host, 0, sizeof host);
  std::memcpy(host, hostName, std::strlen(hostName));
  thread = CreateThread(nullptr, 0, &TMEA::ThreadMain, this, 0, nullptr);
  if (!thread) MessageBoxA(nullptr, "Create MEA thread failed.", "Morv Engine", MB_OK);
}

void TMEA::Close() {
  // The flag goes first: the thread woken by the event tests it at once and would otherwise begin
  // another attempt.
  closeRequest = 1;
  if (wake_) SetEvent(wake_);
}

// The stream lives on the link thread's stack, so it is interrupted only under liveLock_, which
// SetLive needs to withdraw it. That lock is released before the wait, or the thread could not
// finish. The caller must not hold the scene lock, which the thread may need for a message, nor be
// the link thread itself. A connection attempt in progress is not interrupted but waited for.
void TMEA::Stop() {
  Close();
  if (!thread) return;
  EnterCriticalSection(&liveLock_);
  if (live_) live_->socket.Interrupt();
  LeaveCriticalSection(&liveLock_);
  WaitForSingleObject(thread, INFINITE);
}

bool TMEA::WaitForThread(DWORD milliseconds) {
  return !thread || WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
}

int TMEA::ExitCode() {
  DWORD code = 0;
  if (!thread || !GetExitCodeThread(thread, &code) || code == STILL_ACTIVE) return -1;
  return static_cast<int>(code);
}

DWORD TMEA::ThreadMain(LPVOID self) { return static_cast<TMEA*>(self)->Run(); }

// Stop raises closeRequest before it takes this lock. So either Stop finds the stream registered
// here, or this call sees the request and interrupts the stream itself.
void TMEA::SetLive(TIpStream* stream) {
  EnterCriticalSection(&liveLock_);
  live_ = stream;
  // A stop that came before the stream was registered still ends its transfers.
  if (stream && closeRequest && stream->socket.handle != INVALID_SOCKET) stream->socket.Interrupt();
  LeaveCriticalSection(&liveLock_);
}

DWORD TMEA::Run() {
  TIpStream stream;
  stream.port = port;
  for (;;) {
    // An id belongs to one connection, so the hello below carries -1 until the tool assigns a new
    // one with "MSID".
    id = -1;
    const int opened = stream.Open(host, smRead) == 0;
    if (!opened) {
      stream.Close();
      if (!retry) return 1;
    } else {
      uint8_t hello[8];
      PutI32(hello, 1000);
      PutI32(hello + 4, id);
      WriteBlock(stream, "MEAC", hello, 8);
      OnConnect();
      connected = 1;
      SetLive(&stream);
      Serve(stream);
      ReportUnknown();  // what the last second of the connection counted
      // Withdrawn before it is closed, so that Stop cannot interrupt a socket that is being
      // closed.
      SetLive(nullptr);
      stream.Close();
      connected = 0;
      OnDisconnect();
    }
    if (closeRequest || !retry) return 0;
    if (wake_) WaitForSingleObject(wake_, kMEARetryPauseMs);
    if (closeRequest) return 0;
  }
}

void TMEA::Serve(TIpStream& stream) {
  TArray<uint8_t> buffer;
  while (!closeRequest) {
    uint8_t header[8];
    if (stream.Read(header, 8) != 8) return;
    char tag[4];
    std::memcpy(tag, header, 4);
    const int32_t length = GetI32(header + 4);
    // Tested before anything is allocated. The payload is not skipped, so the connection has to
    // end here: the next header could not be found.
    if (length > kMEAMaxPayload) {
      char printable[5];
      PrintableTag(tag, printable);
      Message("MEA error: Block '%s' size %d over the limit %d.", printable, length, kMEAMaxPayload);
      return;
    }
    TMemoryStream payload;
    payload.Open(nullptr, smRead);
    if (length > 0) {
      buffer.SetCapacity(length);
      if (stream.Read(buffer.data, length) != length) return;
      payload.Write(buffer.data, length);
      buffer.Clear(1);
    }
    // Before the block is handled, so that its reply follows the report.
    if (unknown_.count != 0 && GetTickCount() - unknown_.reportedAt >= kMEAUnknownReportMs) ReportUnknown();
    Dispatch(stream, tag, length, payload);
  }
}

// Requests that touch models hold the scene lock while they do. Commands whose payload is too
// short for their int32 are dropped without an answer, and the connection goes on.
void TMEA::Dispatch(TIpStream& stream, const char tag[4], int length, TMemoryStream& payload) {
  if (TagIs(tag, "FRMM")) {
    SendFrames(stream);
  } else if (TagIs(tag, "MODM")) {
    SendModels(stream);
  } else if (TagIs(tag, "RMDM")) {
    SceneGuard guard;
    if (models) models->DynamicLoadFromStream(payload);
  } else if (TagIs(tag, "MODD")) {
    if (payload.GetSize() < 4) return;
    SceneGuard guard;
    if (models) models->Command(GetI32(payload.GetBuffer()));
  } else if (TagIs(tag, "MSID")) {
    if (payload.GetSize() < 4) return;
    id = GetI32(payload.GetBuffer());
    Message("MEA Server connection id %d", id.load());
    OnConnectId();
  } else if (TagIs(tag, "MSHM") || TagIs(tag, "CAMM") || TagIs(tag, "LITM")) {
    // read and dropped
  } else {
    NoteUnknown(tag, length);
  }
}

void TMEA::NoteUnknown(const char tag[4], int length) {
  ++unknown_.count;
  PrintableTag(tag, unknown_.tag);
  unknown_.length = length;
  // The first unknown block is reported at once. If 499 more follow within the second, they are
  // only counted and later come out as one line.
  if (!unknown_.reported || GetTickCount() - unknown_.reportedAt >= kMEAUnknownReportMs) ReportUnknown();
}

void TMEA::ReportUnknown() {
  if (unknown_.count == 0) return;
  if (unknown_.count == 1)
    Message("MEA error: Unknown remote command '%s' size %d.", unknown_.tag, unknown_.length);
  else
    Message("MEA error: %d unknown remote commands, the last '%s' size %d.", unknown_.count, unknown_.tag,
            unknown_.length);
  unknown_.count = 0;
  unknown_.reported = true;
  unknown_.reportedAt = GetTickCount();
}

// The reply is built under the scene lock but sent after its release, so a slow peer does not hold
// up the host's frame.
void TMEA::SendFrames(TIpStream& stream) {
  Message("Frame manager requested.");
  TArray<uint8_t> reply;
  int n;
  {
    SceneGuard guard;
    n = pFrameMng->GetFrameCount();
    if (n < 0) n = 0;
    // For 3 frames the block has 16 + 780 = 796 bytes, and its length field says 788, leaving out
    // the tag and the length itself.
    const int size = 16 + kMEAFrameRecordSize * n;
    reply.SetCapacity(size);
    reply.count = size;
    uint8_t* p = reply.data;
    std::memcpy(p, "FRMM", 4);
    PutI32(p + 4, 8 + kMEAFrameRecordSize * n);
    PutI32(p + 8, n);
    PutI32(p + 12, kMEAFrameRecordSize);
    std::unordered_map<const TFrame*, int32_t> index;
    index.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) index.emplace(pFrameMng->GetFrame(i), i);
    // Pointers mean nothing to the peer, so links travel as positions in this list: -1 for no
    // frame, -2 for a frame the manager does not list.
    auto indexOf = [&](const TFrame* f) -> int32_t {
      if (!f) return -1;
      auto it = index.find(f);
      return it == index.end() ? -2 : it->second;
    };
    for (int i = 0; i < n; ++i) {
      const TFrame* f = pFrameMng->GetFrame(i);
      uint8_t* r = p + 16 + kMEAFrameRecordSize * i;  // zero-filled by the allocator
      // A null entry keeps its empty record, so the positions of later frames still match the
      // indices.
      if (!f) continue;
      PutI32(r + 4, f->flags);
      const size_t nameLength = strnlen(f->name, sizeof f->name - 1);
      std::memcpy(r + 8, f->name, nameLength);
      PutI32(r + 72, f->objects ? static_cast<int32_t>(f->objects->GetType()) : 0);
      PutI32(r + 76, f->links ? 1 : 0);
      PutMatrix(r + 80, f->world);
      PutMatrix(r + 144, f->local);
      PutF32(r + 208, f->boxMin.x), PutF32(r + 212, f->boxMin.y), PutF32(r + 216, f->boxMin.z);
      PutF32(r + 220, 1.0f);
      PutF32(r + 224, f->boxMax.x), PutF32(r + 228, f->boxMax.y), PutF32(r + 232, f->boxMax.z);
      PutF32(r + 236, 1.0f);
      PutI32(r + 240, f->childCount);
      PutI32(r + 244, indexOf(f->firstChild));
      PutI32(r + 248, indexOf(f->next));
      PutI32(r + 252, indexOf(f->prev));
      PutI32(r + 256, indexOf(f->parent));
    }
  }
  stream.Write(reply.data, reply.count);
}

void TMEA::SendModels(TIpStream& stream) {
  TMemoryStream state;
  state.Open(nullptr, smWrite);
  {
    SceneGuard guard;
    if (models) {
      models->DynamicSaveToStream(state);
    } else {
      // Without a model manager the reply is a model count of 0, which keeps the form the tool
      // expects.
      uint8_t none[4] = {0, 0, 0, 0};
      state.Write(none, 4);
    }
  }
  WriteBlock(stream, "MODM", state.GetBuffer(), state.GetSize());
  state.data.Free();
}

void TMEA::Message(const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  // Formatted before the lock is taken, to hold it briefly; text beyond 127 characters is cut.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  SceneGuard guard;
  // The line goes through "%s" because it may hold a '%' from a peer's tag.
  if (watch) watch->Add("%s", line);
}
