// Script coroutines: a member function of a script runs until it yields with SaveAndBailOut and
// goes on just after the yield at the next RestoreAndContinue.
//
// The function runs on a private stack that belongs to the handler and never moves, so pointers
// into its frames stay valid while it is suspended. At every yield the slice of that stack in
// use (the function's frames down to the yield) is also copied into the handler's buffer: when a
// resumed function has returned, the next run without Restart copies the slice back to its own
// addresses and continues once more after the last yield.
#pragma once

#include <cstdint>

namespace platform {
struct Fiber;
}

class TScript;
using TScriptFunction = int (TScript::*)();

// Slice size limit of a default handler, and the private stack of every handler.
inline constexpr int kStackSliceDefault = 1024;
inline constexpr int kStackPrivateBytes = 64 * 1024;

class TStackHandler {
 public:
  TStackHandler() : TStackHandler(kStackSliceDefault) {}
  // size: the largest slice that a yield saves (at least 1 byte).
  explicit TStackHandler(int size);
  TStackHandler(const TStackHandler&) = delete;
  TStackHandler& operator=(const TStackHandler&) = delete;
  ~TStackHandler();

  // Starts (saved flag 0) or resumes (saved flag 1) function on script: 1 when it yielded, 0
  // when it returned. Its own result is not passed on.
  int RestoreAndContinue(TScript* script, TScriptFunction function);
  // The yield, from inside a function run by this handler; does nothing anywhere else. A slice
  // above the limit is reported to the engine log and not saved: the function is still
  // suspended and resumed, but once it has returned the next run starts it afresh.
  void SaveAndBailOut();

  int saved = 0;    // 1: a slice is saved, the next run resumes
  int size;         // the limit until the first yield, then the size of the saved slice
  uint8_t* buffer;  // slice storage from the engine allocator
  int limit;        // largest slice saved

 private:
  static void Entry(void* self);
  void Start();

  platform::Fiber* fiber_ = nullptr;
  TScript* script_ = nullptr;
  TScriptFunction function_ = nullptr;
  int bufferBytes_ = 0;
  int running_ = 0;      // the function is executing on the private stack
  int finished_ = 0;     // the function has returned since it was started or replayed
  int sliceValid_ = 0;   // buffer holds the whole used stack of the last yield
  int usedBytes_ = 0;    // private stack bytes copied into the buffer at the last yield
  uintptr_t callMark_ = 0;  // stack address just above the function's frame
};
