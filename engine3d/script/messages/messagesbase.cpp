// Broadcast messages.
#include "engine3d/script/messages/messagesbase.h"

namespace {
// Keeps one global queue of messages and one list of receivers. Handles may dispatch from inside
// Receive: Update rereads both counts as it goes, so a reply queued there is still delivered in
// the same call.
__attribute__((init_priority(2039))) TMessageMng aMessageMng;
}
TMessageMng* const pMessageMng = &aMessageMng;

TMessageHandle::~TMessageHandle() {
  // Each call removes one entry, so this repeats until the count stops falling: a handle listed
  // twice among 5 takes it to 4, then 3, and the third call changes nothing.
  for (int before = -1; before != pMessageMng->handles.count;) {
    before = pMessageMng->handles.count;
    pMessageMng->DeleteMessageHandle(this);
  }
}

void TMessageHandle::Dispatch(TMessage* message) { pMessageMng->Dispatch(message, this); }

void TMessageMng::Dispatch(TMessage* message, TMessageHandle* sender) {
  if (!message) return;
  message->sender = sender;
  queue.Add(message);
}

void TMessageMng::AddMessageHandle(TMessageHandle* handle) { handles.Add(handle); }

void TMessageMng::DeleteMessageHandle(TMessageHandle* handle) {
  for (int i = 0; i < handles.count; ++i) {
    if (handles[i] == handle) {
      handles[i] = handles[handles.count - 1];
      --handles.count;
      return;
    }
  }
}

void TMessageMng::Update() {
  if (queue.count == 0) return;
  for (int h = 0; h < handles.count; ++h)
    for (int m = 0; m < queue.count && h < handles.count; ++m) handles[h]->Receive(queue[m]);
  for (int m = 0; m < queue.count; ++m)
    if (ReleaseOwnedItem(queue[m])) queue[m] = nullptr;
  queue.count = 0;
}
