# Backgrounds with and without depth under 3D effects, the whole frame drawn on the software 3D
# device and the presented pixels read back.
bw_test(game_background_depth_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/background_depth_test.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_stage.cpp
  LIBS BrackwoodCore)
