#include "game/engine/behaviorobject/aWayHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "game/engine/base/aErr.h"
#include "platform/kernel/file.h"

namespace {

bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool aWaypoints::Read(const char* text, size_t size, std::string* error) {
    vertices.clear();
    edges.clear();
    std::vector<aWayEdge> pending;
    size_t at = 0;
    int lineNumber = 0;
    const auto fail = [&](const char* why) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        vertices.clear(), edges.clear();
        return false;
    };
    while (at < size) {
        ++lineNumber;
        size_t end = at;
        while (end < size && text[end] != '\n') ++end;
        size_t length = end - at;
        if (length > 0 && text[at + length - 1] == '\r') --length;
        if (length > 255) return fail("longer than 255 characters");
        char line[256];
        std::memcpy(line, text + at, length);
        line[length] = 0;
        at = end + 1;
        if (std::memchr(line, 0, length)) return fail("holds a zero byte");
        char word[8] = {};
        if (std::sscanf(line, " %7s", word) != 1) continue;
        if (std::strcmp(word, "VERTEX") == 0) {
            aWaypoint v{};
            int n = 0;
            if (std::sscanf(line, " VERTEX %d %f %f %f %f %n", &v.id, &v.x, &v.y, &v.z, &v.range, &n) != 5 ||
                !Finite({v.x, v.y, v.z, v.range}))
                return fail("VERTEX needs an id and four numbers");
            if (Find(v.id)) return fail("the vertex id is given twice");
            vertices.push_back(v);
        } else if (std::strcmp(word, "EDGE") == 0) {
            aWayEdge e{};
            if (std::sscanf(line, " EDGE %d FROM %d TO %d RANGE %f", &e.id, &e.from, &e.to, &e.range) != 4 ||
                !Finite({e.range}))
                return fail("EDGE needs an id, FROM, TO and RANGE");
            pending.push_back(e);
        }
    }
    for (const aWayEdge& e : pending)
        if (Find(e.from) && Find(e.to)) edges.push_back(e);
    return true;
}

const aWaypoint* aWaypoints::Find(int32_t v) const {
    for (const aWaypoint& w : vertices)
        if (w.id == v) return &w;
    return nullptr;
}

int32_t aWaypoints::Nearest(float x, float y, float z) const {
    int32_t best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const aWaypoint& w : vertices) {
        const float d = (w.x - x) * (w.x - x) + (w.y - y) * (w.y - y) + (w.z - z) * (w.z - z);
        if (d < bestDistance) bestDistance = d, best = w.id;
    }
    return best;
}

std::vector<int32_t> aWaypoints::Way(int32_t from, int32_t to) const {
    const size_t n = vertices.size();
    const auto index = [&](int32_t v) -> int {
        for (size_t i = 0; i < n; ++i)
            if (vertices[i].id == v) return int(i);
        return -1;
    };
    const int a = index(from), b = index(to);
    if (a < 0 || b < 0) return {};
    // Dijkstra over the few vertices of a location's graph; edges run both ways.
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> previous(n, -1);
    std::vector<bool> done(n, false);
    cost[size_t(a)] = 0;
    for (size_t round = 0; round < n; ++round) {
        int u = -1;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && cost[i] < std::numeric_limits<float>::max() && (u < 0 || cost[i] < cost[size_t(u)])) u = int(i);
        if (u < 0 || u == b) break;
        done[size_t(u)] = true;
        for (const aWayEdge& e : edges) {
            const int p = index(e.from), q = index(e.to);
            const int v = p == u ? q : q == u ? p : -1;
            if (v < 0 || done[size_t(v)]) continue;
            const aWaypoint &s = vertices[size_t(u)], &t = vertices[size_t(v)];
            const float length = std::sqrt((s.x - t.x) * (s.x - t.x) + (s.y - t.y) * (s.y - t.y) + (s.z - t.z) * (s.z - t.z));
            if (cost[size_t(u)] + length < cost[size_t(v)]) cost[size_t(v)] = cost[size_t(u)] + length, previous[size_t(v)] = u;
        }
    }
    if (a != b && previous[size_t(b)] < 0) return {};
    std::vector<int32_t> way;
    for (int v = b; v >= 0; v = v == a ? -1 : previous[size_t(v)]) way.push_back(vertices[size_t(v)].id);
    std::reverse(way.begin(), way.end());
    return way;
}

int aWayHandler::AddWaypoints(int32_t id, const char* path) {
    const std::string name = path ? path : "";
    FILE* f = path ? fopen_win(path, "rb") : nullptr;
    if (!f) {
        lastError = "aWayHandler::AddWaypoints -> cannot open " + name;
        aErr::Log(0, lastError.c_str());
        return 0;
    }
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= kMaxFileSize) text.append(buffer, got);
    std::fclose(f);
    auto graph = std::make_unique<aWaypoints>();
    std::string why;
    if (text.size() > kMaxFileSize) why = "the file is too large";
    else if (!graph->Read(text.data(), text.size(), &why)) why = why.empty() ? "damaged" : why;
    else why.clear();
    if (!why.empty()) {
        lastError = "aWayHandler::AddWaypoints -> " + name + ": " + why;
        aErr::Log(0, lastError.c_str());
        return 0;
    }
    graph->id = id;
    graphs.erase(std::remove_if(graphs.begin(), graphs.end(), [&](const auto& g) { return g->id == id; }), graphs.end());
    graphs.push_back(std::move(graph));
    return 1;
}

aWaypoints* aWayHandler::FindWaypoints(int32_t id) const {
    for (const auto& g : graphs)
        if (g->id == id) return g.get();
    return nullptr;
}

int aWayHandler::Reset() {
    graphs.clear();
    return 1;
}
