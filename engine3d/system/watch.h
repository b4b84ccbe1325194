// Watches: the data of an on-screen text window (a ring of recent lines and a typed input line
// whose finished lines go to a command callback). Drawing classes override Prepare and Render.
#pragma once

#include "engine3d/globals/tarray.h"

#define MORV_WATCH_PRINTF(f, a) __attribute__((format(printf, f, a)))

struct TWatchRecord {
  TWatchRecord() : value(-1) { text[0] = 0; }
  TWatchRecord(const char* line, int v);

  int value;       // -1 for a line added without a value
  char text[128];  // at most 127 characters
};

class TWatch;

class TWatchCallback {
 public:
  virtual int Command(const char* line, TWatch* watch) = 0;

 protected:
  ~TWatchCallback() = default;
};

class TWatch {
 public:
  TWatch();
  TWatch(const TWatch&) = default;
  TWatch& operator=(const TWatch&) = default;
  virtual ~TWatch() = default;

  virtual void Add(int value, const char* format, ...) MORV_WATCH_PRINTF(3, 4) = 0;
  virtual void Add(const char* format, ...) MORV_WATCH_PRINTF(2, 3) = 0;
  virtual int GetBufferCount() = 0;
  virtual TWatchRecord* GetBuffer(int index) = 0;
  virtual void Clear() = 0;
  virtual int InputKey(const char* keys) = 0;
  virtual void SetName(const char* name) = 0;
  virtual char* GetName() = 0;
  virtual void SetBounds(float x, float y, float width, float height, int option) = 0;
  virtual void SetScroll(float scroll) = 0;
  virtual void Prepare() = 0;
  virtual void Render() = 0;

  static constexpr int kShown = 1;      // flags bit: the window is shown
  static constexpr int kTakesKeys = 2;  // flags bit: the window takes typed input

  int flags;
  char name[32];
  int option;
  float x, y, width, height;
  int visibleLines;
  int lineHeight;
  float scroll;
  TWatchCallback* callback;
};

class TSysWatch : public TWatch {
 public:
  explicit TSysWatch(int ringSize = 256);
  TSysWatch(const TSysWatch&) = default;  // the records are copied into storage of its own
  TSysWatch& operator=(const TSysWatch&) = default;
  ~TSysWatch() override = default;

  void Add(int value, const char* format, ...) override MORV_WATCH_PRINTF(3, 4);
  void Add(const char* format, ...) override MORV_WATCH_PRINTF(2, 3);
  int GetBufferCount() override { return count; }
  TWatchRecord* GetBuffer(int index) override;  // line index from the oldest kept; null below 0
  void Clear() override;
  int InputKey(const char* keys) override;
  void SetName(const char* text) override;
  char* GetName() override { return name; }
  void SetBounds(float x, float y, float width, float height, int option) override;
  void SetScroll(float s) override { scroll = s; }
  void Prepare() override {}
  void Render() override {}

  int first;
  int end;
  int capacity;
  int count;
  TArray<TWatchRecord> records;
  char lastLine[128];
  char inputLine[128];

 private:
  void Store(int value, const char* text);
};
