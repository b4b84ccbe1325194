/*
 * Answers ray, sphere and swept-sphere queries over meshes and colliders that are filed in a
 * spatial hash by world box. An item pairs an engine object with its hash entry, and the entry
 * points back to the item, so a query goes from box to hash entries, through the on/off and owner
 * filter, to the exact test of the instance or collider. The sweep is built on the sphere query,
 * repeated at short steps. Hash boxes are snapshots: after frames move, the movable colliders or
 * the whole space must be hashed again before querying. Spaces own their items but not the objects
 * these name, and the director owns the spaces.
 */
#include "engine3d/dynamics/collisionspace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/loader/loader.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/log.h"

// Joined directly to a bare model name, so the value has to keep its trailing separator.
char COLLISIONDIR[64] = "data\\collision\\";

namespace {

TBox BoxAround(const TVector& c, float r) {
  TBox b;
  b.min = TVector(c.x - r, c.y - r, c.z - r, 1.0f);
  b.max = TVector(c.x + r, c.y + r, c.z + r, 1.0f);
  return b;
}

// Closes the gap by shifting the tail down, which keeps the order of the rest. The object itself
// is not freed, and i must be a valid index.
template <class T>
void EraseItem(TArray<T*>& list, int i) {
  for (int k = i + 1; k < list.count; ++k) list[k - 1] = list[k];
  list.count--;
}

// The first run of digits in a name, or -1.
int LayerOf(const char* name) {
  // "wall12_3" gives 12, and "a-5" gives 5 because the scan starts at the digit, past the sign.
  for (const char* p = name; *p; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) return static_cast<int>(std::strtol(p, nullptr, 10));
  return -1;
}

// How far back along the unit direction `way` from `at` a sphere still touches the collider:
// how long before reaching `at` it met it. A collider is convex, so a sphere on a line touches
// it along one stretch, no longer than its box's diagonal and the sphere's diameter; the end of
// that stretch is found by halving.
float TouchedBehind(TCollider& collider, const TVector& at, const TVector& way, float radius) {
  const TBox box = collider.WorldBox();
  const float reach = (box.max - box.min).Length() + 2.0f * radius;
  if (!std::isfinite(reach)) return 0.0f;
  // Each probe moves the sphere back against the way; the hit details are thrown away.
  const auto touches = [&](float back) {
    TCollisionHit hit;
    return collider.SphereTest(TSphere(at - way * back, radius), hit);
  };
  if (touches(reach)) return reach;
  // The sphere touches at `in` and is free at `out`; the caller guarantees the first for 0 by
  // passing a place where a hit was found. With a reach of 10 the gap falls below 0.001 after 14
  // halvings; the limit of 24 bounds the work for huge boxes.
  float in = 0.0f, out = reach;
  for (int i = 0; i < 24 && out - in > 1e-3f; ++i) {
    const float mid = 0.5f * (in + out);
    (touches(mid) ? in : out) = mid;
  }
  return in;
}

}  // namespace

TCollisionSpace::TCollisionSpace(int spaceId, int capacity, const TVector& extent, const TVector& cell) : id(spaceId) {
  hcs.Init(capacity, extent, cell);
  // Listed with the manager so that its Forget can reach this space when a collider or instance
  // goes away.
  pCollisionMng->spaces.Add(this);
}

TCollisionSpace::~TCollisionSpace() {
  // Must run in the body: the hash member is destroyed afterwards and would otherwise still hold
  // entries of freed items.
  ClearItems();
  meshItems.Free();
  colliderItems.Free();
  for (int i = 0; i < pCollisionMng->spaces.count; ++i)
    if (pCollisionMng->spaces[i] == this) {
      EraseItem(pCollisionMng->spaces, i);
      break;
    }
}

TCollisionMeshItem* TCollisionSpace::AddMesh(TMeshCollisionInstance* instance, int layer) {
  if (!instance) return nullptr;
  auto* item = new TCollisionMeshItem;
  item->instance = instance, item->layer = layer;
  // The kind tells the queries which item type to cast the untyped pointer back to, so the two
  // must agree.
  item->hcs = new THCSObject(instance->frame, hkMesh, item);
  hcs.Insert(item->hcs, instance->WorldBox());
  meshItems.Add(item);
  return item;
}

