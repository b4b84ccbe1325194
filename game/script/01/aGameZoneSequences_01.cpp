// The actor sequences of the manor (the door passages and a few placed moves) and its agent:
// one table of steps walked in declaration order. Every step raises its actor event when it
// ends (flag 2), which the actor-event rules chain on.
#include <iterator>

#include "game/script/01/aGameZone_01.h"
#include "game/script/aZoneTables.h"

namespace space01 {
namespace {

constexpr int kReach = 0x3100004A;  // pointing down: the hand on the door handle

// A door passage: turn to the door, reach for its handle, walk through.
#define PASSAGE(actor, first, angle, x, y, z)                       \
    {actor, first, kTurn, {angle, 0, 0}},                           \
    {actor, first + 1, kAnim, {0, 0, 0}, kReach}, \
    {actor, first + 2, kGoTo, {x, y, z}}

const aSeqStep kSteps[] = {
    {kPlayer, 1001, kGoTo, {-1596.1f, 248.0f, -60.6f}},
    {kPlayer, 1002, kTurn, {0, 0, 0}},
    PASSAGE(kPlayer, 1021, 90, -1627.6f, 248.3f, -128.5f),
    PASSAGE(kPlayer, 1024, -130, -1610.4f, 248.3f, -126.6f),
    PASSAGE(kPlayer, 1041, -90, -1579.2f, 248.0f, -165.2f),
    PASSAGE(kPlayer, 1044, 90, -1597.0f, 248.0f, -166.3f),
    {kPlayer, 1071, kGoTo, {-1597.5f, 248.2f, -209.1f}},
    {kPlayer, 1072, kTurn, {180, 0, 0}},
    {kPlayer, 1073, kAnim, {0, 0, 0}, kReach},
    {kPlayer, 1081, kGoTo, {-1565.6f, 248.2f, -113.3f}},
    {kPlayer, 1082, kTurn, {-110, 0, 0}},
    {kPlayer, 1083, kGoTo, {-1581.6f, 248.2f, -111.5f}},
    {kPlayer, 1084, kTurn, {10, 0, 0}},
    {kPlayer, 1085, kAnim, {0, 0, 0}, kReach},
    {kPlayer, 1086, kAnim, {0, 0, 0}, kReach},
    PASSAGE(kPlayer, 1091, 90, -1627.0f, 282.3f, -166.8f),
    PASSAGE(kPlayer, 1094, -90, -1611.4f, 282.3f, -169.6f),
    PASSAGE(kPlayer, 1101, 90, -1628.5f, 281.9f, -111.6f),
    PASSAGE(kPlayer, 1104, -158, -1610.5f, 281.9f, -110.2f),
    PASSAGE(5033, 1994, -158, -1610.5f, 281.9f, -110.2f),
    PASSAGE(kPlayer, 1111, -135, -1564.4f, 282.3f, -113.5f),
    PASSAGE(kPlayer, 1114, 90, -1582.6f, 282.3f, -112.5f),
    PASSAGE(kPlayer, 1121, -90, -1565.5f, 282.3f, -170.2f),
    PASSAGE(kPlayer, 1124, 45, -1579.5f, 282.3f, -168.1f),
    PASSAGE(kPlayer, 7031, 0, -1560.6f, 285.8f, -225.0f),
    PASSAGE(kPlayer, 7034, 180, -1560.6f, 285.8f, -244.5f),
    {5028, 1000, kTurn, {180, 0, 0}},
    {5030, 1501, kAnim, {0, 0, 0}, 0x3100008E},
    {kPlayer, 1502, kGoTo, {-1648.5f, 282.311f, -202.8f}},
    {kPlayer, 1503, kTurn, {-60, 0, 0}},
    {kPlayer, 1504, kAnim, {0, 0, 0}, 0x31000057},
    {5028, 1600, kGoTo, {-1557.07f, 220.509f, -252.766f}},
    {5028, 1600, kTurn, {-90, 0, 0}, 0, false},
    {5029, 1601, kGoTo, {-1557.07f, 221.009f, -237.965f}},
    {5029, 1601, kTurn, {-125, 0, 0}, 0, false},
};
#undef PASSAGE

}  // namespace

void DeclareSequences(aStoryApi& s) { DeclareSequenceSteps(s, kSteps, std::size(kSteps)); }

void DeclareAgent(aStoryApi& s) {
    s.AddWaypoints(0, ".\\data\\01\\Zefira.WYP");
    s.SetWaypoints(0);
    s.AddAgent(5028);
}

}  // namespace space01
