// Scene graph: frames, their object and link chains, and the frame manager.
#include "engine3d/model/frame.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine3d/model/listops.h"
#include "engine3d/model/visibility.h"
#include "engine3d/system/log.h"

namespace {

// The object chain and the link chain share their node shape; one set of chain operations
// serves both. Head is the frame's field that holds the chain's first node.
template <class N>
N*& Head(TFrame* f);
// These explicit specializations let the chain templates pick the field from the node type alone;
// returning a reference means an assignment through Head changes the frame itself.
template <>
TFrameObject*& Head<TFrameObject>(TFrame* f) {
  return f->objects;
}
template <>
TFrameLink*& Head<TFrameLink>(TFrame* f) {
  return f->links;
}

// Walks from self to the tail and hangs node there, so self may be any node of the chain. The
// node's frame field is left alone; FrameAttach sets it before calling.
template <class N>
void ChainAppend(N* self, N* node) {
  if (!node) return;
  N* last = self;
  while (last->next) last = last->next;
  if (last == node) return;  // already the tail: a self link would loop the chain
  last->next = node;
  node->prev = last;
  node->next = nullptr;
}

// Only neighbours that point back at the node are joined: a copy of a node shares its
// neighbours without being linked, and unlinking it must not cut the original out.
template <class N>
void ChainUnlink(N* node) {
  // When node is the chain's head, the frame moves on to its follower. This has to happen before
  // frame and next are cleared below.
  if (node->frame && Head<N>(node->frame) == node) Head<N>(node->frame) = node->next;
  if (node->prev && node->prev->next == node) node->prev->next = node->next;
  if (node->next && node->next->prev == node) node->next->prev = node->prev;
  node->frame = nullptr;
  node->next = node->prev = nullptr;
}

// Searches from self towards the tail, so a node that stands before self or in another chain is
// not found and nothing changes.
template <class N>
void ChainUnlinkFrom(N* self, N* node, int alsoFollowing) {
  for (N* n = self; n; n = n->next) {
    if (n != node) continue;
    do {
      // ChainUnlink clears next, so the follower is read first.
      N* following = node->next;
      ChainUnlink(node);
      node = following;
    } while (alsoFollowing && node);
    return;
  }
}

// Index 0 is self; a negative index or one past the tail gives null.
template <class N>
N* ChainAt(N* self, int n) {
  if (n < 0) return nullptr;
  N* p = self;
  while (p && n-- > 0) p = p->next;
  return p;
}

// Appends node to the frame's chain (the head takes every node already chained after it).
template <class N>
void FrameAttach(TFrame* f, N* node) {
  N*& head = Head<N>(f);
  if (head) {
    if (node->frame == f) return;  // already one of this frame's nodes
    node->frame = f;
    ChainAppend(head, node);
  } else {
    head = node;
    node->prev = nullptr;
    // An empty frame adopts the whole chain, so every node in it needs its frame set, not just the
    // first.
    for (N* n = node; n; n = n->next) n->frame = f;
  }
}

template <class N>
N* ChainDuplicate(N* self) {
  N* head = nullptr;
  for (N* p = self; p; p = p->next) {
    N* copy = p->Duplicate();
    // A null duplicate is skipped, so the new chain can be shorter than the source, or null when
    // nothing could be copied.
    if (!copy) continue;
    if (head)
      ChainAppend(head, copy);
    else
      head = copy;
  }
  return head;
}

// Each node is unlinked before its release, so the unlinking in its destructor finds no frame or
// neighbours left to change.
template <class N>
void ReleaseChain(N* head) {
  while (head) {
    N* following = head->next;
    ChainUnlink(head);
    ReleaseOwnedItem(head);
    head = following;
  }
}

TFrame* OrRoot(TFrame* ref) { return ref ? ref : pFrameMng->root; }

// With no root frame the identity matrix is used, so coordinates relative to ref are then world
// coordinates.
TMatrix WorldOf(TFrame* ref) {
  TFrame* r = OrRoot(ref);
  return r ? r->world : TMatrix(1.0f);
}

// Runs after a change of the frame's local matrix.
void AfterLocalChange(TFrame* f) {
  // A frame's own box is in its own coordinates and does not depend on local, but the parent's box
  // does, so the bounds update starts at the parent. The parent must not be null; the setters
  // check that first.
  f->parent->UpdateToRoot();
  f->UpdateWorld();
}

}  // namespace

