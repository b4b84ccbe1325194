// Whole-game save and load, and the partial snapshot.
#include <gtest/gtest.h>
