/*
 * Reads binary model, scene and animation files and text shader files, and turns them into frames,
 * meshes, portals, cameras, materials and skeletons held by the engine's global managers. Each
 * file is first read whole into memory; the binary ones are then decoded through a TFieldReader,
 * with counts checked against the bytes left before storage is sized from them. LoadModel walks
 * tagged chunks and hands each to one TModelReader, which carries the material names from chunk to
 * chunk. Library objects are models loaded under a separate library frame, and LoadScene fills its
 * placements with copies of them, so the library has to be loaded before the scene.
 */
#include "engine3d/loader/loader.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/animation/animation.h"
#include "engine3d/animation/morphing.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/dynamics/collision.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/loader/fields.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/portal.h"
#include "engine3d/model/texture.h"
#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"
#include "platform/d3d/d3d.h"

// LoadLibrary and LoadAnimation simply put folder, name and extension together, so a folder must
// end in its separator and an extension must start with its dot: "tree" becomes
// data\models\tree.m. The arrays are writable and hold at most 63 and 7 characters plus the zero.
char MODELSDIR[64] = "data\\models\\";
char MODELSEXT[8] = ".m";
char SCENESDIR[64] = "data\\scenes\\";
char SCENESEXT[8] = ".s";
char ANIMATIONSDIR[64] = "data\\animation\\";
char ANIMATIONSEXT[8] = ".a";

namespace {

// Bits of a mesh's flags word. The soft-bind and lower-detail bits announce extra blocks after the
// surfaces, so ignoring one would leave the reader in the middle of a block. The collision bit is
// not used while reading; AddToCollision tests it later on the finished mesh.
constexpr uint32_t kMeshCollision = 0x10;
constexpr uint32_t kMeshSoftBind = 0x20;
constexpr uint32_t kMeshLowerDetail = 0x40;
constexpr uint32_t kMeshNoCull = 0x400000;
constexpr int kMaxDetailLevels = 64;  // lower-detail entries nest no deeper

// The whole file in memory; false when it cannot be opened (or is beyond any model's size).
bool ReadWholeFile(const char* path, std::vector<uint8_t>& data) {
  TFileStream file;
  if (file.Open(path, smRead) != 0 || !file.Opened()) return false;
  const int size = file.GetSize();
  if (size < 0 || size > kLoaderMaxFileSize) {
    pLog->Add("TLoader error: file '%s' is too large (%d bytes).", path, size);
    file.Close();
    return false;
  }
  data.resize(static_cast<size_t>(size));
  const int got = size > 0 ? file.Read(data.data(), size) : 0;
  file.Close();
  // Shrinking to the count really read turns a short read into shorter data, which the parsers
  // report as cut short, instead of leaving zero bytes at the end that would pass for content. An
  // empty file succeeds with no bytes.
  data.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return true;
}

// Compares n bytes without a length check, so callers test Has first in the same condition.
bool StartsWith(const uint8_t* bytes, const char* tag, int n) { return std::memcmp(bytes, tag, static_cast<size_t>(n)) == 0; }

// A name from a data file that is joined to a folder: no parent steps, no absolute paths.
bool SafeRelativeName(const char* name) {
  // For example "fire.shd" and "sub\fire.shd" pass, while an empty name, "\fire.shd", "c:fire.shd"
  // and "..\fire.shd" are refused. Two dots in a row are refused anywhere, so "a..b" fails as
  // well.
  if (!name[0] || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) return false;
  return std::strstr(name, "..") == nullptr;
}

// Materials and shader stages that name the same texture share one object. The flag bit is set
// only on a texture created here; one that was already listed is returned untouched.
TTexture* FindOrCreateTexture(const char* name) {
  TTexture* t = pTextureMng->Find(name);
  if (t) return t;
  t = pTextureMng->CreateTexture(name, 0, 0);
  if (t) t->word |= 0x10;
  return t;
}

// Decoder for the chunks of one model file. The file name, the reader and the target frame are
// borrowed and must outlive it. Where a record's full size has been checked up front, the results
// of its single field reads are ignored on purpose, so a changed record layout needs its size
// constant changed too.
class TModelReader {
 public:
  TModelReader(const char* file, TFieldReader& r, TFrame* target) : file_(file), r_(r), target_(target) {}

  // false: the file is damaged; the reason is logged.
  bool Fail(const char* format, ...) MORV_PRINTF(2, 3) {
    // Longer messages are cut to 255 characters. A failed read consumes nothing, so the position
    // logged is where the field that did not fit begins. The result is false in every case, which
    // lets callers log and leave in one return statement.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    pLog->Add("TLoader::LoadModel('%s') error: %s at byte %lld.", ShownPath(file_).c_str(), text,
              static_cast<long long>(r_.Pos()));
    return false;
  }
  bool Short(const char* what) { return Fail("file cut short in %s", what); }

