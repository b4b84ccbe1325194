/*
 * Tests the waypoint graph and the handlers that use it. Text files of VERTEX and EDGE lines are
 * read into aWaypoints, whose Way gives the vertex ids of a shortest route; a simple reference
 * search checks these routes on random graphs. aWayHandler loads such files under an id, and an
 * agent then walks a route through handler, commands and mover while its events are collected in
 * gRaised. The last test checks the order in which behavior objects get events and updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"
#include "game/engine/behaviorobject/aWayHandler.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

// A square of four vertices 400 apart with a diagonal shortcut missing: 1 - 2 - 3 - 4 - 1, and
// a fifth vertex joined to nothing.
const char kSquare[] =
    "; corridor graph\r\n"
    "VERTEX 1 0 0 0 30\r\n"
    "VERTEX 2 400 0 0 30\r\n"
    "VERTEX 3 400 0 400 30\r\n"
    "VERTEX 4 0 0 400 30\n"
    "VERTEX 5 900 0 900 30\n"
    "EDGE 10 FROM 1 TO 2 RANGE 50\n"
    "EDGE 11 FROM 2 TO 3 RANGE 50\n"
    "EDGE 12 FROM 3 TO 4 RANGE 50\n"
    "EDGE 13 FROM 4 TO 1 RANGE 50\n"
    "EDGE 14 FROM 4 TO 99 RANGE 50\n"
    "something else entirely\n";

TEST(Waypoints, FileReadsVerticesAndEdges) {
    aWaypoints g;
    std::string error;
    // The size leaves out the literal's closing zero, because a zero byte in the text makes Read
    // fail.
    ASSERT_TRUE(g.Read(kSquare, sizeof kSquare - 1, &error)) << error;
    ASSERT_EQ(g.vertices.size(), 5u);
    EXPECT_EQ(g.edges.size(), 4u) << "the edge to an unknown vertex is skipped";
    EXPECT_EQ(g.Find(3)->z, 400.0f);
    EXPECT_EQ(g.Find(2)->range, 30.0f);
    EXPECT_EQ(g.edges[2].range, 50.0f);
    struct Case {
        int32_t from, to;
        // From 1 to 3 both ways round the square are 800 long. The one through 2 wins, as 2 stands
        // before 4 in the file, and the way back uses 2 for the same reason. A way to itself holds
        // the one vertex; an unreachable or unknown target gives an empty way.
        std::vector<int32_t> way;
    } cases[] = {{1, 3, {1, 2, 3}}, {1, 4, {1, 4}}, {3, 1, {3, 2, 1}}, {2, 2, {2}}, {1, 5, {}}, {1, 77, {}}};
    for (const Case& c : cases) EXPECT_EQ(g.Way(c.from, c.to), c.way) << c.from << " to " << c.to;
    // The point is about 36 from vertex 2, which is more than that vertex's range of 30, so
    // Nearest is not limited by the range.
    EXPECT_EQ(g.Nearest(380, 0, 30), 2);
}

TEST(Waypoints, DamagedFilesFailNamingTheLine) {
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {
        {"VERTEX 1 0 0 0 30\nVERTEX 2 0 0\n", "line 2: VERTEX"},
        {"VERTEX 1 0 0 0 30\nVERTEX 1 5 5 5 5\n", "line 2: the vertex id is given twice"},
        {"EDGE 1 FROM 2 TO\n", "line 1: EDGE"},
        {"VERTEX 1 nan 0 0 30\n", "line 1: VERTEX"},
        {std::string(300, 'x') + "\n", "line 1: longer than 255"},
        {std::string("VERTEX 1 0 0 0 30\n\0\n", 21), "line 2: holds a zero byte"},
    };
    for (const Case& c : cases) {
        aWaypoints g;
        std::string error;
        EXPECT_FALSE(g.Read(c.text.data(), c.text.size(), &error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_TRUE(g.vertices.empty());
    }
    aWaypoints empty;
    // An empty text is a valid graph without vertices, and the error pointer may be null.
    EXPECT_TRUE(empty.Read("", 0, nullptr));
}

// The shortest-way search as it was before the heap (cubic in the file's size), kept to check
// that the heap search gives the same ways, ties included.
std::vector<int32_t> LinearScanWay(const aWaypoints& g, int32_t from, int32_t to) {
    const auto& vertices = g.vertices;
    const size_t n = vertices.size();
    // Turns a vertex id into its position in the file, or -1 if no vertex has it. Costs and
    // predecessors are indexed by position.
    const auto index = [&](int32_t v) -> int {
        for (size_t i = 0; i < n; ++i)
            if (vertices[i].id == v) return int(i);
        return -1;
    };
    const int a = index(from), b = index(to);
    if (a < 0 || b < 0) return {};
    // The largest float marks a vertex not reached yet. Such vertices are not picked below, so
    // nothing is ever added to that value.
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> previous(n, -1);
    std::vector<bool> done(n, false);
    cost[size_t(a)] = 0;
    for (size_t round = 0; round < n; ++round) {
        int u = -1;
        // Picks the open vertex of least cost. The strict comparison lets the earlier one in the
        // file win a tie, which decides between routes of equal length.
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && cost[i] < std::numeric_limits<float>::max() && (u < 0 || cost[i] < cost[size_t(u)])) u = int(i);
        // Ends when no reachable vertex is left or when the target has the least cost, since no
        // later round could shorten its way.
        if (u < 0 || u == b) break;
        done[size_t(u)] = true;
        for (const aWayEdge& e : g.edges) {
            const int p = index(e.from), q = index(e.to);
            // Edges can be walked in both directions, so the neighbour is whichever end is not u.
            // For a loop both ends are u, which is already done, and the next line skips it.
            const int v = p == u ? q : q == u ? p : -1;
            if (v < 0 || done[size_t(v)]) continue;
            const aWaypoint &s = vertices[size_t(u)], &t = vertices[size_t(v)];
            const float length = std::sqrt((s.x - t.x) * (s.x - t.x) + (s.y - t.y) * (s.y - t.y) + (s.z - t.z) * (s.z - t.z));
            // An equally long route does not replace the one found first. This and the pick above
            // settle the ties that the heap search has to reproduce.
            if (cost[size_t(u)] + length < cost[size_t(v)]) cost[size_t(v)] = cost[size_t(u)] + length, previous[size_t(v)] = u;
        }
    }
    // A target without predecessor was not reached. The start has none either, so a way from a
    // vertex to itself must be let through.
    if (a != b && previous[size_t(b)] < 0) return {};
    std::vector<int32_t> way;
    // Follows the predecessors from the target back to the start, which is why the list is
    // reversed afterwards.
    for (int v = b; v >= 0; v = v == a ? -1 : previous[size_t(v)]) way.push_back(vertices[size_t(v)].id);
    std::reverse(way.begin(), way.end());
    return way;
}

// Graphs full of ties (vertices on a coarse grid, so that many ways have the same length),
// with parallel edges, loops, ids out of order and parts that cannot be reached: every way
// between every two vertices is the one the linear search gave.
TEST(Waypoints, HeapSearchGivesTheWaysOfTheLinearSearch) {
    struct Case {
        // A grid of 2 has just four places, so 12 or 25 vertices must share some of them and edges
        // of length 0 can occur as well.
        int vertices, edges, grid;
        unsigned seed;
    } cases[] = {{12, 30, 2, 1}, {30, 60, 3, 2}, {40, 45, 4, 3}, {25, 120, 2, 4}, {60, 100, 6, 5}};
    for (const Case& k : cases) {
        std::mt19937 random(k.seed);
        std::string text;
        std::vector<int32_t> ids;
        for (int v = 0; v < k.vertices; ++v) {
            // The remainder of the id divided by 64 is v, so ids stay unique as long as a case has
            // at most 64 vertices.
            const int32_t id = int32_t(random() % 1000) * 64 + v;  // unique, not in file order
            ids.push_back(id);
            text += "VERTEX " + std::to_string(id) + " " + std::to_string(int(random() % unsigned(k.grid)) * 100) + " 0 " +
                    std::to_string(int(random() % unsigned(k.grid)) * 100) + " 30\n";
        }
        for (int e = 0; e < k.edges; ++e) {
            // Each seventh edge is a loop from a vertex to itself.
            const int32_t p = ids[random() % ids.size()], q = e % 7 == 0 ? p : ids[random() % ids.size()];
            text += "EDGE " + std::to_string(e) + " FROM " + std::to_string(p) + " TO " + std::to_string(q) + " RANGE 50\n";
            // Each fifth edge is given again, turned round, with the same id and another range.
            // Read accepts a repeated edge id, though a repeated vertex id is an error.
            if (e % 5 == 0) text += "EDGE " + std::to_string(e) + " FROM " + std::to_string(q) + " TO " + std::to_string(p) + " RANGE 9\n";
        }
        aWaypoints g;
        std::string error;
        ASSERT_TRUE(g.Read(text.data(), text.size(), &error)) << error;
        int ways = 0;
        for (int32_t from : ids)
            for (int32_t to : ids) {
                const std::vector<int32_t> want = LinearScanWay(g, from, to);
                ways += !want.empty();
                ASSERT_EQ(g.Way(from, to), want) << "seed " << k.seed << ": " << from << " to " << to;
            }
        // Each vertex has a way to itself, which already makes k.vertices ways. A higher count
        // proves that the comparison also covered real routes.
        EXPECT_GT(ways, k.vertices) << "seed " << k.seed << " joins some vertices";
    }
}

// A file may declare up to 16,384 vertices and 65,536 edges; one that declares more is refused
// naming the file and the line where the bound was passed.
TEST(Waypoints, AFileThatDeclaresTooMuchIsRefused) {
    // Writes the vertices first, one per line, and then edges that all join 1 and 2. The line
    // number of a fault therefore follows from the counts.
    const auto file = [](size_t vertices, size_t edges) {
        std::string text;
        for (size_t v = 1; v <= vertices; ++v) text += "VERTEX " + std::to_string(v) + " " + std::to_string(v) + " 0 0 30\n";
        for (size_t e = 1; e <= edges; ++e) text += "EDGE " + std::to_string(e) + " FROM 1 TO 2 RANGE 50\n";
        return text;
    };
    struct Case {
        // The fault is on the first line past the bound: 16384 + 1 = 16385 for vertices, and 2
        // vertex lines + 65537 edge lines = 65539 for edges.
        size_t vertices, edges;
        const char* fault;  // null: read
    } cases[] = {
        {aWaypoints::kMaxVertices, aWaypoints::kMaxEdges, nullptr},
        {aWaypoints::kMaxVertices + 1, 0, "line 16385: more than 16384 vertices in one file"},
        {2, aWaypoints::kMaxEdges + 1, "line 65539: more than 65536 edges in one file"},
    };
    enginetest::TempFolder folder;
    aWayHandler h;
    for (const Case& c : cases) {
        enginetest::WriteFile(folder.File("big.wyp"), file(c.vertices, c.edges));
        EXPECT_EQ(h.AddWaypoints(1, "big.wyp"), c.fault ? 0 : 1) << c.vertices << " vertices, " << c.edges << " edges";
        if (c.fault) {
            EXPECT_EQ(h.LastError(), std::string("aWayHandler::AddWaypoints -> big.wyp: ") + c.fault);
        } else {
            ASSERT_NE(h.FindWaypoints(1), nullptr);
            EXPECT_EQ(h.FindWaypoints(1)->vertices.size(), c.vertices);
            EXPECT_EQ(h.FindWaypoints(1)->Way(1, 2), (std::vector<int32_t>{1, 2}));
        }
    }
}

TEST(Waypoints, HandlerLoadsFilesByIdAndNamesFailures) {
    enginetest::TempFolder folder;
    enginetest::WriteFile(folder.File("square.wyp"), kSquare);
    enginetest::WriteFile(folder.File("broken.wyp"), "VERTEX 1 2\n");
    aWayHandler h;
    EXPECT_EQ(h.AddWaypoints(3, "square.wyp"), 1);
    ASSERT_NE(h.FindWaypoints(3), nullptr);
    EXPECT_EQ(h.FindWaypoints(3)->vertices.size(), 5u);
    EXPECT_EQ(h.AddWaypoints(4, "broken.wyp"), 0);
    EXPECT_NE(h.LastError().find("broken.wyp: line 1"), std::string::npos) << h.LastError();
    EXPECT_EQ(h.AddWaypoints(5, "missing.wyp"), 0);
    EXPECT_NE(h.LastError().find("missing.wyp"), std::string::npos);
    // A file that failed to read leaves no graph under its id.
    EXPECT_EQ(h.FindWaypoints(4), nullptr);
    EXPECT_EQ(h.Reset(), 1);
    EXPECT_EQ(h.FindWaypoints(3), nullptr);
}

// Collects what the agent raises. It outlives the test, so the test empties it first.
std::vector<aEvent> gRaised;

TEST(Waypoints, AgentReachesEveryWaypointOfItsWay) {
    gRaised.clear();
    W3dEventSink = [](const aEvent& e) { gRaised.push_back(e); };
    aWayHandler ways;
    enginetest::TempFolder folder;
    enginetest::WriteFile(folder.File("square.wyp"), kSquare);
    ASSERT_EQ(ways.AddWaypoints(1, "square.wyp"), 1);
    aAgentHandler handler;
    // The handler keeps just a pointer, so the graphs are declared before it and outlive it.
    handler.ways = &ways;
    handler.graphId = 1;
    Agent* agent = handler.AddAgent(0x32000009, nullptr);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(handler.AddAgent(0x32000009, nullptr), nullptr) << "one agent per model";
    M3dMover mover;
    mover.Create(5030);
    // About 14 from vertex 1, near enough to count as having reached it at once.
    mover.SetPosition(10, 0, -10);
    M3dAgent commands;
    commands.mover = &mover;
    agent->mover = &mover, agent->commands = &commands, agent->id = 5030;
    // The goals are vertex 3, then vertex 4. The route to the first passes 2, so the whole walk is
    // 1, 2, 3, 4, with one event raised per goal.
    agent->AddGoAt(3, 0, 1, 0, 1);
    agent->AddGoAtRun(4, 0, 1, 0, 2);
    agent->Start(0);
    std::vector<int32_t> reached;
    // The bound of 2000 frames, 100 s at 0.05 s each, ends the test if the agent never arrives.
    for (int frame = 0; frame < 2000 && agent->state == Agent::kStateGoing; ++frame) {
        handler.Update();
        commands.Step(0.05f);
        const int32_t near = ways.FindWaypoints(1)->Nearest(mover.position[0], 0, mover.position[2]);
        const aWaypoint* w = ways.FindWaypoints(1)->Find(near);
        // A vertex counts as reached within 26 on the ground plane, a little inside its range of
        // 30. Staying near the same vertex for several frames adds it once.
        if (std::hypot(w->x - mover.position[0], w->z - mover.position[2]) <= 26 && (reached.empty() || reached.back() != near))
            reached.push_back(near);
    }
    EXPECT_EQ(agent->state, Agent::kStateArrived);
    EXPECT_EQ(reached, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(gRaised.size(), 2u);
    EXPECT_EQ(gRaised[0].p2, kAgentGoalEvent + 0);
    EXPECT_EQ(gRaised[0].p3, 1);
    EXPECT_EQ(gRaised[1].p2, kAgentGoalEvent + 1);

    aEvent kill(kCauseAgentKill, 0x32000009);
    agent->id = 0x32000009;
    EXPECT_EQ(handler.Translate(&kill), 1);
    EXPECT_EQ(agent->dead, 1);
    aEvent other(kCauseAgentStart, 1234);
    EXPECT_EQ(handler.Translate(&other), 0) << "no agent of that object";
    handler.RemoveAgent(0x32000009);
    EXPECT_EQ(handler.FindAgent(0x32000009), nullptr);
    // The sink is global; clearing it keeps later events out of gRaised.
    W3dEventSink = nullptr;
}

TEST(Behaviors, EventsReachTheEnabledObjectsInOrder) {
    struct Seen : aBehaviorObject {
        std::vector<int>* log;
        int answer, name;
        // Logs name * 100 + cause for an event, while Update logs the bare name, so both kinds can
        // be told apart in one list.
        int Translate(aEvent* e) override { return log->push_back(name * 100 + e->cause), answer; }
        void Update(float) override { log->push_back(name); }
    };
    // Declared before the handler, so the log still exists when the handler destroys its objects.
    std::vector<int> log;
    aBehaviorHandler h;
    auto a = std::make_unique<Seen>();
    a->log = &log, a->answer = 0, a->name = 1;
    auto b = std::make_unique<Seen>();
    b->log = &log, b->answer = 7, b->name = 2;
    auto c = std::make_unique<Seen>();
    c->log = &log, c->answer = 9, c->name = 3;
    h.Add(std::move(a));
    // The handler takes ownership; the returned pointer is used to disable the object later and is
    // not valid after Reset.
    aBehaviorObject* second = h.Add(std::move(b));
    h.Add(std::move(c));
    aEvent e(12);
    EXPECT_EQ(h.Translate(&e), 7) << "the first non-zero answer";
    second->enabled = 0;
    h.Update();
    // The third object got the event (312) although the second had already answered 7, so an
    // answer does not stop the round. Update then left out the disabled second object.
    EXPECT_EQ(log, (std::vector<int>{112, 212, 312, 1, 3}));
    EXPECT_EQ(h.Reset(), 1);
    EXPECT_TRUE(h.objects.empty());
}

}  // namespace
