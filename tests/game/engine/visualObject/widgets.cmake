# Widget forms and the story's widget operations.
bw_test(game_widget_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widget_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
