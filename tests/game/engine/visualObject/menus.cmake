# The menu sequences' special contents over the choice-sequence visual and the bag.
bw_test(game_menu_sequence_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_sequences_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
