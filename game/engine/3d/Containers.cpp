/*
 * Gathers the world-space triangles of registered meshes per group, stores them on disk and draws
 * those that pass the camera test. Registration just notes mesh and transform; BuildMirrorGeometry
 * later walks that list and feeds the triangles through a callback into the group's container,
 * which can also be filled from its cache. Build has to run after the triangles are in place,
 * because it records indices into them. Both draw calls turn these indices into a model on demand,
 * and meshDirty tells whether the model still matches.
 */
#include "game/engine/3d/Containers.h"

#include <cstring>

#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/videodevice/ekglobModel.h"
#include "platform/kernel/file.h"

namespace {

// The mesh is not owned and is read when the geometry is built, so it must outlive its entry here;
// the transform is a copy.
struct Registered {
    int group;
    const M3dMesh* mesh;
    TMatrix world;
};

// A function-local static is constructed on first use, so registering does not depend on the order
// of static construction.
std::vector<Registered>& Meshes() {
    static std::vector<Registered> meshes;
    return meshes;
}

// A cache file is a 16-byte header (magic, version, group, triangle count) followed by 36 bytes
// per triangle: two triangles make 16 + 72 = 88 bytes.
constexpr char kMagic[4] = {'W', 'C', 'N', 'T'};
constexpr int32_t kVersion = 1;
constexpr int32_t kMaxTriangles = 1 << 20;

void ToContainer(int, const float a[3], const float b[3], const float c[3], void* user) {
    static_cast<Container*>(user)->AddTriangle(a, b, c);
}

}  // namespace

void Reflection::AddMesh(int group, const M3dMesh* mesh, const TMatrix& world) {
    if (mesh) Meshes().push_back({group, mesh, world});
}

void Reflection::Clear() { Meshes().clear(); }

// With a null callback the triangles are merely counted. A triangle with a corner or position
// index out of range is skipped and not counted.
int Reflection::BuildMirrorGeometryCb(int group, TriangleCallback callback, void* user) {
    int n = 0;
    for (const Registered& r : Meshes()) {
        if (r.group != group) continue;
        const int positions = r.mesh->PositionCount();
        const float* p = r.mesh->positions.Data();
        for (const M3dFaceGroup& g : r.mesh->groups) {
            const M3dCorner* corners = g.corners.Data();
            const uint32_t* idx = g.indices.Data();
            // An incomplete last triangle is dropped: 8 indices give triangles at 0 and 3, and the
            // two left over are ignored.
            for (int t = 0; t + 2 < g.indices.Count(); t += 3) {
                float v[3][3];
                bool ok = true;
                for (int k = 0; k < 3 && ok; ++k) {
                    const uint32_t c = idx[t + k];
                    ok = c < uint32_t(g.CornerCount()) && corners[c].position >= 0 && corners[c].position < positions;
                    if (!ok) break;
                    const float* q = p + 3 * corners[c].position;
                    const TVector w = r.world.VectorTransform(TVector(q[0], q[1], q[2]));
                    v[k][0] = w.x, v[k][1] = w.y, v[k][2] = w.z;
                }
                if (!ok) continue;
                if (callback) callback(group, v[0], v[1], v[2], user);
                ++n;
            }
        }
    }
    return n;
}

int Reflection::BuildMirrorGeometry(int group) {
    Container* c = Container::ForGroup(group);
    if (!c) return 0;
    // Without this a second call would append the same triangles again.
    c->Clear();
    return BuildMirrorGeometryCb(group, ToContainer, c);
}

Container::Container(int g) : group(g) {}
Container::~Container() = default;

Container& Container::Get(int index) {
    static Container containers[4] = {Container(1), Container(3), Container(5), Container(0)};
    // Any index outside 0 to 3 yields the last container, that of group 0.
    return containers[index < 0 || index > 3 ? 3 : index];
}

Container* Container::ForGroup(int group) {
    for (int i = 0; i < 4; ++i)
        if (Get(i).group == group) return &Get(i);
    return nullptr;
}

void Container::ReleaseAll() {
    // Triangles and records stay, so the next draw can rebuild the model: MakeMesh tests for a
    // null model as well as for meshDirty.
    for (int i = 0; i < 4; ++i) Get(i).model.reset();
}

// The name is cut at its first dot, so "lake.v2.x" with suffix "_1" becomes
// "data\Cache\lake_1.cnt".
std::string Container::CachePath(const char* n, const char* suffix) {
    std::string base = n ? n : "";
    const size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    return "data\\Cache\\" + base + (suffix ? suffix : "") + ".cnt";
}

void Container::Clear() {
    triangles.clear();
    records.clear();
    meshDirty = true;
}

void Container::AddTriangle(const float a[3], const float b[3], const float c[3]) {
    triangles.insert(triangles.end(), a, a + 3);
    triangles.insert(triangles.end(), b, b + 3);
    triangles.insert(triangles.end(), c, c + 3);
    meshDirty = true;
}

