// A model's mesh at one detail level, in the form the model draws read: shared arrays of
// positions and normals (three floats per entry), texture coordinates (two floats per entry),
// and face groups, each with its corner records, its triangle list over the corners and the
// name of its texture image. A skinned mesh also keeps each position's bone.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/3d/xStrings.h"
#include "game/engine/base/aSharedArray.h"

class TMesh;
struct TMatrix;

// One corner of a face group: position index, normal index, a third index (the corner's own
// number), texture-coordinate index.
struct M3dCorner {
    int32_t position, normal, third, texCoord;
};

struct M3dFaceGroup {
    aSharedArray<M3dCorner> corners;
    aSharedArray<uint32_t> indices;  // three corner numbers per triangle
    xString texture;

    int CornerCount() const { return corners.Count(); }
    // A new array of one column of the corner records, one element per corner; null when
    // the group has no corners or its first corner's position index is negative.
    static aSharedArray<uint32_t> GetIndexColumn0(const M3dFaceGroup& group);
    static aSharedArray<uint32_t> GetIndexColumn1(const M3dFaceGroup& group);
    static aSharedArray<uint32_t> GetIndexColumn3(const M3dFaceGroup& group);
    static aSharedArray<uint32_t> GetIndexColumn(const M3dFaceGroup& group, int column);
};

class M3dMesh {
public:
    aSharedArray<float> positions;
    aSharedArray<float> normals;    // may be null
    aSharedArray<float> texCoords;  // may be null
    std::vector<M3dFaceGroup> groups;
    aSharedArray<int32_t> bones;    // one bone number per position; null for a rigid mesh

    int PositionCount() const { return positions.Count() / 3; }
    int NormalCount() const { return normals.Count() / 3; }
    int TexCoordCount() const { return texCoords.Count() / 2; }
    int TriangleCount() const;

    // Appends an engine mesh: its vertices (moved by place when given) become positions,
    // normals and coordinates, each surface a face group (texture from the surface's material)
    // over the vertices its triangles use; every appended position gets the bone given.
    // Triangles naming vertices beyond the mesh are dropped.
    void Append(const TMesh& mesh, const TMatrix* place = nullptr, int bone = -1);
    // A copy that shares everything but its own positions and normals, for skinning.
    M3dMesh MakeWorkingCopy() const;
};