// ---- TFrameObject -------------------------------------------------------------------------

TFrameObject::~TFrameObject() { DeleteObject(0); }

void TFrameObject::AddObject(TFrameObject* node) { ChainAppend<TFrameObject>(this, node); }

void TFrameObject::DeleteObject(int alsoFollowing) { ChainUnlinkFrom<TFrameObject>(this, this, alsoFollowing); }

void TFrameObject::DeleteObject(TFrameObject* node, int alsoFollowing) {
  if (node) ChainUnlinkFrom<TFrameObject>(this, node, alsoFollowing);
}

TFrameObject* TFrameObject::GetObject(int n) { return ChainAt<TFrameObject>(this, n); }

// Only objects of the given type use up n: in a chain of light, mesh, light, (ftLight, 1) gives
// the third node. Unlike in GetObjectCount, ftAll is no wildcard here.
TFrameObject* TFrameObject::GetObject(TFrameObjectType type, int n) {
  for (TFrameObject* p = this; p; p = p->next)
    if (p->GetType() == type && n-- == 0) return p;
  return nullptr;
}

// Counting goes on from start, so a caller can add up several chains.
int TFrameObject::GetObjectCount(TFrameObjectType type, int start) {
  for (TFrameObject* p = this; p; p = p->next)
    if (type == ftAll || p->GetType() == type) ++start;
  return start;
}

TFrameObject* TFrameObject::DuplicateObject() { return ChainDuplicate<TFrameObject>(this); }

// ---- TFrameLink ---------------------------------------------------------------------------

TFrameLink::~TFrameLink() { DeleteLink(); }

void TFrameLink::AddLink(TFrameLink* node) { ChainAppend<TFrameLink>(this, node); }

void TFrameLink::DeleteLink() { ChainUnlinkFrom<TFrameLink>(this, this, 0); }

void TFrameLink::DeleteLink(TFrameLink* node) {
  if (node) ChainUnlinkFrom<TFrameLink>(this, node, 0);
}

TFrameLink* TFrameLink::GetLink(int n) { return ChainAt<TFrameLink>(this, n); }

int TFrameLink::GetLinkCount(int start) {
  for (TFrameLink* p = this; p; p = p->next) ++start;
  return start;
}

TFrameLink* TFrameLink::DuplicateLink() { return ChainDuplicate<TFrameLink>(this); }

// ---- TFrame -------------------------------------------------------------------------------

TFrame::TFrame() : world(1.0f), local(1.0f), boxMin(0, 0, 0, 1), boxMax(0, 0, 0, 1) {}

TFrame::~TFrame() {
  ReleaseChain(objects);
  ReleaseChain(links);
  objects = nullptr;
  links = nullptr;
}

// The zero fill and the size less one keep the name terminated. Text beyond 63 characters is cut,
// and null gives an empty name.
void TFrame::SetName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (text) std::strncpy(name, text, sizeof name - 1);
}

bool TFrame::IsSelfOrAncestor(const TFrame* frame) const {
  for (const TFrame* f = this; f; f = f->parent)
    if (f == frame) return true;
  return false;
}

TBox TFrame::GetBox() const {
  TBox b;
  b.min = boxMin;
  b.max = boxMax;
  return b;
}

void TFrame::SetBox(const TVector& minimum, const TVector& maximum) {
  boxMin = TVector(minimum.x, minimum.y, minimum.z, 1.0f);
  boxMax = TVector(maximum.x, maximum.y, maximum.z, 1.0f);
}

