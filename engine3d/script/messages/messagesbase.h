// Broadcast messages: a handle queues a message, and the next TMessageMng::Update hands every
// queued message to every registered handle, then releases the messages.
#pragma once

#include "engine3d/globals/tarray.h"

class TMessageHandle;

class TMessage {
 public:
  TMessage() = default;
  TMessage(const TMessage&) = default;
  TMessage& operator=(const TMessage&) = default;
  // Update destroys each message it releases, so message classes may own resources.
  virtual ~TMessage() = default;

  TMessageHandle* sender = nullptr;  // set when the message is queued
};

class TMessageHandle {
 public:
  TMessageHandle() = default;
  TMessageHandle(const TMessageHandle&) = default;
  TMessageHandle& operator=(const TMessageHandle&) = default;
  // Takes the handle out of the manager's receiver list (every entry of it).
  virtual ~TMessageHandle();
  virtual void Receive(TMessage* message) = 0;

  // Queues the message with this handle as its sender.
  void Dispatch(TMessage* message);
  // Does nothing; handles are registered with TMessageMng::AddMessageHandle.
  int Register() { return 0; }
};

class TMessageMng {
 public:
  TMessageMng() = default;
  TMessageMng(const TMessageMng&) = delete;
  TMessageMng& operator=(const TMessageMng&) = delete;
  // Releases the storage of both lists; queued messages and handles are left alone.
  ~TMessageMng() = default;

  // A null message is ignored. The manager owns a queued message until Update releases it.
  void Dispatch(TMessage* message, TMessageHandle* sender);
  void AddMessageHandle(TMessageHandle* handle);
  // Takes out the first entry of the handle; the last entry moves into its place.
  void DeleteMessageHandle(TMessageHandle* handle);
  // Every handle, in list order, receives every queued message, in queue order (both counts
  // read again at every step, so messages queued and handles added meanwhile take part). Then
  // each message is released: destroyed and freed when it is the sole owner of its engine
  // block, one owner dropped when it has others, left alone when it is not an engine block.
  void Update();

  TArray<TMessage*> queue;
  TArray<TMessageHandle*> handles;
};

extern TMessageMng* const pMessageMng;
