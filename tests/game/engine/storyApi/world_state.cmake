# Story operations on chapters and spaces, timers and story variables.
bw_test(game_story_world_state_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaWorldState_test.cpp
  LIBS BrackwoodCore)