void TFrame::UpdateWorld() {
  // Vectors are rows, so local applies first and the parent second: a local offset of (1, 0, 0)
  // under an unrotated parent at (5, 0, 0) ends at (6, 0, 0).
  world = parent ? local * parent->world : local;
  for (TFrame* c = firstChild; c; c = c->next) c->UpdateWorld();
}

// Child boxes are read as stored, not recomputed, so the children have to be up to date before
// their parent.
void TFrame::UpdateBounds() {
  // The first box replaces the default one instead of being merged with it; otherwise the origin
  // would be pulled into every result.
  bool have = false;
  TBox box;
  for (TFrameObject* o = objects; o; o = o->next) {
    TBox b;  // both corners (0, 0, 0, 1)
    o->GetBounds(&b);
    if (have)
      box += b;
    else
      box = b, have = true;
  }
  for (TFrame* c = firstChild; c; c = c->next) {
    TBox b;
    b.Transform(c->GetBox(), c->local);
    if (have)
      box += b;
    else
      box = b, have = true;
  }
  // With neither objects nor children the stored box stays as it was.
  if (have) SetBox(box.min, box.max);
}

void TFrame::AddChild(TFrame* child) {
  // A frame cannot become a child of itself or of one of its descendants: the tree would loop.
  if (!child || IsSelfOrAncestor(child)) {
    if (child) pLog->Add(1, "TFrame::AddChild refused: '%s' would contain itself.", child->name);
    return;
  }
  // A frame stands in one child list at a time, so the old parent lets go first. The child's local
  // matrix is kept, so its world placement follows the new parent.
  if (child->parent) child->parent->DeleteChild(child);
  child->parent = this;
  ++childCount;
  child->prev = nullptr;
  // New children go to the front, so the list runs from the latest added to the earliest.
  child->next = firstChild;
  if (firstChild) firstChild->prev = child;
  firstChild = child;
  UpdateToRoot();
  child->UpdateWorld();
}

void TFrame::DeleteChild(TFrame* child) {
  // The parent check keeps a frame from another list from upsetting this list and its count.
  if (!child || child->parent != this) return;
  if (child->prev) child->prev->next = child->next;
  if (child->next) child->next->prev = child->prev;
  if (firstChild == child) firstChild = child->next;
  --childCount;
  child->next = child->prev = child->parent = nullptr;
}

// The boxes up the tree have to take in the new object. Links have no box, so AddLink does without
// this update.
void TFrame::AddObject(TFrameObject* object) {
  if (!object) return;
  FrameAttach(this, object);
  UpdateToRoot();
}

void TFrame::DeleteObject(TFrameObject* object) {
  if (objects && object) objects->DeleteObject(object, 0);
}

TFrameObject* TFrame::GetObject(TFrameObjectType type, int index) {
  return objects ? objects->GetObject(type, index) : nullptr;
}

TFrameObject* TFrame::GetObject(int index) { return objects ? objects->GetObject(index) : nullptr; }

int TFrame::GetObjectCount(TFrameObjectType type) { return objects ? objects->GetObjectCount(type, 0) : 0; }

void TFrame::AddLink(TFrameLink* link) {
  if (link) FrameAttach(this, link);
}

void TFrame::DeleteLink(TFrameLink* link) {
  if (links && link) links->DeleteLink(link);
}

TFrameLink* TFrame::GetLink(int index) { return links ? links->GetLink(index) : nullptr; }

int TFrame::GetLinkCount() { return links ? links->GetLinkCount(0) : 0; }

TVector TFrame::GetPos() { return world.GetRow(3); }

// Uses the inverse of ref's world matrix: with ref unrotated at (10, 0, 0) and this frame at (12,
// 0, 0) the result is (2, 0, 0).
TVector TFrame::GetPos(TFrame* ref) {
  TMatrix inv;
  inv.Inverse(WorldOf(ref));
  return inv.VectorTransform(world.GetRow(3));
}

// The position is in the parent's coordinates. A frame without a parent, such as the root, is left
// unmoved.
void TFrame::SetPos(TVector position) {
  if (!parent) return;
  local.SetRow(3, position);
  AfterLocalChange(this);
}

