// Loading screen thread.
#include "engine3d/gui/loading.h"

#include <cstdio>

#include "engine3d/model/device.h"
#include "engine3d/system/watch.h"
#include "engine3d/win/appframe.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/time.h"

TLoading::~TLoading() { Done(); }

void TLoading::ShowSurface() {
  if (frame) frame->ShowSurface();
}

void TLoading::Init(TWatch* w, TMainFrame* f, float redrawsPerSecond) {
  if (thread) Done();  // one drawing thread at a time
  frame = f;
  watch = w;
  interval = redrawsPerSecond > 0.0f ? 1.0f / redrawsPerSecond : 1.0f;
  if (watch) {
    watch->Prepare();
    savedFlags = watch->flags;
    watch->flags |= TWatch::kShown;
    std::snprintf(savedName, sizeof savedName, "%s", watch->GetName());
    watch->SetName("Loading...");
  }
  stop = 0;
  thread = CreateThread(nullptr, 0, &TLoading::Run, this, 0, nullptr);
}

void TLoading::Done() {
  if (!thread) return;
  stop = 1;
  // Waits for the thread to end however long its last redraw takes: the object it draws with
  // may be destroyed right after.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  thread = nullptr;
  if (watch) {  // given back once the thread no longer draws it
    watch->flags = savedFlags;
    watch->SetName(savedName);
  }
}

DWORD TLoading::Run(LPVOID self) {
  TLoading& l = *static_cast<TLoading*>(self);
  while (!l.stop) {
    pDevice->Clear(kClearColour | kClearDepth, 0);
    pDevice->BeginScene();
    if (l.drawWatch && l.watch) l.watch->Render();
    l.CustomRender();
    pDevice->EndScene();
    l.ShowSurface();
    Sleep(static_cast<DWORD>(l.interval * 1000.0f));
  }
  return 0;
}
