# Game over by death code and the end credits, on a story backend that records the calls.
bw_test(game_story_game_over_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaGameOver_test.cpp
  LIBS BrackwoodCore)
