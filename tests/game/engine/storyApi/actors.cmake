# Story operations of actors and actor sequences over character visuals of the 3D tables, the
# global space's characters and choice sequences in locations, and effect visuals.
bw_test(game_story_actor_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaActor_test.cpp
  LIBS BrackwoodCore)
