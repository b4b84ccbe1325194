# Installation and preference files, the game object and its data paths.
bw_test(game_application_files_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/aConfig_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aGame_test.cpp
  LIBS BrackwoodCore)