  // Count of records of at least minBytes each that the rest of the file can hold.
  bool Count(int32_t& n, int64_t minBytes, const char* what) {
    if (!r_.I32(n)) return Short(what);
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 100 bytes
    // left and 68-byte records the limit is 1, so a count of 2 is refused.
    if (n < 0 || (minBytes > 0 && n > r_.Left() / minBytes)) return Fail("%s count %d does not fit the file", what, n);
    return true;
  }

  bool Objects();
  bool Mesh(TMesh* mesh, int level, TMatrix& matrix, TVector& pivot, int32_t& parent);
  bool Portal(TPortal* portal, TMatrix& matrix, TVector& pivot, int32_t& parent);
  bool Skeleton();
  bool Cameras();
  // 1 read, 0 damaged, -1 unknown entry (logged).
  int Materials();
  bool Morphs();

 private:
  const char* file_;
  TFieldReader& r_;
  TFrame* target_;
  // Names of the MAT0 entries in file order; the material index of a surface counts into this
  // list. SHD0 entries are not added and take no index. A MAS0 chunk has to come before the OBS0
  // chunk that refers to it, or the surfaces get no material.
  std::vector<std::string> materials_;
};

// Releases a mesh and the lower-detail meshes hanging from it (none is shared yet).
void ReleaseMeshChain(TMesh* mesh) {
  while (mesh) {
    // The link is read before the mesh is deleted and then cleared, so each mesh of the chain is
    // deleted once, by this loop.
    TMesh* lower = mesh->lowerDetail;
    mesh->lowerDetail = nullptr;
    pMeshMng->DeleteMesh(mesh, 1);
    mesh = lower;
  }
}

// Gives each entry two frames: a holder that carries the placement and a named object frame below
// it that carries the mesh or portal. The minimum of 68 bytes an entry is its 4-byte tag and
// 64-byte name.
bool TModelReader::Objects() {
  int32_t n = 0;
  if (!Count(n, 68, "OBS0 object")) return false;
  std::vector<TFrame*> holders(static_cast<size_t>(n)), objects(static_cast<size_t>(n));
  std::vector<int32_t> parents(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    holders[i] = pFrameMng->CreateFrame("$holder");
    objects[i] = pFrameMng->CreateFrame("");
    // Holders are linked at once, but an object frame joins its holder only after its entry has
    // been read. That is why abandon deletes the two separately.
    target_->AddChild(holders[i]);
  }
  // A damaged entry ends the chunk: the frames of that entry and of every entry after it are
  // released, so that nothing half-made stays in the scene or the managers.
  auto abandon = [&](int first) {
    for (int k = first; k < n; ++k) {
      pFrameMng->DeleteFrame(objects[k], 1);
      pFrameMng->DeleteFrame(holders[k], 1);
    }
    return false;
  };
  for (int i = 0; i < n; ++i) {
    // The comma operator logs the reason first and then returns abandon's false.
    char tag[5], name[65];
    if (!r_.Name(tag, sizeof tag, 4) || !r_.Name(name, sizeof name, 64)) return Short("OBS0 entry"), abandon(i);
    objects[i]->SetName(name);
    TMatrix matrix(1.0f);
    TVector pivot(0, 0, 0, 1);
    TFrameObject* object = nullptr;
    if (std::strcmp(tag, "OBJ0") == 0) {
      TMesh* mesh = pMeshMng->CreateMesh(name);
      CopyName(mesh->name2, sizeof mesh->name2, file_);
      if (!Mesh(mesh, 0, matrix, pivot, parents[i])) {
        ReleaseMeshChain(mesh);
        return abandon(i);
      }
      object = pMeshMng->CreateMeshInstance(mesh);
    } else if (std::strcmp(tag, "POR0") == 0) {
      TPortal* portal = pPortalMng->CreatePortal();
      if (!Portal(portal, matrix, pivot, parents[i])) {
        ReleaseOwnedItem(portal);  // leaves the manager's list with its polygons
        return abandon(i);
      }
      object = portal;
    } else {
      // An entry of a kind this loader does not know holds nothing: its object frame goes,
      // its holder stays (later entries may name it as their parent).
      pFrameMng->DeleteFrame(objects[i], 1);
      objects[i] = nullptr;
      // Reading goes on right behind the tag and name. The parent index stays -1, so this holder
      // remains directly under the target.
      continue;
    }
    TFrame* holder = holders[i];
    holder->SetMatrix(nullptr, matrix);
    TVector pos = holder->GetPos(nullptr);
    // The pivot is added to the position the matrix gave: a holder at (10, 0, 0) with pivot (0, 2,
    // 0) ends at (10, 2, 0). The pivot's fourth component is ignored.
    holder->SetPos(nullptr, TVector(pos.x + pivot.x, pos.y + pivot.y, pos.z + pivot.z, 1.0f));
    holder->AddChild(objects[i]);
    objects[i]->AddObject(object);
  }
  // Parents are linked in a second pass because an entry may name one that comes later in the
  // file. An index that is negative, too large or the entry's own leaves the holder under the
  // target. A damaged chunk returns before this pass, so the entries it did complete also stay
  // there.
  for (int i = 0; i < n; ++i) {
    const int32_t p = parents[i];
    if (p < 0 || p >= n || p == i) continue;
    holders[p]->AddChild(holders[i]);
    if (holders[i]->parent != holders[p]) continue;  // refused: it would contain itself
    TVector pos = holders[p]->GetPos(nullptr);
    // The holder was placed before it had this parent, so the parent's position is taken off after
    // linking. A parent at (10, 2, 0) gives the offset (-10, -2, 0), with the holder itself as the
    // reference frame.
    holders[i]->SetPos(holders[i], TVector(-pos.x, -pos.y, -pos.z, 1.0f));
  }
  return true;
}

