# Choice sequences: the display and sequence files, the player, the display and its input.
bw_test(game_visual_seduction_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/seduction_files_test.cpp
  LIBS BrackwoodCore)
