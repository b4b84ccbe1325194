/*
 * Gathers engine meshes into one model mesh made of flat vertex arrays and face groups. Append
 * adds a mesh's vertices after those already there and turns each surface into a group whose
 * corners point into the shared arrays. MakeWorkingCopy then gives a model its own positions and
 * normals to deform while the rest stays shared with the source.
 */
#include "game/engine/3d/model/M3dMesh.h"

#include <cstring>
#include <unordered_map>

#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"

aSharedArray<uint32_t> M3dFaceGroup::GetIndexColumn(const M3dFaceGroup& g, int column) {
    aSharedArray<uint32_t> out;
    const int n = g.corners.Count();
    const M3dCorner* c = g.corners.Data();
    if (n <= 0 || !c || c[0].position < 0) return out;
    out.Create(n);
    uint32_t* d = out.Data();
    for (int k = 0; k < n; ++k) {
        // A column other than 0, 1 or 2 yields the texture-coordinate index.
        const int32_t v = column == 0 ? c[k].position : column == 1 ? c[k].normal : column == 2 ? c[k].third : c[k].texCoord;
        d[k] = uint32_t(v);
    }
    return out;
}

aSharedArray<uint32_t> M3dFaceGroup::GetIndexColumn0(const M3dFaceGroup& g) { return GetIndexColumn(g, 0); }
aSharedArray<uint32_t> M3dFaceGroup::GetIndexColumn1(const M3dFaceGroup& g) { return GetIndexColumn(g, 1); }
aSharedArray<uint32_t> M3dFaceGroup::GetIndexColumn3(const M3dFaceGroup& g) { return GetIndexColumn(g, 3); }

int M3dMesh::TriangleCount() const {
    int n = 0;
    for (const M3dFaceGroup& g : groups) n += g.indices.Count() / 3;
    return n;
}

namespace {

// A copy of a shared float array with room for extra more elements.
template <class T>
aSharedArray<T> Grown(const aSharedArray<T>& a, int extra) {
    // A fresh array is made even when extra is 0; MakeWorkingCopy relies on this to get storage of
    // its own.
    aSharedArray<T> out;
    out.Create(a.Count() + extra);
    if (a.Count() > 0) out.CopyInto(a.Data(), a.Count());
    return out;
}

}  // namespace

void M3dMesh::Append(const TMesh& mesh, const TMatrix* place, int bone) {
    const int first = PositionCount();
    const int n = mesh.vertexCount > 0 && mesh.vertices ? mesh.vertexCount : 0;
    // A mesh without vertices adds no face groups either.
    if (n == 0) return;
    const bool hadBones = !bones.IsNull();
    aSharedArray<float> p = Grown(positions, 3 * n), nr = Grown(normals, 3 * n), uv = Grown(texCoords, 2 * n);
    aSharedArray<int32_t> b = Grown(bones, n);
    if (!hadBones && first > 0)
        for (int i = 0; i < first; ++i) b.Data()[i] = -1;
    for (int i = 0; i < n; ++i) {
        TVertex v = mesh.vertices[i];
        if (place) {
            TVector p0 = v.position, n0 = v.normal;
            p0.w = 1.0f, n0.w = 0.0f;
            v.position = place->VectorTransform(p0);
            TVector moved = place->VectorTransform(n0), origin = place->VectorTransform(TVector(0, 0, 0, 1));
            v.normal = moved - origin;
        }
        float* pp = p.Data() + 3 * (first + i);
        float* np = nr.Data() + 3 * (first + i);
        float* tp = uv.Data() + 2 * (first + i);
        pp[0] = v.position.x, pp[1] = v.position.y, pp[2] = v.position.z;
        np[0] = v.normal.x, np[1] = v.normal.y, np[2] = v.normal.z;
        tp[0] = v.uv[0].u, tp[1] = v.uv[0].v;
        // With the default of -1, UpdateSkin leaves the position where the source has it.
        b.Data()[first + i] = bone;
    }
    positions = p, normals = nr, texCoords = uv, bones = b;

    for (int s = 0; s < mesh.surfaceCount && mesh.surfaces; ++s) {
        const TSurface& surface = mesh.surfaces[s];
        M3dFaceGroup group;
        const TMaterial* material = surface.material;
        // The texture's own name wins; a material without a texture lends its name instead, and
        // without a material the name stays unset.
        if (material && material->texture) group.texture = xString(material->texture->name);
        else if (material) group.texture = xString(material->name);
        // Maps a mesh vertex to its corner in this group, so triangles sharing a vertex share the
        // corner. With first = 10, faces (0,1,2) and (0,2,3) give corners at positions 10 to 13
        // and indices 0,1,2,0,2,3.
        std::unordered_map<int, int> cornerOf;
        std::vector<M3dCorner> corners;
        std::vector<uint32_t> indices;
        const int last = surface.firstFace + surface.faceCount;
        for (int f = surface.firstFace; f < last && f < mesh.faceCount; ++f) {
            if (f < 0 || !mesh.faces) continue;
            const TFace& face = mesh.faces[f];
            const int v[3] = {face.a, face.b, face.c};
            if (v[0] >= n || v[1] >= n || v[2] >= n) continue;
            for (int k = 0; k < 3; ++k) {
                // The corner count before the insertion is the number the new corner will get; for
                // a known vertex the emplace changes nothing and returns the earlier number.
                auto [it, added] = cornerOf.emplace(v[k], int(corners.size()));
                if (added) {
                    const int32_t g = first + v[k];
                    corners.push_back({g, g, int32_t(corners.size()), g});
                }
                indices.push_back(uint32_t(it->second));
            }
        }
        if (!corners.empty()) {
            group.corners.Create(int(corners.size()));
            group.corners.CopyInto(corners.data(), int(corners.size()));
            group.indices.Create(int(indices.size()));
            group.indices.CopyInto(indices.data(), int(indices.size()));
        }
        // Pushed even when no triangle survived, so each surface still has its group and the group
        // order follows the surface order.
        groups.push_back(group);
    }
}

M3dMesh M3dMesh::MakeWorkingCopy() const {
    // This copy still shares its arrays with the source. Positions and normals are replaced next
    // because UpdateSkin writes them; texture coordinates, bones and the groups' arrays remain
    // shared and must not be written through the copy.
    M3dMesh w = *this;
    w.positions = Grown(positions, 0);
    if (!normals.IsNull()) w.normals = Grown(normals, 0);
    return w;
}
