// The locations and pages a space's set-up declares on the recording world, checked against a
// table of cases.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "fake_world.h"

struct LocationCase {
    int id, type;
    const char* background;
    const char* camera;
};

// Each case's location is declared with its type, background and camera; none of `missing` is.
inline void ExpectLocations(const FakeWorld& world, std::initializer_list<LocationCase> cases,
                            std::initializer_list<int> missing) {
    for (const LocationCase& c : cases) {
        ASSERT_TRUE(world.locations.count(c.id)) << c.id;
        const FakeWorld::Location& l = world.locations.at(c.id);
        EXPECT_EQ(l.type, c.type) << c.id;
        EXPECT_EQ(l.background, c.background) << c.id;
        EXPECT_EQ(l.camera, c.camera) << c.id;
    }
    for (int id : missing) EXPECT_FALSE(world.locations.count(id)) << id;
}