TCollisionColliderItem* TCollisionSpace::AddCollider(TCollider* collider, void* gameCollider, int movable) {
  if (!collider) return nullptr;
  auto* item = new TCollisionColliderItem;
  item->collider = collider, item->gameCollider = gameCollider, item->movable = movable ? 1 : 0;
  item->hcs = new THCSObject(collider->frame, hkCollider, item);
  // The box is taken from the collider's place now. A collider attached to its frame or moved
  // later needs UpdateMovable (if movable) or Rehash to be found there.
  hcs.Insert(item->hcs, collider->WorldBox());
  colliderItems.Add(item);
  return item;
}

TCollisionColliderItem* TCollisionSpace::FindCollider(const TCollider* collider) {
  for (int i = 0; i < colliderItems.count; ++i)
    if (colliderItems[i]->collider == collider) return colliderItems[i];
  return nullptr;
}

TCollisionColliderItem* TCollisionSpace::FindGameCollider(const void* gameCollider) {
  for (int i = 0; i < colliderItems.count; ++i)
    if (colliderItems[i]->gameCollider == gameCollider) return colliderItems[i];
  return nullptr;
}

void TCollisionSpace::RemoveCollider(TCollider* collider) { Forget(collider); }

void TCollisionSpace::Forget(TCollider* collider) {
  // Runs backwards because EraseItem shifts the later items down; every item of this collider
  // goes, should it have been added more than once.
  for (int i = colliderItems.count - 1; i >= 0; --i) {
    TCollisionColliderItem* item = colliderItems[i];
    if (item->collider != collider) continue;
    // Off() reads through `linked`, so other items must let go of this one before it is freed.
    for (int k = 0; k < colliderItems.count; ++k)
      if (colliderItems[k]->linked == item) colliderItems[k]->linked = nullptr;
    hcs.Remove(item->hcs);
    delete item->hcs;
    delete item;
    EraseItem(colliderItems, i);
  }
}

void TCollisionSpace::Forget(TMeshCollisionInstance* instance) {
  for (int i = meshItems.count - 1; i >= 0; --i) {
    TCollisionMeshItem* item = meshItems[i];
    if (item->instance != instance) continue;
    hcs.Remove(item->hcs);
    delete item->hcs;
    delete item;
    EraseItem(meshItems, i);
  }
}

void TCollisionSpace::ClearItems() {
  // The hash lets go of its entries before they are deleted. Links between items need no clearing
  // here, as all items go together.
  hcs.Clear();
  for (int i = 0; i < meshItems.count; ++i) delete meshItems[i]->hcs, delete meshItems[i];
  for (int i = 0; i < colliderItems.count; ++i) delete colliderItems[i]->hcs, delete colliderItems[i];
  meshItems.count = 0;
  colliderItems.count = 0;
}

void TCollisionSpace::UpdateMovable() {
  // Fixed colliders keep the box they were last hashed with.
  for (int i = 0; i < colliderItems.count; ++i)
    if (colliderItems[i]->movable) hcs.Move(colliderItems[i]->hcs, colliderItems[i]->collider->WorldBox());
}

void TCollisionSpace::Rehash() {
  for (int i = 0; i < meshItems.count; ++i) hcs.Move(meshItems[i]->hcs, meshItems[i]->instance->WorldBox());
  for (int i = 0; i < colliderItems.count; ++i) hcs.Move(colliderItems[i]->hcs, colliderItems[i]->collider->WorldBox());
}

// Appends the entries that pass the filters. The hash answers by cells, so an entry may still miss
// the box, and callers follow with the exact test. ignoreOwner concerns colliders alone; a null
// one filters nothing, so colliders without an owner stay in.
void TCollisionSpace::Candidates(const TBox& box, int flags, TArray<THCSObject*>& found, const void* ignoreOwner) {
  TArray<THCSObject*> all;
  hcs.Query(box, all);
  for (int i = 0; i < all.count; ++i) {
    THCSObject* o = all[i];
    if (o->kind == hkMesh) {
      const auto* item = static_cast<TCollisionMeshItem*>(o->item);
      if ((flags & kQueryMeshes) && !(item->flags & kItemOff) && !(item->instance->flags & kMeshCollisionOff)) found.Add(o);
    } else if (flags & kQueryColliders) {
      const auto* item = static_cast<TCollisionColliderItem*>(o->item);
      if (!item->Off() && !(ignoreOwner && item->collider->owner == ignoreOwner)) found.Add(o);
    }
  }
}