// Fills the mesh and hands matrix, pivot and parent index back for the caller to place. On false
// the mesh may be half filled and may already have lower-detail meshes hanging from it, so the
// caller must release the whole chain.
bool TModelReader::Mesh(TMesh* mesh, int level, TMatrix& matrix, TVector& pivot, int32_t& parent) {
  // The function calls itself for each lower-detail entry, and this bounds the depth a file can
  // cause. Levels 0 to 64 pass and 65 fails.
  if (level > kMaxDetailLevels) return Fail("lower-detail meshes nested deeper than %d", kMaxDetailLevels);
  uint32_t flags;
  int32_t v, f, s;
  if (!r_.U32(flags) || !r_.Matrix(matrix) || !r_.Vector(pivot) || !r_.Vector(mesh->boxMin) || !r_.Vector(mesh->boxMax) ||
      !r_.I32(parent) || !r_.I32(mesh->uvSets))
    return Short("mesh header");
  for (int32_t& p : mesh->params)
    if (!r_.I32(p)) return Short("mesh header");
  if (!r_.Skip(26) || !r_.I32(v) || !r_.I32(f) || !r_.I32(s)) return Short("mesh header");
  // This bit becomes a cull mode in the mesh's options and is removed before the flags are stored,
  // so it cannot be found in mesh->flags afterwards.
  if (flags & kMeshNoCull) {
    if (mesh->options) mesh->options->cullMode = D3DCULL_NONE;
    flags &= ~kMeshNoCull;
  }
  mesh->flags = static_cast<int32_t>(flags);
  // One check covers all three tables, which is why the loops below ignore the results of their
  // reads. 100 vertices, 50 faces and 1 surface need 6400 + 300 + 24 = 6724 bytes. The sum is made
  // in 64 bits because large counts would overflow 32.
  if (v < 0 || f < 0 || s < 0 || int64_t(v) * 64 + int64_t(f) * 6 + int64_t(s) * 24 > r_.Left())
    return Fail("mesh '%s' with %d vertices, %d faces and %d surfaces does not fit the file", mesh->name, v, f, s);
  mesh->Init(v, f, s);
  if ((v && !mesh->vertices) || (f && !mesh->faces) || (s && !mesh->surfaces)) return Fail("no memory for mesh '%s'", mesh->name);
  for (int i = 0; i < v; ++i) {
    TVertex& x = mesh->vertices[i];
    r_.Vector(x.position), r_.Vector(x.normal);
    for (TUV& uv : x.uv) r_.F32(uv.u), r_.F32(uv.v);
  }
  for (int i = 0; i < f; ++i) {
    TFace& face = mesh->faces[i];
    r_.U16(face.a), r_.U16(face.b), r_.U16(face.c);
    // Valid indices run from 0 to v - 1, so with 4 vertices an index of 4 is refused. No face of a
    // mesh that loads can point past the vertex array.
    if (face.a >= v || face.b >= v || face.c >= v) return Fail("face %d of mesh '%s' uses a vertex beyond its %d", i, mesh->name, v);
  }
  for (int i = 0; i < s; ++i) {
    TSurface& surface = mesh->surfaces[i];
    int32_t material;
    r_.Skip(4), r_.I32(material), r_.I32(surface.firstFace), r_.I32(surface.faceCount);
    r_.I32(surface.firstVertex), r_.I32(surface.vertexCount);
    // The index is turned into a name and the name into the manager's material. An index outside
    // the list, such as -1, means no material and is not an error.
    surface.material = material >= 0 && material < static_cast<int32_t>(materials_.size())
                           ? pMaterialMng->FindMaterial(materials_[static_cast<size_t>(material)].c_str())
                           : nullptr;
    // Start and count are added in 64 bits so that two large values cannot wrap round and pass.
    // With 10 faces, a start of 8 and a count of 2 is accepted, and a count of 3 is refused.
    if (surface.firstFace < 0 || surface.faceCount < 0 || int64_t(surface.firstFace) + surface.faceCount > f ||
        surface.firstVertex < 0 || surface.vertexCount < 0 || int64_t(surface.firstVertex) + surface.vertexCount > v)
      return Fail("surface %d of mesh '%s' lies outside its faces or vertices", i, mesh->name);
  }
  if (flags & kMeshSoftBind) {
    if (!mesh->softBind) mesh->softBind = new TSoftBind;
    char tag[4];
    if (!r_.Bytes(tag, 4)) return Short("soft-bind block");
    if (std::memcmp(tag, "SMO0", 4) != 0) return Fail("mesh '%s' lacks its soft-bind block", mesh->name);
    int32_t w = 0;
    if (!r_.Skip(4) || !r_.I32(mesh->softBind->header[0]) || !r_.Skip(8)) return Short("soft-bind block");
    // A record takes 56 bytes: 4 raw bytes, a 4-byte word, a 32-byte name and 16 bytes of further
    // words. Once the count passes, the reads in the loop cannot run short.
    if (!Count(w, 56, "soft-bind record")) return false;
    TArray<TSoftBindWeight>& weights = mesh->softBind->weights;
    weights.Clear();
    weights.Reserve(w);
    for (int i = 0; i < w; ++i) {
      TSoftBindWeight x{};
      r_.Bytes(x.bytes, 4), r_.I32(x.word), r_.Bytes(x.name, 32);
      // The name may fill its field without a zero, so the last byte is given up to end the
      // string.
      x.name[31] = 0;
      for (int32_t& word : x.words) r_.I32(word);
      weights.Add(x);
    }
  }
  mesh->Update();
  if (flags & kMeshLowerDetail) {
    char name[65];
    if (!r_.Skip(4) || !r_.Name(name, sizeof name, 64)) return Short("lower-detail entry");
    // The level is part of the name: an entry "tree" below the main mesh becomes "treelod1", and
    // one below that "treelod2".
    const std::string lodName = std::string(name) + "lod" + std::to_string(level + 1);
    TMesh* lod = pMeshMng->CreateMesh(lodName.c_str());
    std::memcpy(lod->name2, mesh->name2, sizeof lod->name2);
    // Linked before it is read, so that a failure further down still leaves it within reach of
    // ReleaseMeshChain.
    mesh->lowerDetail = lod;
    mesh->word2 = level + 1;
    TMatrix unusedMatrix;
    TVector unusedPivot;
    int32_t unusedParent;
    // The placement fields of a lower-detail mesh have to be read to keep the position right, but
    // they are dropped, since only the top mesh gets an instance and a holder.
    return Mesh(lod, level + 1, unusedMatrix, unusedPivot, unusedParent);
  }
  return true;
}