void TFrame::SetPos(TFrame* ref, TVector position) {
  if (!parent) return;
  TMatrix inv;
  inv.Inverse(parent->world);
  // Goes from ref's coordinates to world and then into the parent's. With the frame as its own ref
  // the position is an offset along its own axes: (0, 0, 2) moves an unrotated frame from (10, 0,
  // 0) to (10, 0, 2).
  const TVector p = WorldOf(ref).VectorTransform(TVector(position.x, position.y, position.z, 1.0f));
  SetPos(inv.VectorTransform(TVector(p.x, p.y, p.z, 1.0f)));
}

void TFrame::GetOrientation(TVector& direction, TVector& up) {
  direction = world.GetRow(2);
  up = world.GetRow(1);
}

void TFrame::GetOrientation(TFrame* ref, TVector& direction, TVector& up) {
  const TMatrix r = WorldOf(ref);
  // Dot products with ref's axes give the components along them. This equals the inverse rotation
  // while those axes are perpendicular and of unit length.
  auto axes = [&r](const TVector& v) {
    return TVector(v * r.GetRow(0), v * r.GetRow(1), v * r.GetRow(2), 1.0f);
  };
  direction = axes(world.GetRow(2));
  up = axes(world.GetRow(1));
}

void TFrame::SetOrientation(TVector direction, TVector up) { SetOrientation(nullptr, direction, up); }

void TFrame::SetOrientation(TFrame* ref, TVector direction, TVector up) {
  if (!parent) return;
  TMatrix r;
  // Maps ref's axes to the parent's, the space local is expressed in. Clearing the translation row
  // leaves directions unaffected by where the two frames stand.
  r.MultiplyInv(WorldOf(ref), parent->world);
  r.SetRow(3, TVector(0, 0, 0, 1));
  auto turn = [&r](const TVector& v) {
    TVector t = r.VectorTransform(TVector(v.x, v.y, v.z, 1.0f));
    return TVector(t.x, t.y, t.z, 1.0f);
  };
  const TVector d = turn(direction), u = turn(up);
  // Since y is rebuilt from the direction and x, up need not be perpendicular to the direction,
  // but it must not be parallel to it, or x has no length. Direction (0, 0, 1) with up (0, 1, 0)
  // gives x = (1, 0, 0).
  TVector x = u % d, y = d % x, z = d;
  x.Normalize(), y.Normalize(), z.Normalize();
  // The unit axes replace any scale held in local; the position in row 3 is kept.
  local.SetRow(0, TVector(x.x, x.y, x.z, 0.0f));
  local.SetRow(1, TVector(y.x, y.y, y.z, 0.0f));
  local.SetRow(2, TVector(z.x, z.y, z.z, 0.0f));
  local.at(3, 3) = 1.0f;
  AfterLocalChange(this);
}

void TFrame::SetAngleOrientation(const TVector& angles) { SetAngleOrientation(nullptr, angles.x, angles.y, angles.z); }

void TFrame::SetAngleOrientation(TFrame* ref, const TVector& angles) {
  SetAngleOrientation(ref, angles.x, angles.y, angles.z);
}

void TFrame::SetAngleOrientation(float ax, float ay, float az) { SetAngleOrientation(nullptr, ax, ay, az); }

// Angles are in degrees and turn about x, then y, then z. All zero gives direction (0, 0, 1) and
// up (0, 1, 0); ay = 90 alone turns the direction to (1, 0, 0), and ax = 90 alone to (0, -1, 0).
void TFrame::SetAngleOrientation(TFrame* ref, float ax, float ay, float az) {
  const float X = ax * 0.017453292f, Y = ay * 0.017453292f, Z = az * 0.017453292f;
  const float sx = std::sin(X), cx = std::cos(X), sy = std::sin(Y), cy = std::cos(Y), sz = std::sin(Z),
              cz = std::cos(Z);
  const TVector direction(cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy, 0.0f);
  const TVector up(sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy, 0.0f);
  SetOrientation(ref, direction, up);
}

