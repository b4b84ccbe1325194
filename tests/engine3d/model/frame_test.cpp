// Frame tree: object and link chains, children, paths, positions, copies and deletion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/model/frame.h"
#include "engine3d/system/log.h"
#include "scene_test_support.h"
#include "tests/engine3d/engine_test_support.h"

using scenetest::Box;
using scenetest::FakeLink;
using scenetest::FakeObject;

namespace {

// Checks how frames form a tree, hold chains of objects and links, and are found, moved, copied
// and deleted. A frame made by MakeFrame without a parent hangs below top, which itself lies below
// the manager's root, so its path reads like $root/scene-test/child. Placement flows down the
// tree, as world matrices follow the parent, while bounding boxes are joined upwards from child to
// parent. Deleting goes through the manager, which drops the frame from its list and releases the
// objects it held.
class FrameTest : public scenetest::SceneTest {};

// The tolerance absorbs rounding from matrix products and sines; the w component is not compared.
void ExpectVec(const TVector& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// Counts occurrences of the part, which equals the number of lines as long as each line holds it
// once. The search resumes at p + 1, since starting again at p would find the same place forever.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// The index counts nodes of the wanted kind and not places in the chain. In the first case the
// light at place 1 is skipped, so mesh instance number 2 is node 3; in the second there are just
// two mesh instances, so index 2 gives null.
TEST_F(FrameTest, ObjectChainLookupByKindAndIndex) {
  struct Case {
    std::vector<TFrameObjectType> chain;
    TFrameObjectType type;
    int index;
    int expectedNode;  // -1: null
  } cases[] = {
      {{ftMeshInstance, ftLight, ftMeshInstance, ftMeshInstance}, ftMeshInstance, 2, 3},
      {{ftMeshInstance, ftLight, ftMeshInstance}, ftMeshInstance, 2, -1},
      {{ftLight, ftCamera}, ftCamera, 0, 1},
      {{ftLight}, ftPortal, 0, -1},
  };
  for (const Case& c : cases) {
    TFrame* f = MakeFrame("chain");
    std::vector<TFrameObject*> nodes;
    for (TFrameObjectType t : c.chain) {
      nodes.push_back(new FakeObject(t));
      f->AddObject(nodes.back());
    }
    TFrameObject* expected = c.expectedNode < 0 ? nullptr : nodes[c.expectedNode];
    EXPECT_EQ(f->GetObject(c.type, c.index), expected);
    // Without a type the index runs over the whole chain, so its length is the first index past
    // the end.
    EXPECT_EQ(f->GetObject(static_cast<int>(c.chain.size())), nullptr);
    EXPECT_EQ(f->GetObject(-1), nullptr);
    pFrameMng->DeleteFrame(f, 1);
  }
}

TEST_F(FrameTest, CountsOfObjectsAndLinks) {
  TFrame* f = MakeFrame("counts");
  EXPECT_EQ(f->GetObjectCount(ftAll), 0);
  EXPECT_EQ(f->GetLinkCount(), 0);
  EXPECT_EQ(f->GetObject(0), nullptr);
  f->AddObject(new FakeObject(ftLight));
  f->AddObject(new FakeObject(ftCamera));
  f->AddObject(new FakeObject(ftMeshInstance));
  f->AddLink(new FakeLink);
  EXPECT_EQ(f->GetObjectCount(ftAll), 3);
  EXPECT_EQ(f->GetObjectCount(ftMeshInstance), 1);  // the last node counts
  EXPECT_EQ(f->GetObjectCount(ftPortal), 0);
  EXPECT_EQ(f->GetLinkCount(), 1);
}

TEST_F(FrameTest, DeletingTheMiddleLinkJoinsItsNeighbours) {
  TFrame* f = MakeFrame("links");
  auto *a = new FakeLink, *b = new FakeLink, *c = new FakeLink;
  f->AddLink(a), f->AddLink(b), f->AddLink(c);
  // Unlinking does not destroy the link: b is still read below, with its frame and neighbour
  // pointers cleared.
  f->DeleteLink(b);
  EXPECT_EQ(f->links, a);
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(b->frame, nullptr);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(f->GetLinkCount(), 2);
  f->DeleteLink(b);  // not in the chain any more: nothing happens
  EXPECT_EQ(f->GetLinkCount(), 2);
  f->DeleteLink(a);  // the head moves on
  EXPECT_EQ(f->links, c);
  // Both were taken off the frame, so the test owns them again; c is still linked and must not be
  // deleted here.
  delete a;
  delete b;
}

// A copied node carries the same frame, prev and next as the original, but its neighbours point to
// the original. A destructor that unlinked itself without checking this would join a to c and drop
// b from the chain.
TEST_F(FrameTest, DestroyingACopyOfANodeLeavesTheChainAlone) {
  TFrame* f = MakeFrame("chain");
  auto *a = new FakeObject(ftLight), *b = new FakeObject(ftCamera), *c = new FakeObject(ftPortal);
  f->AddObject(a), f->AddObject(b), f->AddObject(c);
  {
    FakeObject copy(*b);  // shares b's frame and neighbours without being linked
  }
  EXPECT_EQ(f->GetObjectCount(ftAll), 3);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(c->prev, b);
  {
    // The head has no previous node to check, so here the frame's own pointer is at stake: a
    // careless unlink would move f->objects on to b.
    FakeObject headCopy(*a);
  }
  EXPECT_EQ(f->objects, a);
}

TEST_F(FrameTest, AddingAChainOfObjects) {
  auto *a = new FakeObject(ftLight), *b = new FakeObject(ftCamera);
  // Objects can be chained before they have a frame; b now follows a.
  a->AddObject(b);
  TFrame* empty = MakeFrame("empty");
  empty->AddObject(a);  // onto an empty frame: the frame gets both
  EXPECT_EQ(empty->GetObjectCount(ftAll), 2);
  EXPECT_EQ(b->frame, empty);

  auto *c = new FakeObject(ftLight), *d = new FakeObject(ftCamera);
  c->AddObject(d);
  TFrame* full = MakeFrame("full");
  full->AddObject(new FakeObject(ftPortal));
  // The portal plus c makes two. The tie between c and d is cut, so d ends up with no frame.
  full->AddObject(c);  // onto a frame with objects: only the first is appended
  EXPECT_EQ(full->GetObjectCount(ftAll), 2);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(d->frame, nullptr);
  full->AddObject(c);  // adding it again does not loop the chain
  EXPECT_EQ(full->GetObjectCount(ftAll), 2);
  full->AddObject(nullptr);
  EXPECT_EQ(full->GetObjectCount(ftAll), 2);
  // No frame took d, so no frame will release it.
  delete d;
}

TEST_F(FrameTest, AddChildMovesAFrameToTheFrontOfItsNewParent) {
  TFrame* p1 = MakeFrame("p1");
  TFrame* p2 = MakeFrame("p2");
  TFrame* first = MakeFrame("first", p2);
  TFrame* child = MakeFrame("child", p1);
  EXPECT_EQ(p1->childCount, 1);
  // The frame has to leave p1 before it joins p2, or both parents would count it and its sibling
  // pointers would mix the two chains. It goes in front of first, so children stand in the reverse
  // of the order in which they were added.
  p2->AddChild(child);
  EXPECT_EQ(p1->childCount, 0);
  EXPECT_EQ(p1->firstChild, nullptr);
  EXPECT_EQ(p2->childCount, 2);
  EXPECT_EQ(p2->firstChild, child);
  EXPECT_EQ(child->next, first);
  EXPECT_EQ(first->prev, child);
  EXPECT_EQ(child->parent, p2);
}

TEST_F(FrameTest, AddChildRefusesLoops) {
  TFrame* a = MakeFrame("a");
  TFrame* b = MakeFrame("b", a);
  TFrame* c = MakeFrame("c", b);
  // The chain is a, b, c from the top down. Hanging a below c would cut the ring off from top, and
  // a walk down through the children would never end.
  c->AddChild(a);  // a would contain itself
  a->AddChild(a);
  EXPECT_EQ(a->parent, top);
  EXPECT_EQ(c->childCount, 0);
  // The one child is still b, so the refused calls left the tree as it was.
  EXPECT_EQ(a->childCount, 1);
}

// The first part of a path names the start frame itself and the later parts go down from there; a
// null start means the root. With the recursive flag a single name is looked for in the start
// frame and everything below it.
TEST_F(FrameTest, FindByPathAndByName) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  TFrame* child = MakeFrame("child");
  TFrame* grand = MakeFrame("grand", child);
  MakeFrame("grand2", child);
  TFrame* root = pFrameMng->root;
  struct Case {
    TFrame* start;
    const char* name;
    int recursive;
    TFrame* expected;
    int logLines;
  } cases[] = {
      {nullptr, "$root", 0, root, 0},
      {nullptr, "$root/scene-test/child/grand", 0, grand, 0},
      {child, "child/grand", 0, grand, 0},
      {child, "chil/grand", 0, nullptr, 0},         // first component differs: silent
      {nullptr, "$root/scene-test/child/gran", 0, nullptr, 1},  // matched start, nothing below
      {nullptr, "grand", 1, grand, 0},
      {child, "child", 1, child, 0},                // the start frame itself
      {nullptr, "nowhere", 1, nullptr, 1},
  };
  for (const Case& c : cases) {
    // The log grows from case to case, so the old text is cut off and just the lines added by this
    // search are counted.
    const std::string before = log.Text();
    EXPECT_EQ(pFrameMng->FrameFind(c.start, c.name, c.recursive, 0), c.expected) << c.name;
    const std::string added = log.Text().substr(before.size());
    EXPECT_EQ(CountLines(added, ") Failed."), c.logLines) << c.name;
    if (c.logLines) {
      // The line quotes the name and then gives the recursive flag, for example 'nowhere',1.
      EXPECT_NE(added.find(std::string("'") + c.name + "'," + std::to_string(c.recursive)), std::string::npos);
    }
  }
}

TEST_F(FrameTest, FindFailureLineIsCutToItsLength) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  // Longer by itself than the whole line may be, so the end of the message, with the flag and the
  // word Failed, is cut away.
  const std::string name(300, 'x');
  EXPECT_EQ(pFrameMng->FrameFind(nullptr, name.c_str(), 1, 0), nullptr);
  const std::string text = log.Text();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("pFrameMng->FrameFind("), 0u);
  EXPECT_EQ(text.size(), 100u);  // 99 characters and the line feed
}