bool TModelReader::Portal(TPortal* portal, TMatrix& matrix, TVector& pivot, int32_t& parent) {
  int32_t p = 0;
  if (!r_.I32(portal->portalWord) || !r_.Matrix(matrix) || !r_.Vector(pivot) || !r_.Vector(portal->vector1) ||
      !r_.Vector(portal->vector2) || !r_.I32(parent) || !r_.Skip(46))
    return Short("portal record");
  if (!Count(p, 4, "portal polygon")) return false;
  for (int i = 0; i < p; ++i) {
    int32_t k = 0;
    if (!Count(k, 16, "portal polygon vertex")) return false;
    auto* plane = new TPlanePortal;
    // The polygon joins the portal before its points are read, so a later failure releases it
    // together with the portal.
    portal->planes.Add(plane);
    plane->points.Reserve(k);
    for (int j = 0; j < k; ++j) {
      TVector x;
      r_.Vector(x);
      plane->points.Add(x);
    }
  }
  for (int i = 0; i < portal->planes.Count(); ++i)
    if (portal->planes[i]->points.Count() >= 3) portal->planes[i]->Prepare();
  return true;
}

bool TModelReader::Skeleton() {
  int32_t j = 0;
  if (!r_.I32(j) || !r_.Skip(28)) return Short("SKE0 chunk");
  // Count cannot be used here because 28 bytes lie between the count and the joints; the check
  // must follow the skip to compare with the right remainder. A joint takes 16 + 4 + 4 + 64 + 64 =
  // 152 bytes.
  if (j < 0 || j > r_.Left() / 152) return Fail("SKE0 joint count %d does not fit the file", j);
  TSkeleton* skeleton = pSkeletonMng->CreateSkeleton();
  if (skeleton->joints.Capacity() < j) skeleton->joints.SetCapacity(j);
  // The count is set directly once the capacity is large enough, and the loop then overwrites the
  // fields of each joint in place.
  skeleton->joints.count = j;
  for (int i = 0; i < j; ++i) {
    TSkeletonJoint& x = skeleton->joints[i];
    r_.Name(x.name, sizeof x.name, 16), r_.I32(x.parent), r_.I32(x.word);
    r_.Matrix(x.first), r_.Matrix(x.second);
  }
  skeleton->Recompute();
  target_->AddObject(skeleton);
  return true;
}

