# The inventory strip and bag, the bag operations and the option menu's entry and exit.
bw_test(game_story_inventory_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaGenMen_test.cpp
  LIBS BrackwoodCore)