TEST_F(FrameTest, PositionsFollowTheTree) {
  TFrame* root = pFrameMng->root;
  const TMatrix before = root->local;
  // The root stays fixed: its matrix must be unchanged to the last bit, since every world position
  // in the tree builds on it.
  root->SetPos(TVector(5, 5, 5, 1));
  EXPECT_EQ(std::memcmp(&before, &root->local, sizeof before), 0);

  TFrame* a = MakeFrame("a");
  a->SetPos(TVector(1, 2, 3, 1));
  ExpectVec(a->GetPos(), 1, 2, 3);
  TFrame* b = MakeFrame("b", a);
  b->SetPos(TVector(10, 0, 0, 1));
  // Neither frame is turned, so the positions add up: 1 + 10 = 11, 0 + 2 = 2 and 0 + 3 = 3.
  ExpectVec(b->GetPos(), 11, 2, 3);  // world follows the parent
  ExpectVec(b->GetPos(a), 10, 0, 0);
  a->SetPos(TVector(0, 0, 0, 1));
  ExpectVec(b->GetPos(), 10, 0, 0);  // moving the parent recomputes the subtree

  b->SetPos(nullptr, TVector(4, 4, 4, 1));  // in world coordinates
  ExpectVec(b->GetPos(), 4, 4, 4);
}

