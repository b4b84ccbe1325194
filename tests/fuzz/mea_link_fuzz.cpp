// The inspection link's framing: a tool on loopback accepts the link, reads its hello, sends
// the input as the tool's blocks and ends its side; the link handles the blocks (frame tree and
// model requests, model state, commands, connection ids) until the data end, and its replies
// are drained so that it never waits on a full connection.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine3d/mea/mea.h"
#include "engine3d/stream/stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/net/loopback_support.h"

namespace {

// Model state both ways: a fixed record out, whatever the tool sends read back in pieces.
class Models : public TMEAModels {
 public:
  int DynamicSaveToStream(TStream& s) override {
    const uint8_t state[8] = {1, 0, 0, 0, 9, 8, 7, 6};
    s.Write(state, 8);
    return 0;
  }
  int DynamicLoadFromStream(TStream& s) override {
    uint8_t b[64];
    while (s.Read(b, sizeof b) > 0) {
    }
    return 0;
  }
  void Command(int32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  looptest::Listener tool;
  Models models;
  TMEA link;
  link.port = tool.port;
  link.models = &models;
  link.Connect("127.0.0.1");
  const SOCKET peer = tool.Accept();
  if (peer == INVALID_SOCKET) std::abort();  // the run would test nothing
  uint8_t hello[16];
  looptest::ReadExact(peer, hello, 16);
  if (size > 0) looptest::SendAllBytes(peer, data, int(size));
  shutdown(peer, SD_SEND);
  std::vector<uint8_t> replies(65536);
  while (WSAWaitReadable(peer, 5000) == 1 && recv(peer, reinterpret_cast<char*>(replies.data()), int(replies.size()), 0) > 0) {
  }
  closesocket(peer);
  link.Stop();
  return 0;
}