bool TCollisionSpace::RayCollision(const TVector& start, const TVector& direction, float length, int flags,
                                   TCollisionHit& hit, const void* ignoreOwner) {
  pCollisionMng->rayTests++;
  const float len = direction.Length();
  // The comparisons are negated so that NaN fails them too.
  if (!(len > 0.0f) || !std::isfinite(len) || !(length >= 0.0f) || !std::isfinite(length)) return false;
  // length is in world units whatever the direction's own length: direction (0, 0, 2) with length
  // 10 gives a factor of 5 and an end 10 units away.
  const TVector end = start + direction * (length / len);
  TBox box;
  box.min = TVector(std::min(start.x, end.x), std::min(start.y, end.y), std::min(start.z, end.z), 1.0f);
  box.max = TVector(std::max(start.x, end.x), std::max(start.y, end.y), std::max(start.z, end.z), 1.0f);
  TArray<THCSObject*> found;
  Candidates(box, flags, found, ignoreOwner);
  bool any = false;
  for (int i = 0; i < found.count; ++i) {
    TCollisionHit h;
    // Once something is hit, later tests search no farther than that hit. On equal distances the
    // earlier one stays, and without a hit the caller's struct is left untouched.
    const float limit = any ? hit.distance : length;
    bool got;
    if (found[i]->kind == hkMesh) {
      got = static_cast<TCollisionMeshItem*>(found[i]->item)->instance->RayTest(start, direction, limit, h);
    } else {
      got = static_cast<TCollisionColliderItem*>(found[i]->item)->collider->RayTest(start, direction, limit, h);
    }
    if (got && (!any || h.distance < hit.distance)) hit = h, any = true;
  }
  return any;
}

// Hits are appended to the caller's list, in no order of depth; the result counts those added by
// this call. A radius of zero is accepted.
int TCollisionSpace::SphereCollision(const TSphere& sphere, int flags, TArray<TCollisionHit>& hits,
                                     const void* ignoreOwner) {
  if (!std::isfinite(sphere.radius) || sphere.radius < 0.0f) return 0;
  TArray<THCSObject*> found;
  Candidates(BoxAround(sphere.center, sphere.radius), flags, found, ignoreOwner);
  int n = 0;
  for (int i = 0; i < found.count; ++i) {
    TCollisionHit h;
    bool got;
    if (found[i]->kind == hkMesh) {
      got = static_cast<TCollisionMeshItem*>(found[i]->item)->instance->SphereTest(sphere, h);
    } else {
      got = static_cast<TCollisionColliderItem*>(found[i]->item)->collider->SphereTest(sphere, h);
    }
    if (got) hits.Add(h), ++n;
  }
  return n;
}