// Angles are in degrees. A quarter turn about y swings forward from +z to +x and leaves up alone;
// a quarter turn about x swings forward down to -y and up to +z.
TEST_F(FrameTest, AngleOrientation) {
  struct Case {
    float ax, ay, az;
    TVector dir, up;
  } cases[] = {
      {0, 0, 0, TVector(0, 0, 1), TVector(0, 1, 0)},
      {0, 90, 0, TVector(1, 0, 0), TVector(0, 1, 0)},
      {90, 0, 0, TVector(0, -1, 0), TVector(0, 0, 1)},
  };
  for (const Case& c : cases) {
    TFrame* f = MakeFrame("turn");
    f->SetPos(TVector(3, 0, 0, 1));
    f->SetAngleOrientation(c.ax, c.ay, c.az);
    TVector dir, up;
    f->GetOrientation(dir, up);
    ExpectVec(dir, c.dir.x, c.dir.y, c.dir.z);
    ExpectVec(up, c.up.x, c.up.y, c.up.z);
    ExpectVec(f->GetPos(), 3, 0, 0);  // turning keeps the position
    pFrameMng->DeleteFrame(f, 1);
  }
}

// The parent's quarter turn about y sends its z axis to world +x and its x axis to world -z. The
// checks below all follow from these two directions.
TEST_F(FrameTest, WorldOrientationUnderATurnedParent) {
  TFrame* parent = MakeFrame("parent");
  parent->SetPos(TVector(0, 0, 5, 1));
  parent->SetAngleOrientation(0, 90, 0);
  TFrame* child = MakeFrame("child", parent);
  child->SetPos(TVector(1, 0, 0, 1));
  child->SetOrientation(TVector(0, 0, 1, 0), TVector(0, 1, 0, 0));  // in world coordinates
  TVector dir, up;
  child->GetOrientation(dir, up);
  ExpectVec(dir, 0, 0, 1);
  ExpectVec(up, 0, 1, 0);
  // Row 2 is the forward axis. World +z is the parent's -x, hence (-1, 0, 0) in local terms.
  ExpectVec(child->local.GetRow(2), -1, 0, 0);  // seen from the turned parent
  // The local offset (1, 0, 0) points along world -z, so the child stands at z = 5 - 1 = 4.
  ExpectVec(child->GetPos(), 0, 0, 4);          // the position stays
  child->SetAngleOrientation(parent, 0, 0, 0);  // the parent's own orientation
  child->GetOrientation(dir, up);
  // Zero angles against the parent mean facing where the parent faces, which is world +x.
  ExpectVec(dir, 1, 0, 0);
}

