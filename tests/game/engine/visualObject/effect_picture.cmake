# Each effect drawn over a fixed background by the whole frame on the software 3D device, the
# presented pixels read back.
bw_test(game_effect_picture_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effect_picture_test.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_stage.cpp
  LIBS BrackwoodCore)