void TCollisionSpace::SweepSphere(const TVector& start, const TVector& end, float radius, TSweepResult& result,
                                  const void* ignoreOwner) {
  // The normal is not reset here, so it has meaning only when blocked is 1.
  result.touched.Clear();
  result.blocked = 0;
  result.position = start;
  if (!std::isfinite(radius) || radius < 0.0f || !std::isfinite(start.x + start.y + start.z) ||
      !std::isfinite(end.x + end.y + end.z))
    return;
  const TVector delta = end - start;
  const float length = delta.Length();
  // Steps of half a radius make neighbouring spheres overlap; the floor of 0.05 keeps a zero
  // radius from dividing by zero. Radius 0.5 over a length of 3 gives 12 steps of 0.25; over 100
  // it would be 400, cut to 64 steps of 1.5625. The minimum of one step lets a sphere at rest
  // still report and leave what it overlaps.
  const float stepLength = std::max(radius * 0.5f, 0.05f);
  const int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, kSweepMaxSteps);
  TVector move = delta / static_cast<float>(steps);
  TVector pos = start;
  // For each collider listed, the step that met it. Colliders first met in one and the same
  // step (a sphere that starts out in two areas, or a long step that reaches two) are listed in
  // the order the way entered them, not in the order the space keeps them: a story that turns a
  // thing on in one area and off again in the next sees the areas entered in the order walked.
  struct Met {
    int step;
    TVector at, way;  // the step's place and its direction, zero when it went nowhere
    float behind = 0.0f;
  };
  // Runs parallel to result.touched: entry i describes collider i, so both must be added to
  // together.
  std::vector<Met> met;
  bool shared = false;
  for (int s = 0; s < steps; ++s) {
    pos += move;
    // Pushing out of one surface can press the sphere into another, as in a corner, hence several
    // passes; the first pass without a push ends them.
    for (int pass = 0; pass < kSweepIterations; ++pass) {
      TArray<TCollisionHit> hits;
      // All hits of a pass are measured from this one place, while pos already moves as they are
      // resolved.
      const TVector probe = pos;
      SphereCollision(TSphere(probe, radius), kQueryAll, hits, ignoreOwner);
      bool pushed = false;
      for (int i = 0; i < hits.count; ++i) {
        const TCollisionHit& h = hits[i];
        if (h.collider) {
          bool listed = false;
          for (int k = 0; k < result.touched.count; ++k) listed |= result.touched[k] == h.collider;
          if (!listed) {
            const float stride = move.Length();
            // Steps are recorded in rising order, so comparing with the last entry is enough to
            // detect two colliders first met in the same step.
            shared |= !met.empty() && met.back().step == s;
            result.touched.Add(h.collider);
            met.push_back(Met{s, probe, stride > 1e-6f && std::isfinite(stride) ? move / stride : TVector(0, 0, 0, 0)});
          }
          // Colliders that are not solid, and prisms even when flagged solid, are listed but do
          // not push. Mesh hits carry no collider and go straight on to the push.
          if (!(h.collider->flags & kColliderSolid) || h.collider->type == ctPrizm) continue;
        }
        TVector normal = h.normal;
        float depth = h.distance;
        if (h.collider) {
          // Inside a solid block that is a room to it, the sphere is held by its faces.
          const TCollider::ShellContact shell = h.collider->ShellTest(TSphere(pos, radius), normal, depth);
          if (shell == TCollider::kShellClear) continue;
        }
        if (!(depth > 1e-6f)) continue;
        // The small extra gap keeps the next pass from finding the same contact again.
        pos += normal * (depth + 1e-4f);
        // What is left of the move slides along the surface.
        const float into = move * normal;
        // Removes just the part heading into the surface: a move of (0.25, 0, -0.25) against
        // normal (0, 0, 1) becomes (0.25, 0, 0). The change lasts for the remaining steps; a move
        // already leaving the surface is kept.
        if (into < 0.0f) move -= normal * into;
        result.blocked = 1;
        result.normal = normal;
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  // Without a shared step the list is already in the order met, and the extra sphere tests are
  // spared.
  if (shared) {
    for (size_t i = 0; i < met.size(); ++i)
      if (met[i].way.Slength() > 0.0f)
        met[i].behind = TouchedBehind(*result.touched[static_cast<int>(i)], met[i].at, met[i].way, radius);
    std::vector<int> order(met.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // By step first, then by the longer distance touched behind: 0.3 comes before 0.1, as that
    // collider was entered earlier. The stable sort leaves ties in the order listed.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return met[a].step != met[b].step ? met[a].step < met[b].step : met[a].behind > met[b].behind;
    });
    TArray<TCollider*> sorted;
    for (int i : order) sorted.Add(result.touched[i]);
    result.touched.Clear();
    for (int i = 0; i < sorted.count; ++i) result.touched.Add(sorted[i]);
  }
  result.position = TVector(pos.x, pos.y, pos.z, 1.0f);
}

int TCollisionSpace::AddGeometry(TCollisionSpace* space, const char* modelName) {
  if (!space || !modelName || !modelName[0]) return 0;
  // One hidden parent serves the models of all spaces; each call adds its own holder below it.
  TFrame* global = pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0);
  if (!global) {
    global = pFrameMng->CreateFrame("GlobalCollision");
    pFrameMng->root->AddChild(global);
    global->flags |= kFrameHidden;  // collision models are never drawn
  }
  TFrame* holder = pFrameMng->CreateFrame(modelName);
  global->AddChild(holder);
  // A name with a folder in it is a path already; a bare name is looked for in the folder.
  const bool hasFolder = std::strchr(modelName, '\\') || std::strchr(modelName, '/');
  const char* dot = std::strrchr(modelName, '.');
  // The dot counts only when no separator follows it: "maps.old/room" has no extension and gets
  // MODELSEXT.
  const bool hasExtension = dot && !std::strchr(dot, '\\') && !std::strchr(dot, '/');
  const std::string path = (hasFolder ? std::string() : std::string(COLLISIONDIR)) + modelName + (hasExtension ? "" : MODELSEXT);
  const int result = pLoader->LoadModel(path.c_str(), holder);
  const std::string shown = ShownPath(path.c_str());
  if (result == kLoadCannotOpen) {
    pLog->Add("TCollisionSpace::AddGeometry error: collision model '%s' cannot be opened.", shown.c_str());
    // The holder was attached before loading, so a failed load has to take it out again. The
    // shared parent stays.
    pFrameMng->DeleteFrame(holder, 1);
    return 0;
  }
  if (result != kLoadOk) {
    pLog->Add("TCollisionSpace::AddGeometry error: collision model '%s' has an unknown format or is damaged.",
              shown.c_str());
    pFrameMng->DeleteFrame(holder, 1);
    return 0;
  }
  // AddMesh hashes world boxes, so the world matrices must be current before the walk below.
  holder->UpdateWorld();
  // Depth first through the loaded frames.
  TArray<TFrame*> stack;
  stack.Add(holder);
  while (stack.count > 0) {
    TFrame* f = stack[--stack.count];
    // Children are pushed before the mesh check, so a frame without a mesh still leads to those
    // beneath it.
    for (TFrame* c = f->firstChild; c; c = c->next) stack.Add(c);
    if (!f->GetObject(ftMeshInstance, 0)) continue;
    // An existing instance is reused, so the frame does not get a second one.
    TMeshCollisionInstance* instance = pCollisionMng->FindInstance(f);
    if (!instance) instance = pCollisionMng->CreateMeshCollision(f, 16);
    if (instance) space->AddMesh(instance, LayerOf(f->name));
  }
  return 1;
}