TEST_F(FrameTest, MatrixRelativeToAnotherFrame) {
  TFrame* ref = MakeFrame("ref");
  ref->SetPos(TVector(0, 5, 0, 1));
  ref->SetAngleOrientation(0, 90, 0);
  TFrame* f = MakeFrame("f");
  TMatrix m(1.0f);
  // Row 3 holds the translation; the rest stays the identity, so f gets the same axes as ref.
  m.SetRow(3, TVector(1, 0, 0, 1));
  f->SetMatrix(ref, m);  // one unit along ref's x axis, which points to world -z
  // From (0, 5, 0), one step along world -z ends at (0, 5, -1).
  ExpectVec(f->GetPos(), 0, 5, -1);
  TMatrix back;
  f->GetMatrix(ref, back);
  ExpectVec(back.GetRow(3), 1, 0, 0);
  TVector dir, up;
  f->GetOrientation(ref, dir, up);
  // Measured against ref the direction is plain +z, although in the world f faces +x like ref.
  ExpectVec(dir, 0, 0, 1);
}

TEST_F(FrameTest, LookAtTurnsPartWayAndIgnoresAStraightUpTarget) {
  TFrame* f = MakeFrame("looker");
  // The target differs from the frame's position in height alone, so the horizontal part has
  // length zero. Dividing by that length would fill the matrix with NaN, which is why the old
  // direction must be kept.
  f->LookAt(TVector(0, 10, 0, 1), 0);  // straight above: no horizontal direction
  TVector dir, up;
  f->GetOrientation(dir, up);
  ExpectVec(dir, 0, 0, 1);
  EXPECT_FALSE(std::isnan(f->world.at(0, 0)));
  // One call turns just part of the way: a tenth of 90 degrees is 9, whose sine is about 0.156,
  // inside the bounds below.
  f->LookAt(TVector(10, 0, 0, 1), 0);
  f->GetOrientation(dir, up);
  EXPECT_GT(dir.x, 0.1f);
  EXPECT_LT(dir.x, 0.2f);  // a tenth of the way round a right angle
  // A partial turn must still give a unit direction, or the frame would be scaled a little by each
  // call.
  EXPECT_NEAR(dir.Length(), 1.0f, 1e-4f);
}