void TFrame::GetMatrix(TFrame* ref, TMatrix& out) { out.MultiplyInv(world, WorldOf(ref)); }

void TFrame::SetMatrix(TFrame* ref, const TMatrix& m) {
  if (!parent) return;
  // Solves local x parent's world = m x ref's world for local, so a matrix read by GetMatrix with
  // the same ref restores the placement.
  local.MultiplyInv(m * WorldOf(ref), parent->world);
  AfterLocalChange(this);
}

// The target is in world coordinates. Each call covers a tenth of the angle still left, so a
// target 90 degrees away is 81 degrees away after one call.
void TFrame::LookAt(TVector target, float) {
  TVector d = target - world.GetRow(3);
  TVector h(d.x, 0.0f, d.z, 1.0f);
  // Straight above, below or at the frame there is no horizontal direction: keep the orientation.
  if (d.Slength() == 0.0f || h.Slength() == 0.0f) return;
  d.Normalize();
  h.Normalize();
  // The side axis is horizontal, which keeps the wanted orientation free of roll. It is also
  // perpendicular to d, so y below needs no normalizing.
  TVector x(h.z, 0.0f, -h.x, 1.0f);
  x.Normalize();
  const TVector y = d % x;
  const TMatrix t(TVector(x.x, x.y, x.z, 0), TVector(y.x, y.y, y.z, 0), TVector(d.x, d.y, d.z, 0),
                  TVector(0, 0, 0, 1));
  TQuaternion from, to;
  from.FromMatrix(world);
  to.FromMatrix(t);
  const TMatrix m = TQuaternion::Slerp(0.1f, from, to).ToMatrix();
  SetOrientation(nullptr, m.GetRow(2), m.GetRow(1));
}

void TSysFrame::UpdateToRoot() {
  TFrame* root = pFrameMng->root;
  // Going upwards means each frame reads a child box that was just refreshed. Stopping before the
  // root keeps the root's fixed box, and a detached frame ends at its null parent.
  for (TFrame* f = this; f && f != root; f = f->parent) f->UpdateBounds();
}

// ---- TFrameMng ----------------------------------------------------------------------------

void TFrameMng::FrameDuplicate(TFrame* dst, TFrame* src) {
  // Empty heads send the duplicates through the branch of FrameAttach that takes a whole chain;
  // with a head present, ChainAppend would keep just the first duplicate.
  dst->objects = nullptr;
  dst->links = nullptr;
  if (src->objects) dst->AddObject(src->objects->DuplicateObject());
  if (src->links) dst->AddLink(src->links->DuplicateLink());
}

TFrame* TFrameMng::FrameCopy(TFrame* src, TFrame* parent) {
  TFrame* copy = pFrameMng->CreateFrame(src->name);
  // Set before AddChild, which computes the copy's world matrix from it.
  copy->local = src->local;
  FrameDuplicate(copy, src);
  if (parent) parent->AddChild(copy);
  copy->UpdateToRoot();
  // When a parent is given, the copy already stands under it here, so each child's AddChild works
  // from a placed frame and carries its box up the tree.
  for (TFrame* c = src->firstChild; c; c = c->next) FrameCopy(c, copy);
  return copy;
}

void TFrameMng::DuplicateFrameTree(TFrame* src, TFrame* dst) {
  if (!src) return;
  if (!dst) dst = root;
  // Copying a frame onto itself would drop its chains before they could be duplicated.
  if (!dst || dst == src) return;
  dst->local = src->local;
  FrameDuplicate(dst, src);
  for (TFrame* c = src->firstChild; c; c = c->next) FrameCopy(c, dst);
  dst->UpdateToRoot();
}

// ---- TSysFrameMng -------------------------------------------------------------------------

TSysFrameMng::TSysFrameMng() {
  root = nullptr;
  TFrame* r = CreateFrame("$root");
  r->SetBox(TVector(-kRootExtent, -kRootExtent, -kRootExtent, 1), TVector(kRootExtent, kRootExtent, kRootExtent, 1));
  root = r;
}