bool TModelReader::Cameras() {
  int32_t n = 0;
  // A camera record is 4 + 32 + 64 + 16 + 28 = 144 bytes, so after this check the reads in the
  // loop cannot fail.
  if (!Count(n, 144, "CAS0 camera")) return false;
  for (int i = 0; i < n; ++i) {
    char name[33];
    TMatrix matrix;
    float fov, aspect, nearPlane, farPlane;
    r_.Skip(4), r_.Name(name, sizeof name, 32), r_.Matrix(matrix);
    r_.F32(fov), r_.F32(aspect), r_.F32(nearPlane), r_.F32(farPlane), r_.Skip(28);
    TFrame* frame = pFrameMng->CreateFrame(name);
    TCamera* camera = pCameraMng->CreateCamera();
    target_->AddChild(frame);
    camera->fovDegrees = fov;
    camera->aspect = aspect, camera->nearPlane = nearPlane, camera->farPlane = farPlane;
    // The new frame first serves to build the matrix of a half turn about the y axis. That matrix
    // is combined with the one from the file, and the product replaces the frame's matrix. The
    // order of the two factors matters, as a matrix product does not commute.
    frame->SetAngleOrientation(nullptr, 0.0f, 180.0f, 0.0f);
    TMatrix turn, placed;
    frame->GetMatrix(nullptr, turn);
    placed.Multiply(turn, matrix);
    frame->SetMatrix(nullptr, placed);
    frame->AddObject(camera);
  }
  return true;
}

int TModelReader::Materials() {
  int32_t m = 0;
  if (!Count(m, 160, "MAS0 entry")) return 0;
  for (int i = 0; i < m; ++i) {
    char tag[5], name[33];
    if (!r_.Name(tag, sizeof tag, 4) || !r_.Name(name, sizeof name, 32)) return Short("MAS0 entry"), 0;
    const bool mat = std::strcmp(tag, "MAT0") == 0, shd = std::strcmp(tag, "SHD0") == 0;
    if (!mat && !shd) {
      pLog->Add("TLoader::LoadModel('%s') error: Unknown MAS0 subchunk '%s'.", ShownPath(file_).c_str(), tag);
      return -1;
    }
    // Both sizes include the 36 bytes of tag and name already read. MAT0 is 160 bytes. SHD0 is
    // 512: a 128-byte head and eight stage records of 48 bytes. Count could only test against the
    // smaller size, so the larger one is checked here.
    if (!r_.Has(mat ? 160 - 36 : 512 - 36)) return Short(tag), 0;
    TMaterial* material = pMaterialMng->CreateMaterial(name);
    int32_t stages = 0;
    char texture[33] = {};
    if (mat) {
      // The name is taken from the created material and not from the file, so that the later
      // FindMaterial asks for the name the material really carries.
      materials_.push_back(material->name);
      r_.Name(texture, sizeof texture, 32);
    } else {
      r_.I32(stages);
    }
    r_.Floats(material->ambient, 4), r_.Floats(material->diffuse, 4), r_.Floats(material->specular, 4);
    r_.Floats(material->emissive, 4), r_.F32(material->power), r_.I32(material->word);
    if (mat) {
      r_.Skip(20);
      if (!texture[0]) {
        material->texture = nullptr;
      } else if (std::strstr(texture, ".shd")) {
        TShader* shader = pShaderMng->CreateShader("$shader");
        material->shader = shader;
        if (SafeRelativeName(texture))
          pLoader->LoadShader((std::string("data\\textures\\") + texture).c_str(), shader);
        else
          pLog->Add("TLoader::LoadModel('%s') error: shader file name '%s' refused.", ShownPath(file_).c_str(),
                    texture);
      } else {
        material->texture = FindOrCreateTexture(texture);
      }
      continue;
    }
    r_.Skip(16);
    TShader* shader = pShaderMng->CreateShader(name);
    material->shader = shader;
    material->texture = nullptr;
    // All eight records are read whatever the stage count says, because the next entry starts
    // behind them. With a count of 2, records 0 and 1 become stages and the other six are only
    // passed over.
    for (int k = 0; k < 8; ++k) {
      uint8_t coordinateSet = 0, mode = 0;
      r_.Name(texture, sizeof texture, 32), r_.U8(coordinateSet), r_.U8(mode), r_.Skip(14);
      if (k >= stages || !shader) continue;
      TShaderStage* stage = shader->AddStage();
      if (!stage) continue;
      // The bytes are taken as signed, so 255 in the file becomes -1.
      stage->coordinateSet = static_cast<int8_t>(coordinateSet);
      stage->SetMode(static_cast<int8_t>(mode));
      stage->texture = texture[0] ? FindOrCreateTexture(texture) : nullptr;
    }
  }
  return 1;
}

bool TModelReader::Morphs() {
  int32_t n = 0;
  if (!Count(n, 84, "MOR0 record")) return false;
  for (int i = 0; i < n; ++i) {
    char name[65];
    int32_t k = 0;
    if (!r_.Skip(4) || !r_.Name(name, sizeof name, 64)) return Short("MOR0 record");
    // The minimum of 84 bytes is tag, name, count and the 12 skipped bytes. The vertices come
    // after those 12, so their 32 bytes each are checked again once the skip is done.
    if (!Count(k, 32, "MOR0 vertex") || !r_.Skip(12) || !r_.Has(int64_t(k) * 32)) return Short("MOR0 record");
    TMeshMorphing* morph = pMorphingMng->CreateMeshMorphing();
    std::memcpy(morph->name, name, sizeof name);
    morph->targets.SetCapacity(k);
    morph->second.SetCapacity(k);
    morph->targets.count = morph->second.count = k;
    // The two vectors of a vertex are not stored side by side: the file holds all of the first
    // array, then all of the second.
    for (int v = 0; v < k; ++v) r_.Vector(morph->targets[v]);
    for (int v = 0; v < k; ++v) r_.Vector(morph->second[v]);
  }
  return true;
}