TEST_F(FrameTest, BoundsJoinObjectsAndChildrenUpToTheRoot) {
  TFrame* a = MakeFrame("a");
  TFrame* b = MakeFrame("b", a);
  b->SetPos(TVector(10, 0, 0, 1));
  b->AddObject(new FakeObject(ftLight, Box(-1, -1, -1, 1, 1, 1)));
  // A frame's box is in its own coordinates, so b's move to x = 10 does not show here.
  ExpectVec(b->boxMin, -1, -1, -1);
  // In a's coordinates the child's box spans x from 9 to 11.
  ExpectVec(a->boxMax, 11, 1, 1);  // the child's box moved by its local matrix
  ExpectVec(top->boxMax, 11, 1, 1);
  // The root does not take the joined box; it keeps its fixed extent.
  ExpectVec(pFrameMng->root->boxMax, kRootExtent, kRootExtent, kRootExtent);
  // The object's box and the child's are joined side by side: min x is the smaller of -5 and 9,
  // min y the smaller of 0 and -1, max y the larger of 2 and 1.
  a->AddObject(new FakeObject(ftLight, Box(-5, 0, 0, 0, 2, 0)));
  ExpectVec(a->boxMin, -5, -1, -1);
  ExpectVec(a->boxMax, 11, 2, 1);
}

TEST_F(FrameTest, CopyReversesChildrenAndDuplicatesObjectsAndLinks) {
  TFrame* src = MakeFrame("src");
  src->SetPos(TVector(2, 0, 0, 1));
  src->AddObject(new FakeObject(ftLight));
  // The flag says whether the link can be duplicated: of these two, one will reach the copy.
  src->AddLink(new FakeLink(false));
  src->AddLink(new FakeLink(true));
  MakeFrame("a", src);
  MakeFrame("b", src);  // children now stand b, a
  TFrame* dst = MakeFrame("dst");
  const int before = pFrameMng->GetFrameCount();
  TFrame* copy = pFrameMng->FrameCopy(src, dst);
  // Three new frames: src, a and b; dst was already counted.
  EXPECT_EQ(pFrameMng->GetFrameCount(), before + 3);
  EXPECT_STREQ(copy->name, "src");
  EXPECT_EQ(copy->parent, dst);
  ASSERT_EQ(copy->childCount, 2);
  // The source is walked as b, a and each copy is put at the front, so the copy ends up as a, b.
  EXPECT_STREQ(copy->firstChild->name, "a");
  EXPECT_STREQ(copy->firstChild->next->name, "b");
  EXPECT_EQ(copy->GetObjectCount(ftLight), 1);
  EXPECT_NE(copy->objects, src->objects);
  EXPECT_EQ(copy->GetLinkCount(), 1);  // a link without a duplicate stays with its frame only
  EXPECT_EQ(src->GetLinkCount(), 2);
  ExpectVec(copy->GetPos(), 2, 0, 0);
}

