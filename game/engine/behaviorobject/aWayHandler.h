// Waypoint graphs: vertices (id, position, range) joined by edges, read from ".WYP" text files,
// and the shortest way between two vertices. The way handler keeps the graphs by id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct aWaypoint {
    int32_t id;
    float x, y, z, range;
};

struct aWayEdge {
    int32_t id, from, to;
    float range;
};

class aWaypoints {
public:
    // What one file may declare; a file that declares more is refused.
    static constexpr size_t kMaxVertices = 16384;
    static constexpr size_t kMaxEdges = 65536;

    // Reads the text of a waypoint file: lines of at most 255 characters, "VERTEX id x y z
    // range" and "EDGE id FROM a TO b RANGE r"; an edge naming an unknown vertex is skipped,
    // other lines are ignored. False with the line and its fault in error.
    bool Read(const char* text, size_t size, std::string* error);

    const aWaypoint* Find(int32_t id) const;
    // The vertex nearest to a point (-1 without vertices).
    int32_t Nearest(float x, float y, float z) const;
    // Vertex ids from one vertex to another along the edges (both ends included), the shortest
    // by length; empty when there is no way. O(E log V).
    std::vector<int32_t> Way(int32_t from, int32_t to) const;

    int32_t id = 0;
    std::vector<aWaypoint> vertices;
    std::vector<aWayEdge> edges;
};

class aWayHandler {
public:
    static constexpr size_t kMaxFileSize = 4 << 20;

    // Loads a ".WYP" file as graph id (replacing one of that id); 1 done, 0 on failure (logged
    // with the file's name).
    int AddWaypoints(int32_t id, const char* path);
    aWaypoints* FindWaypoints(int32_t id) const;
    // Deletes every graph; 1.
    int Reset();
    const std::string& LastError() const { return lastError; }

    std::vector<std::unique_ptr<aWaypoints>> graphs;

private:
    std::string lastError;
};