// Builds the path by which FrameFind looks up an object from the library frame; "tree" gives
// "$library/tree".
std::string LibraryPath(const char* name) { return std::string("$library/") + name; }

}  // namespace

std::string ShownPath(const char* file) {
  std::string shown = file ? file : "";
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

TLoader::TLoader() { library = pFrameMng->CreateFrame("$library"); }

// Adds the content of a model file to the frame, or to the root when it is null. Chunks are
// applied as they are read, so what came before a damaged chunk stays in the scene and the
// managers even though an error code is returned.
int TLoader::LoadModel(const char* file, TFrame* frame) {
  std::vector<uint8_t> data;
  if (!file || !ReadWholeFile(file, data)) {
    pLog->Add("Unable to open model file '%s'.", ShownPath(file).c_str());
    return kLoadCannotOpen;
  }
  if (!frame) frame = pFrameMng->root;
  TFieldReader r(data.data(), static_cast<int64_t>(data.size()));
  if (!r.Has(8) || !StartsWith(data.data(), "modelPCK", 8)) return kLoadBadFormat;
  r.Skip(8);
  TModelReader reader(file, r, frame);
  while (!r.AtEnd()) {
    char tag[5];
    if (!r.Name(tag, sizeof tag, 4)) return reader.Short("chunk tag"), kLoadBadFormat;
    bool ok;
    if (std::strcmp(tag, "OBS0") == 0) {
      ok = reader.Objects();
    } else if (std::strcmp(tag, "SKE0") == 0) {
      ok = reader.Skeleton();
    } else if (std::strcmp(tag, "CAS0") == 0) {
      ok = reader.Cameras();
    } else if (std::strcmp(tag, "MAS0") == 0) {
      const int m = reader.Materials();
      if (m < 0) return kLoadBadFormat;
      ok = m > 0;
    } else if (std::strcmp(tag, "MOR0") == 0) {
      ok = reader.Morphs();
    } else {
      pLog->Add("TLoader::LoadModel('%s') error: Unknown chunk '%s'.", ShownPath(file).c_str(), tag);
      // A chunk carries no length, so an unknown one cannot be stepped over. Reading ends here,
      // and what has been loaded so far counts as a success.
      return kLoadOk;
    }
    if (!ok) return kLoadBadFormat;
  }
  return kLoadOk;
}

void TLoader::LoadLibrary(const char* file, char* name) {
  if (!file) return;
  const char* object = name ? name : file;
  // An object name is loaded once; a second request leaves the first copy alone.
  if (pFrameMng->FrameFind(library, LibraryPath(object).c_str(), 0, 0)) {
    pLog->Add("TLoader::LoadLibrary warning: object '%s' already present in library.", object);
    return;
  }
  TFrame* frame = pFrameMng->CreateFrame(object);
  library->AddChild(frame);
  pWatch->Add("Loading library '%s'.", object);
  pLog->Add("Loading library '%s'.", object);
  LoadModel((std::string(MODELSDIR) + file + MODELSEXT).c_str(), frame);
}

// Returns 0 when the object was found and copied, and 1 when the name is null or not in the
// library. The library keeps its original, so one object can be placed many times.
int TLoader::AddToFrame(char* name, TFrame* frame) {
  if (!name) return 1;
  TFrame* found = pFrameMng->FrameFind(library, LibraryPath(name).c_str(), 0, 0);
  if (!found) return 1;
  pFrameMng->DuplicateFrameTree(found, frame);
  return 0;
}

// Walks the whole subtree but stops at the library frame, so the originals kept there get no
// collision. Frames that already have an instance are passed over while their children are still
// visited, so the walk can be repeated after another scene is loaded.
void TLoader::AddToCollision(TFrame* frame) {
  if (!frame || std::strcmp(frame->name, "$library") == 0) return;
  if (!pCollisionMng->FindInstance(frame)) {
    auto* instance = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0));
    if (instance && instance->mesh && (instance->mesh->flags & kMeshCollision)) pCollisionMng->CreateMeshCollision(frame, 16);
  }
  for (TFrame* child = frame->firstChild; child; child = child->next) AddToCollision(child);
}

void SceneObjectName(const char* placement, char* out, int size) {
  out[0] = 0;
  if (size <= 0 || std::strlen(placement) < 2) return;
  // The first two characters are a prefix, and the name ends at the next underscore: "a_tree_01"
  // gives "tree", and so does "a_tree". A name too long for the buffer is cut to size - 1
  // characters.
  const char* start = placement + 2;
  const char* cut = std::strchr(start, '_');
  size_t n = cut ? static_cast<size_t>(cut - start) : std::strlen(start);
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(out, start, n);
  out[n] = 0;
}