TEST_F(FrameTest, DeleteFrameKeepsOrRemovesTheChildren) {
  TFrame* f = MakeFrame("parent");
  TFrame* kids[3] = {MakeFrame("k0", f), MakeFrame("k1", f), MakeFrame("k2", f)};
  const int before = pFrameMng->GetFrameCount();
  // With 0 the children survive, but they are not handed up to top: they lose their parent and
  // siblings and remain in the manager's list.
  pFrameMng->DeleteFrame(f, 0);
  EXPECT_EQ(pFrameMng->GetFrameCount(), before - 1);
  for (TFrame* k : kids) {
    EXPECT_EQ(k->parent, nullptr);
    EXPECT_EQ(k->next, nullptr);
    EXPECT_EQ(static_cast<TSysFrameMng*>(pFrameMng)->IndexOf(k) >= 0, true);
  }
  EXPECT_EQ(top->childCount, 0);

  TFrame* g = MakeFrame("g");
  // The surviving children can be placed in the tree again, since their old pointers were cleared.
  for (TFrame* k : kids) g->AddChild(k);
  MakeFrame("deep", kids[0]);
  pFrameMng->DeleteFrame(g, 1);  // g, the three and the one below them
  // After the first deletion the count is before - 1; g and deep raise it to before + 1, and
  // removing five frames leaves before - 4.
  EXPECT_EQ(pFrameMng->GetFrameCount(), before - 4);

  // With no parent there is no child chain to take it out of; it is counted once when made and
  // dropped again when deleted.
  TFrame* alone = pFrameMng->CreateFrame("alone");  // never placed in the tree
  pFrameMng->DeleteFrame(alone, 0);
  // This frame lives on the stack, so deleting it would corrupt memory; the manager must tell that
  // it is not one of its own.
  TSysFrame stranger;  // not made by the manager: left alone
  pFrameMng->DeleteFrame(&stranger, 1);
  pFrameMng->DeleteFrame(nullptr, 1);
  EXPECT_EQ(pFrameMng->GetFrameCount(), before - 4);
}

// Adds one to an outside counter when destroyed. The counter is held by pointer, so it must
// outlive the object and can be shared by several.
struct CountedObject : FakeObject {
  explicit CountedObject(int* counter) : FakeObject(ftLight), count(counter) {}
  ~CountedObject() override { ++*count; }
  int* count;
};

TEST_F(FrameTest, DeletingAFrameReleasesItsObjectsAndLinks) {
  int destroyed = 0;
  TFrame* f = MakeFrame("owner");
  f->AddObject(new CountedObject(&destroyed));
  auto* shared = new CountedObject(&destroyed);
  __instance__(shared);  // a second owner keeps it alive
  f->AddObject(shared);
  f->AddLink(new FakeLink);
  // The frame gives up its share in both objects. The first had no other owner and is destroyed,
  // while the shared one is just detached, so the counter stands at 1.
  pFrameMng->DeleteFrame(f, 1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(shared->frame, nullptr);
  delete shared;
  EXPECT_EQ(destroyed, 2);
}

TEST_F(FrameTest, DuplicateFrameTreeFillsAnExistingFrame) {
  TFrame* src = MakeFrame("model");
  src->SetPos(TVector(0, 3, 0, 1));
  src->AddObject(new FakeObject(ftLight));
  MakeFrame("part", src);
  TFrame* dst = MakeFrame("instance");
  // In contrast to FrameCopy no new top frame is made: dst keeps its own name and parent and takes
  // over the matrix, objects and children of src.
  pFrameMng->DuplicateFrameTree(src, dst);
  EXPECT_STREQ(dst->name, "instance");
  EXPECT_EQ(dst->parent, top);
  EXPECT_EQ(dst->GetObjectCount(ftAll), 1);
  ASSERT_EQ(dst->childCount, 1);
  EXPECT_STREQ(dst->firstChild->name, "part");
  // Row 3, column 1 is the y part of the translation, 3 as set on src.
  EXPECT_FLOAT_EQ(dst->local.at(3, 1), 3.0f);
}

}  // namespace
