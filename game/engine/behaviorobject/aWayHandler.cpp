/*
 * Parses waypoint text into vertices and edges, searches them for the nearest vertex and the
 * shortest way, and stores the graphs by id. AddWaypoints reads the whole file into memory and
 * parses it into a new graph, which replaces the stored one of that id only after it was read
 * without a fault. A failed load therefore leaves the earlier graph in place and its reason in
 * lastError.
 */
#include "game/engine/behaviorobject/aWayHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "game/engine/base/aErr.h"
#include "platform/kernel/file.h"

namespace {

// Scanning with %f also accepts infinities and NaN, which would upset the distance comparisons in
// Nearest and Way.
bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool aWaypoints::Read(const char* text, size_t size, std::string* error) {
    vertices.clear();
    edges.clear();
    // Edges wait here until the whole text is read, because an EDGE line may come before the
    // VERTEX lines it names.
    std::vector<aWayEdge> pending;
    std::unordered_set<int32_t> ids;
    size_t at = 0;
    int lineNumber = 0;
    // Clearing both lists means that a refused text leaves an empty graph, not a half-filled one.
    const auto fail = [&](const std::string& why) {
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
        // 255 characters and the closing zero fill line exactly.
        if (length > 255) return fail("longer than 255 characters");
        char line[256];
        std::memcpy(line, text + at, length);
        line[length] = 0;
        at = end + 1;
        // The scans below would stop at a zero byte and take the rest of the line for absent.
        if (std::memchr(line, 0, length)) return fail("holds a zero byte");
        char word[8] = {};
        // A blank line yields no word and is skipped. The width of 7 fits word with its closing
        // zero, and a longer keyword is cut to seven characters, which still matches neither name.
        if (std::sscanf(line, " %7s", word) != 1) continue;
        if (std::strcmp(word, "VERTEX") == 0) {
            aWaypoint v{};
            int n = 0;
            if (std::sscanf(line, " VERTEX %d %f %f %f %f %n", &v.id, &v.x, &v.y, &v.z, &v.range, &n) != 5 ||
                !Finite({v.x, v.y, v.z, v.range}))
                return fail("VERTEX needs an id and four numbers");
            if (!ids.insert(v.id).second) return fail("the vertex id is given twice");
            if (vertices.size() == kMaxVertices)
                return fail("more than " + std::to_string(kMaxVertices) + " vertices in one file");
            vertices.push_back(v);
        } else if (std::strcmp(word, "EDGE") == 0) {
            aWayEdge e{};
            if (std::sscanf(line, " EDGE %d FROM %d TO %d RANGE %f", &e.id, &e.from, &e.to, &e.range) != 4 ||
                !Finite({e.range}))
                return fail("EDGE needs an id, FROM, TO and RANGE");
            if (pending.size() == kMaxEdges) return fail("more than " + std::to_string(kMaxEdges) + " edges in one file");
            pending.push_back(e);
        }
    }
    for (const aWayEdge& e : pending)
        if (ids.count(e.from) && ids.count(e.to)) edges.push_back(e);
    return true;
}

const aWaypoint* aWaypoints::Find(int32_t v) const {
    for (const aWaypoint& w : vertices)
        if (w.id == v) return &w;
    return nullptr;
}

// Squared distances order the points just as true ones do, so no root is needed. The strict
// comparison keeps the vertex that comes first in the file when two are equally near.
int32_t aWaypoints::Nearest(float x, float y, float z) const {
    int32_t best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const aWaypoint& w : vertices) {
        const float d = (w.x - x) * (w.x - x) + (w.y - y) * (w.y - y) + (w.z - z) * (w.z - z);
        if (d < bestDistance) bestDistance = d, best = w.id;
    }
    return best;
}

