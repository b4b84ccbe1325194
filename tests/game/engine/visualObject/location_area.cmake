# A location smaller than the screen drawn by the whole frame on the software 3D device, the
# presented pixels read back.
bw_test(game_location_area_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/location_area_test.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_stage.cpp
  LIBS BrackwoodCore)
