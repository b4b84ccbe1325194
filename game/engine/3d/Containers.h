// Reflection containers: the mirror geometry of a location (water, polished floors) sorted by
// reflection group. The location registers its meshes with a group; a container collects the
// triangles of its group, keeps them in "data\Cache\<name><suffix>.cnt", builds per-frame
// records (which triangles face and reach the screen) and draws them in the normal and in the
// reflection pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/globals/math.h"
#include "game/engine/3d/model/M3dMesh.h"

class CeKGLDevice;
class ekglobModel;

class Reflection {
public:
    using TriangleCallback = void (*)(int group, const float a[3], const float b[3], const float c[3], void* user);
    // A mesh of the location that mirrors in a group, placed by world.
    static void AddMesh(int group, const M3dMesh* mesh, const TMatrix& world);
    static void Clear();
    // Calls back once per world-space triangle of the group's meshes; the triangle count.
    static int BuildMirrorGeometryCb(int group, TriangleCallback callback, void* user);
    // Fills the group's container with the group's triangles; the triangle count.
    static int BuildMirrorGeometry(int group);
};

class Container {
public:
    // The four containers of the location renderer: groups 1, 3, 5, and 0 for the fourth.
    static Container& Get(int index);
    static Container* ForGroup(int group);
    // Frees every container's drawing buffers (the device is going).
    static void ReleaseAll();

    explicit Container(int group);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Reads the cache: 1 when the file is missing or damaged, 0 when it was read.
    int ReadCache(const char* name, const char* suffix);
    // Reads a cache file's bytes; false (the container unchanged) when they are damaged.
    bool ReadCache(const uint8_t* data, size_t size);
    // 1 written, 0 failed.
    int WriteCache(const char* name, const char* suffix);
    // The records of this frame: a triangle is kept when it faces the camera and a corner of it
    // lies in front of it within the screen's reach.
    void Build(const TMatrix& view, const TMatrix& projection);
    void Draw(CeKGLDevice& ctx);
    void DrawReflected(CeKGLDevice& ctx);
    void Clear();
    void AddTriangle(const float a[3], const float b[3], const float c[3]);
    int TriangleCount() const { return int(triangles.size() / 9); }
    int RecordCount() const { return int(records.size()); }
    static std::string CachePath(const char* name, const char* suffix);

    int group;
    std::vector<float> triangles;  // nine floats per triangle, world space
    std::vector<int32_t> records;  // the triangles built for this frame

private:
    void MakeMesh();

    M3dMesh mesh;
    std::unique_ptr<ekglobModel> model;
    bool meshDirty = true;
};