// Works on positions in vertices rather than on ids: it builds a neighbour table, searches from a
// until b is taken, then follows previous back from b. An unknown id gives an empty way, and equal
// ids give a way of that one vertex.
std::vector<int32_t> aWaypoints::Way(int32_t from, int32_t to) const {
    const size_t n = vertices.size();
    std::unordered_map<int32_t, int> index;  // the first vertex of each id
    index.reserve(n);
    for (size_t i = 0; i < n; ++i) index.emplace(vertices[i].id, int(i));
    const auto indexOf = [&](int32_t v) {
        const auto it = index.find(v);
        return it == index.end() ? -1 : it->second;
    };
    const int a = indexOf(from), b = indexOf(to);
    if (a < 0 || b < 0) return {};
    // Each vertex's neighbours through its edges in file order, vertex u's at first[u] ..
    // first[u + 1] of next (edges run both ways; a loop leads nowhere).
    std::vector<std::pair<int, int>> ends;
    ends.reserve(edges.size());
    std::vector<int> first(n + 1, 0);
    for (const aWayEdge& e : edges) {
        const int p = indexOf(e.from), q = indexOf(e.to);
        if (p < 0 || q < 0 || p == q) continue;
        ends.emplace_back(p, q);
        // Counts go one slot up so that the running sum turns them into start positions. Three
        // vertices with edges 0-1 and 1-2 count 0, 1, 2, 1 and sum to 0, 1, 3, 4, so vertex 1 owns
        // next[1] and next[2].
        ++first[size_t(p) + 1], ++first[size_t(q) + 1];
    }
    for (size_t i = 0; i < n; ++i) first[i + 1] += first[i];
    // fill is a copy of the starts that moves on as neighbours are written, while first keeps the
    // ranges for the search.
    std::vector<int> next(static_cast<size_t>(first[n])), fill(first.begin(), first.end() - 1);
    for (const auto& [p, q] : ends) next[size_t(fill[size_t(p)]++)] = q, next[size_t(fill[size_t(q)]++)] = p;
    // Dijkstra with a heap. The vertex taken next is the cheapest, the first in the file among
    // equally cheap ones, and a cost only changes when strictly lower, so that ties give the same
    // way whatever the search's order of work.
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> previous(n, -1);
    std::vector<bool> done(n, false);
    using Entry = std::pair<float, int>;
    // With std::greater the lowest cost is on top, and among equal costs the lowest position in
    // the file.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[size_t(a)] = 0;
    open.push({0.0f, a});
    while (!open.empty()) {
        const auto [c, u] = open.top();
        open.pop();
        if (done[size_t(u)] || c != cost[size_t(u)]) continue;  // a cost that was lowered since
        // Lengths are never negative, so the cost of b is final once it is taken.
        if (u == b) break;
        done[size_t(u)] = true;
        for (int k = first[size_t(u)]; k < first[size_t(u) + 1]; ++k) {
            const int v = next[size_t(k)];
            if (done[size_t(v)]) continue;
            const aWaypoint &s = vertices[size_t(u)], &t = vertices[size_t(v)];
            const float length = std::sqrt((s.x - t.x) * (s.x - t.x) + (s.y - t.y) * (s.y - t.y) + (s.z - t.z) * (s.z - t.z));
            if (cost[size_t(u)] + length < cost[size_t(v)]) {
                cost[size_t(v)] = cost[size_t(u)] + length, previous[size_t(v)] = u;
                // Entries in the heap cannot be changed, so a lowered cost is pushed as a second
                // entry and the old one is dropped when it surfaces.
                open.push({cost[size_t(v)], v});
            }
        }
    }
    // A vertex that was not reached still has -1 here, but so does the start, hence the separate
    // test for a.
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
    // From here on an empty why stands for success, so a failed Read that left no text must be
    // given one.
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

// The handler keeps ownership; the pointer is good until AddWaypoints replaces this id or Reset
// clears the list.
aWaypoints* aWayHandler::FindWaypoints(int32_t id) const {
    for (const auto& g : graphs)
        if (g->id == id) return g.get();
    return nullptr;
}

int aWayHandler::Reset() {
    graphs.clear();
    return 1;
}
