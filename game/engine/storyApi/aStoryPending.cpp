// Bodies of the operations listed in aStoryOpsPending.inc: each does nothing and answers the
// zero value of its result (0, false or null), as an operation does when its handler is
// missing. A family's unit replaces them when it is built.
#include "game/engine/storyApi/aStoryApi.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace asa {
#define STORY_OP(R, N, P, A) \
    R N P { return R(); }
#include "game/engine/storyApi/aStoryOpsPending.inc"
#undef STORY_OP
}  // namespace asa