TSysFrameMng::~TSysFrameMng() {
  // The destructor of TFrame is not virtual, so the release goes through the concrete final class.
  for (int i = 0; i < frames.count; ++i) ReleaseOwnedItem(static_cast<TSysFrame*>(frames[i]));
  frames.Clear(1);
  root = nullptr;
}

// The manager lists the new frame and so owns it, but the frame has no parent until someone passes
// it to AddChild.
TFrame* TSysFrameMng::CreateFrame(const char* name) {
  auto* f = new TSysFrame;
  frames.Add(f);
  f->SetName(name);
  return f;
}

int TSysFrameMng::IndexOf(const TFrame* frame) const {
  for (int i = 0; i < frames.count; ++i)
    if (frames[i] == frame) return i;
  return -1;
}

void TSysFrameMng::DeleteFrame(TFrame* frame, int withChildren) {
  // The pointer is looked up before it is followed, so a frame that is not listed is ignored.
  if (!frame || IndexOf(frame) < 0) return;
  for (TFrame* c = frame->firstChild; c;) {
    // Both branches make c->next unusable: one releases c, the other clears its links. Children
    // that are only detached stay listed as frames without a parent.
    TFrame* following = c->next;
    if (withChildren)
      DeleteFrame(c, 1);
    else
      frame->DeleteChild(c);
    c = following;
  }
  if (frame->parent) frame->parent->DeleteChild(frame);
  if (frame == root) root = nullptr;  // the owner of the tree puts a new root in place
  // The last frame moves into the freed place, so indexes change: removing B from A, B, C, D
  // leaves A, D, C.
  RemoveListEntry(frames, frame);
  ReleaseOwnedItem(static_cast<TSysFrame*>(frame));
}

// With recursive set, the name is compared with start and its subtree depth first, and the first
// match wins. Otherwise the name is a path whose first part must be start itself: "car/wheel"
// searched from car finds its child wheel.
TFrame* TSysFrameMng::FrameFind(TFrame* start, const char* name, int recursive, int depth) {
  if (!start) start = root;
  if (!start || !name) return nullptr;
  TFrame* found = nullptr;
  if (recursive) {
    if (std::strcmp(start->name, name) == 0) return start;
    for (TFrame* c = start->firstChild; c && !found; c = c->next) found = FrameFind(c, name, 1, depth + 1);
  } else {
    const char* slash = std::strchr(name, '/');
    const size_t len = slash ? static_cast<size_t>(slash - name) : std::strlen(name);
    // Comparing lengths as well stops a part from matching a longer name that merely begins with
    // it.
    if (std::strlen(start->name) != len || std::strncmp(start->name, name, len) != 0) return nullptr;
    if (!slash) return start;
    for (TFrame* c = start->firstChild; c && !found; c = c->next) found = FrameFind(c, slash + 1, 0, depth + 1);
  }
  // Inner calls pass depth + 1, so a search begun at depth 0 logs one line at most, not one for
  // each frame tried.
  if (!found && depth == 0) {
    char line[100];
    std::snprintf(line, sizeof line, "pFrameMng->FrameFind(%" PRIxPTR ",'%s',%d) Failed.",
                  reinterpret_cast<uintptr_t>(start), name, recursive);
    // The text goes in as an argument, so a percent sign in a name is not read as a format.
    pLog->Add(1, "%s", line);
  }
  return found;
}

void TSysFrameMng::EnumVisibleFrames(TFrame* camera, TFrame* start, TEnumFrames* callback, int cull) {
  DoEnumVisibleFrames(camera, start, callback, cull);
}

namespace {
// The priority has the manager constructed before global objects without one, and destroyed after
// them, so that their constructors and destructors can use frames.
__attribute__((init_priority(2001))) TSysFrameMng aFrameMng;
}
TFrameMng* const pFrameMng = &aFrameMng;
