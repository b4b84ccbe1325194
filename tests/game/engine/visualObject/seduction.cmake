# Choice sequences: the display and sequence files, the player, the display and its input.
bw_test(game_visual_seduction_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/seduction_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/seduction_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