// ---- director ---------------------------------------------------------------------------------

TCollisionDirector::~TCollisionDirector() {
  // Each space takes itself off the collision manager's list as it dies, so the manager must still
  // exist.
  for (int i = 0; i < spaces.count; ++i) delete spaces[i];
  spaces.Free();
  current = nullptr;
}

TCollisionSpace* TCollisionDirector::AddSpace(int id) {
  if (TCollisionSpace* s = FindSpace(id)) return s;
  // Later changes to the director's defaults affect new spaces alone.
  auto* s = new TCollisionSpace(id, hashCapacity, extent, cell);
  spaces.Add(s);
  return s;
}

TCollisionSpace* TCollisionDirector::FindSpace(int id) {
  for (int i = 0; i < spaces.count; ++i)
    if (spaces[i]->id == id) return spaces[i];
  return nullptr;
}

void TCollisionDirector::SetCurrentSpace(int id) {
  // Marks are cleared even when the id is unknown and current becomes null.
  for (int i = 0; i < spaces.count; ++i) spaces[i]->mark = 0;
  current = FindSpace(id);
}

void TCollisionDirector::DeleteSpace(int id) {
  for (int i = 0; i < spaces.count; ++i)
    if (spaces[i]->id == id) {
      // Cleared before the delete so that current does not point to a freed space.
      if (current == spaces[i]) current = nullptr;
      delete spaces[i];
      EraseItem(spaces, i);
      return;
    }
}

void TCollisionDirector::ClearItems() {
  for (int i = 0; i < spaces.count; ++i) spaces[i]->ClearItems();
}