int TLoader::LoadScene(const char* file, TFrame* frame) {
  std::vector<uint8_t> data;
  if (!file || !ReadWholeFile(file, data)) {
    pLog->Add("Unable to open scene file '%s'.", file ? file : "");
    return kLoadCannotOpen;
  }
  if (!frame) frame = pFrameMng->root;
  TFieldReader r(data.data(), static_cast<int64_t>(data.size()));
  if (!r.Has(8) || !StartsWith(data.data(), "modelSCE", 8)) return kLoadBadFormat;
  r.Skip(8);
  int result = kLoadOk;
  while (r.Has(4)) {
    char tag[5];
    r.Name(tag, sizeof tag, 4);
    // Other tags are passed over 4 bytes at a time until SCE0 turns up, so content before it is
    // found only if it keeps that alignment.
    if (std::strcmp(tag, "SCE0") != 0) continue;
    int32_t n = 0;
    // A placement is 4 + 32 + 64 + 20 + 28 = 148 bytes, so the reads in the loop below cannot run
    // short.
    if (!r.I32(n) || n < 0 || n > r.Left() / 148) {
      pLog->Add("TLoader::LoadScene('%s') error: placement count does not fit the file.", file);
      result = kLoadBadFormat;
      break;
    }
    for (int i = 0; i < n; ++i) {
      char name[33], object[33];
      TMatrix matrix;
      r.Skip(4), r.Name(name, sizeof name, 32);
      TFrame* placement = pFrameMng->CreateFrame(name);
      // Two frames share the name: the outer one carries the placement's matrix, and the inner one
      // receives the copied object.
      TFrame* content = pFrameMng->CreateFrame(name);
      frame->AddChild(placement);
      r.Matrix(matrix), r.Skip(4 + 16);
      placement->SetMatrix(nullptr, matrix);
      frame->AddChild(placement);
      placement->AddChild(content);
      r.Skip(28);
      SceneObjectName(name, object, sizeof object);
      // The result is ignored on purpose: a placement whose object is not in the library stays as
      // an empty frame, and the scene still loads.
      AddToFrame(object, content);
    }
  }
  // The loop ends with fewer than 4 bytes left, so 1 to 3 stray bytes are reported here.
  if (result == kLoadOk && !r.AtEnd()) {
    pLog->Add("TLoader::LoadScene('%s') error: file cut short.", file);
    result = kLoadBadFormat;
  }
  // Runs after a damaged chunk as well, because the placements made before it remain in the frame.
  AddToCollision(frame);
  return result;
}

int TLoader::LoadAnimation(const char* name) {
  if (!name) name = "";
  const std::string path = std::string(ANIMATIONSDIR) + name + ANIMATIONSEXT;
  std::vector<uint8_t> data;
  if (!ReadWholeFile(path.c_str(), data)) {
    pLog->Add("Unable to open animation file '%s'.", name);
    return kLoadCannotOpen;
  }
  TAnimationData* a = pAnimationDataMng->CreateAnimation();
  const int result = ReadAnimation(data.data(), static_cast<int64_t>(data.size()), path.c_str(), *a);
  if (result != kLoadOk) pAnimationDataMng->Delete(a);  // no half-read animation stays listed
  return result;
}

// Decodes an animation from memory. The output is not touched until all the size checks have
// passed, so on failure it keeps its former content.
int TLoader::ReadAnimation(const uint8_t* data, int64_t size, const char* path, TAnimationData& a) {
  if (!path) path = "";
  TFieldReader r(data, data ? size : 0);
  if (!r.Has(4) || !StartsWith(data, "ANI0", 4)) return kLoadBadFormat;
  r.Skip(8);
  int32_t n = 0, j = 0;
  const auto fail = [&](const char* what) {
    pLog->Add("TLoader::LoadAnimation('%s') error: %s.", path, what);
    return kLoadBadFormat;
  };
  char name[17];
  int32_t word = 0, root = -1, words[2] = {0, 0};
  float rate = 60.0f;
  if (!r.Name(name, sizeof name, 16) || !r.I32(word) || !r.F32(rate) || !r.I32(n) || !r.I32(j) || !r.I32(root) ||
      !r.I32(words[0]) || !r.I32(words[1]) || !r.Skip(16))
    return fail("header cut short");
  if (j < 0 || n < 0 || int64_t(j) * 20 > r.Left()) return fail("joint count does not fit the file");
  const int64_t frameBytes = 32 + int64_t(j) * 6;
  // A frame takes two vectors, 32 bytes, plus 6 bytes a joint. With 20 joints and 1000 bytes left,
  // the joint table takes 400 and a frame 152, so at most 3 frames fit.
  if (n > (r.Left() - int64_t(j) * 20) / frameBytes) return fail("frame count does not fit the file");
  std::memcpy(a.name, name, sizeof name);
  a.word = word, a.framesPerSecond = rate, a.rootJoint = root, a.words[0] = words[0], a.words[1] = words[1];
  a.Resize(n, j);
  for (int i = 0; i < j; ++i) r.Name(a.joints[i].name, sizeof a.joints[i].name, 16), r.I32(a.joints[i].next);
  for (int f = 0; f < n; ++f) {
    r.Vector(a.frames[f].rootPosition), r.Vector(a.frames[f].rootMotion);
    // Keys lie frame by frame: joint k of frame f is at f * j + k. Without joints there is no
    // element to take the address of, so the read is left out.
    if (j) r.Bytes(&a.keys[f * j], int64_t(j) * 6);
  }
  return kLoadOk;
}

