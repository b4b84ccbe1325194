// Script coroutines on private stacks.
#include "engine3d/script/stack.h"

#include <cstdlib>

#include "engine3d/globals/memory.h"
#include "engine3d/system/log.h"
#include "platform/common/fiber.h"

namespace {
// Room in the buffer for the frames above the function (the fiber's start and Entry).
constexpr int kEntryFrameRoom = 512;
}

// A size below 1 becomes 1, and limit takes the corrected value because size is declared before
// it. The buffer is larger than the limit since the copied stack includes the frames above the
// function: a limit of 1024 gives 1536 bytes.
TStackHandler::TStackHandler(int sliceSize) : size(sliceSize > 0 ? sliceSize : 1), limit(size) {
  bufferBytes_ = limit + kEntryFrameRoom;
  buffer = static_cast<uint8_t*>(__new__(static_cast<size_t>(bufferBytes_)));
  fiber_ = platform::FiberCreate(kStackPrivateBytes);
}

TStackHandler::~TStackHandler() {
  platform::FiberDelete(fiber_);
  fiber_ = nullptr;
  if (buffer) {
    const int owners = __getinstancecount__(buffer);
    if (owners >= 0) __delete__(buffer);
    buffer = nullptr;
  }
}

void TStackHandler::Entry(void* self) {
  auto* h = static_cast<TStackHandler*>(self);
  // Entry's own frame address marks where the function's frames begin, so the slice measured at a
  // yield can leave out the frames above.
  h->callMark_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  (h->script_->*h->function_)();
  h->finished_ = 1;
  h->running_ = 0;
}

void TStackHandler::Start() {
  platform::FiberStart(fiber_, &TStackHandler::Entry, this);
  finished_ = 0;
  running_ = 1;
  platform::FiberResume(fiber_);
}

int TStackHandler::RestoreAndContinue(TScript* script, TScriptFunction function) {
  if (!fiber_ || !script || !function) return 0;
  script_ = script;
  function_ = function;
  // Starts afresh when nothing is saved, or when the function has returned and its last slice was
  // too large to keep.
  if (!saved || (finished_ && !sliceValid_)) {
    Start();
  } else {
    // A function that is still suspended has its frames in place; only one that has returned needs
    // them copied back.
    if (finished_) {
      // Put back the slice of the last yield at its own addresses; the fiber kept the registers.
      uint8_t* top = platform::FiberStackTop(fiber_);
      platform::FiberCopyStack(top - usedBytes_, buffer, static_cast<size_t>(usedBytes_));
      finished_ = 0;
    }
    running_ = 1;
    platform::FiberResume(fiber_);
  }
  // The saved flag stays as it was, so after a return the next run replays from the last yield
  // unless Restart clears it.
  if (finished_) return 0;
  // Yielded: keep the slice.
  running_ = 0;
  const size_t used = platform::FiberStackUsedAtYield(fiber_);
  uint8_t* top = platform::FiberStackTop(fiber_);
  const uintptr_t sp = reinterpret_cast<uintptr_t>(top) - used;
  // The limit applies to the function's frames alone, the copy to the whole used stack: 900 bytes
  // used with 200 of them above callMark_ make a slice of 700.
  const long slice = callMark_ > sp ? static_cast<long>(callMark_ - sp) : static_cast<long>(used);
  // The second test keeps the copy inside the buffer when the frames above the function outgrow
  // their extra room.
  if (slice > limit || used > static_cast<size_t>(bufferBytes_)) {
    pLog->Add("TStackHandler::SaveAndBailOut() error: Stack oversized %ld (max=%d).", slice, limit);
    sliceValid_ = 0;
    return 1;
  }
  platform::FiberCopyStack(buffer, top - used, used);
  usedBytes_ = static_cast<int>(used);
  size = static_cast<int>(slice);
  sliceValid_ = 1;
  return 1;
}

void TStackHandler::SaveAndBailOut() {
  if (!running_ || !fiber_) return;
  saved = 1;
  running_ = 0;
  platform::FiberYield(fiber_);
  running_ = 1;
}
