# Story operations of agents and waypoints.
bw_test(game_story_agent_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaAgent_test.cpp
  LIBS BrackwoodCore)