namespace {

void Trim(char* text) {
  char* start = text;
  while (*start == ' ' || *start == '\t') ++start;
  size_t n = std::strlen(start);
  while (n > 0 && (start[n - 1] == ' ' || start[n - 1] == '\t' || start[n - 1] == '\n' || start[n - 1] == '\r')) --n;
  // The text moves to the front of its own buffer, so source and target may overlap and memcpy
  // would not do.
  std::memmove(text, start, n);
  text[n] = 0;
}

// Sets one property of a stage. Names are compared exactly, and an unknown key or mode name
// changes nothing.
void ApplyStageKey(TShaderStage* stage, const char* key, const char* value) {
  static const struct {
    const char* name;
    int mode;
  } modes[] = {{"copy", 1}, {"alpha", 6}, {"alphafactor", 8}, {"mul", 5}, {"add", 2}, {"sub", 4}, {"bumpmap", 9}};
  if (std::strcmp(key, "mode") == 0) {
    for (const auto& m : modes)
      if (std::strcmp(value, m.name) == 0) stage->SetMode(m.mode);
  } else if (std::strcmp(key, "uvcoord") == 0) {
    stage->coordinateSet = std::atoi(value);
  } else if (std::strcmp(key, "autocreateuvzoom") == 0) {
    stage->coordinateScale = static_cast<float>(std::atof(value));
  } else if (std::strcmp(key, "factor") == 0) {
    const double f = std::atof(value);
    // The factor is limited to 0 to 1 and becomes the top byte of the word: 0.5 gives 127 and so
    // 0x7F000000.
    const int alpha = f <= 0.0 ? 0 : f >= 1.0 ? 255 : static_cast<int>(f * 255.0);
    stage->factor = static_cast<uint32_t>(alpha) << 24;
  } else if (std::strcmp(key, "mipbias") == 0) {
    stage->mipBias = static_cast<float>(std::atof(value));
  } else if (std::strcmp(key, "maxmipmap") == 0) {
    stage->maxMipLevel = std::atoi(value);
  } else if (std::strcmp(key, "texture") == 0) {
    TTexture* t = pTextureMng->CreateTexture(value, 0, 0);
    if (t) t->word |= 0x10;
    stage->texture = t;
  }
}

}  // namespace

int TLoader::LoadShader(const char* file, TShader* shader) {
  std::vector<uint8_t> data;
  if (!file || !ReadWholeFile(file, data)) {
    pLog->Add("Unable to open shader file '%s'.", file ? file : "");
    return kLoadCannotOpen;
  }
  TShaderStage* stage = nullptr;
  size_t pos = 0;
  while (pos < data.size()) {
    // One line ends at a carriage return, whose next byte goes with it; a longer line than 128
    // characters keeps its first 128.
    char line[129];
    size_t n = 0;
    while (pos < data.size() && data[pos] != '\r') {
      if (n < sizeof line - 1) line[n++] = static_cast<char>(data[pos]);
      ++pos;
    }
    // This may step one past the end when the carriage return is the last byte; the loop tests
    // with less-than, so it still stops.
    if (pos < data.size()) pos += 2;
    line[n] = 0;
    // Zero bytes inside a line become spaces, or the string functions below would take the line as
    // ending there.
    for (size_t i = 0; i < n; ++i)
      if (!line[i]) line[i] = ' ';
    Trim(line);
    if (!line[0] || line[0] == ';') continue;
    if (std::strcmp(line, "stage") == 0) {
      stage = shader ? shader->AddStage() : nullptr;
      continue;
    }
    // Settings need a stage to go to. Lines before the first "stage", or all of them when the
    // shader is null, are logged and skipped without changing the result.
    if (!stage) {
      pLog->Error(0, "Error 1 in shader.");
      continue;
    }
    char key[65] = {}, value[65] = {};
    const char* eq = std::strchr(line, '=');
    const size_t keyLength = eq ? static_cast<size_t>(eq - line) : std::strlen(line);
    // Both buffers start zeroed and take at most 64 characters, so the strings stay terminated.
    // The parts are not trimmed again, so the file must write "mode=add" without spaces round the
    // sign.
    std::memcpy(key, line, keyLength < 64 ? keyLength : 64);
    if (eq) std::snprintf(value, sizeof value, "%s", eq + 1);
    ApplyStageKey(stage, key, value);
  }
  return kLoadOk;
}

namespace {
// The constructor calls the frame manager, so that must be constructed first. The order of static
// objects in different source files is otherwise unspecified; with this attribute, lower numbers
// are constructed earlier.
__attribute__((init_priority(2024))) TLoader aLoader;
}
TLoader* const pLoader = &aLoader;
