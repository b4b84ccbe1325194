// Stand-in for the waypoint graphs.
#pragma once

class aWayHandler {};
