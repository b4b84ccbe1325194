// Stand-in state of the story operations whose families are not built yet; each family's unit
// takes its operations over and drops its fields here.
#pragma once

#include <string>

struct aStoryStandIn {
};

inline aStoryStandIn gStoryStandIn;