int Container::ReadCache(const char* n, const char* suffix) {
    const std::string path = CachePath(n, suffix);
    TFileStream f;
    if (f.Open(path.c_str(), smRead) != 0 || !f.Opened()) return 1;
    const int size = f.GetSize();
    std::vector<uint8_t> data(size > 0 ? size_t(size) : 0);
    const int got = size > 0 ? f.Read(data.data(), size) : 0;
    f.Close();
    // After a short read the buffer shrinks to what arrived, and the exact size check then rejects
    // it.
    data.resize(got > 0 ? size_t(got) : 0);
    if (ReadCache(data.data(), data.size())) return 0;
    pLog->Add("Container::ReadCache error: '%s' is damaged; the container is built again.", path.c_str());
    return 1;
}

bool Container::ReadCache(const uint8_t* data, size_t size) {
    xMemoryStream s(data, size);
    char magic[4];
    int32_t version = 0, g = 0, n3 = 0;
    // The count is bounded before it is used for a size or an allocation, and the remaining bytes
    // must match it exactly.
    if (!s.Read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !s.ReadI32(version) || version != kVersion ||
        !s.ReadI32(g) || !s.ReadI32(n3) || n3 < 0 || n3 > kMaxTriangles || s.Left() != size_t(n3) * 36)
        return false;
    std::vector<float> t(size_t(n3) * 9);
    if (!s.ReadFloats(t.data(), int(t.size()))) return false;
    // Clear also drops the records, which index the old triangles and could point past the new
    // ones.
    Clear();
    triangles = std::move(t);
    return true;
}

// The data goes to a temporary file that then replaces the cache, so a failed write leaves an
// existing cache as it was.
int Container::WriteCache(const char* n, const char* suffix) {
    xMemoryStream s;
    s.Write(kMagic, 4), s.WriteI32(kVersion), s.WriteI32(group), s.WriteI32(TriangleCount());
    s.WriteFloats(triangles.data(), int(triangles.size()));
    const std::string path = CachePath(n, suffix), temporary = path + ".tmp";
    mkdir_win("data"), mkdir_win("data\\Cache");
    TFileStream f;
    // Stays -1 when the file cannot be opened, which leads into the same error branch as a short
    // write.
    int wrote = -1;
    if (f.Open(temporary.c_str(), smWrite) == 0 && f.Opened()) {
        wrote = f.Write(s.bytes.data(), int(s.bytes.size()));
        f.Close();
    }
    if (wrote != int(s.bytes.size()) || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        pLog->Add("Container::WriteCache error: '%s' cannot be written.", path.c_str());
        remove_win(temporary.c_str());
        return 0;
    }
    return 1;
}

void Container::Build(const TMatrix& view, const TMatrix& projection) {
    records.clear();
    TMatrix vp;
    vp.Multiply(view, projection);
    TMatrix cameraToWorld;
    cameraToWorld.Inverse(view);
    // Row 3 of the inverted view matrix is the camera's position in world space.
    const TVector eye = cameraToWorld.GetRow(3);
    for (int t = 0; t < TriangleCount(); ++t) {
        const float* v = triangles.data() + 9 * t;
        const TVector a(v[0], v[1], v[2]), b(v[3], v[4], v[5]), c(v[6], v[7], v[8]);
        const TVector normal = (b - a) % (c - a);
        // For corners (0,0,0), (1,0,0), (0,1,0) the normal is (0,0,1): an eye at z = 5 gives 5 and
        // keeps the triangle, an eye at z = -5 gives -5 and drops it.
        if (normal * (eye - a) <= 0.0f) continue;  // turned away (or degenerate)
        bool reaches = false;
        for (const TVector* p : {&a, &b, &c}) {
            const TVector clip = vp.VectorTransform(*p);
            // Comparing with w saves the division: at w = 4, x = 3 is inside and x = 5 is not.
            // Depth limits are not tested.
            if (clip.w > 0.0f && clip.x >= -clip.w && clip.x <= clip.w && clip.y >= -clip.w && clip.y <= clip.w) reaches = true;
        }
        if (reaches) records.push_back(t);
    }
    meshDirty = true;
}

// Rebuilds the model from the records. Corners are not shared between triangles, so record i owns
// vertices 3i to 3i + 2 and the indices simply count up.
void Container::MakeMesh() {
    if (!meshDirty && model) return;
    mesh = M3dMesh();
    const int n = int(records.size());
    if (n > 0) {
        mesh.positions.Create(9 * n);
        M3dFaceGroup g;
        g.corners.Create(3 * n);
        g.indices.Create(3 * n);
        for (int i = 0; i < n; ++i) {
            // Copies nine floats; a record of 4 in first place brings floats 36 to 44 to the
            // start.
            std::memcpy(mesh.positions.Data() + 9 * i, triangles.data() + 9 * records[size_t(i)], 36);
            for (int k = 0; k < 3; ++k) {
                const int32_t v = 3 * i + k;
                g.corners.Data()[v] = {v, -1, v, -1};
                g.indices.Data()[v] = uint32_t(v);
            }
        }
        mesh.groups.push_back(g);
    }
    model = std::make_unique<ekglobModel>(&mesh);
    meshDirty = false;
}

// Shares the model with DrawReflected, so drawing both passes after one Build makes the mesh once.
void Container::Draw(CeKGLDevice& ctx) {
    MakeMesh();
    if (!records.empty()) model->Draw(ctx);
}

void Container::DrawReflected(CeKGLDevice& ctx) {
    MakeMesh();
    if (!records.empty()) model->DrawWithMaterial(ctx, nullptr);
}
