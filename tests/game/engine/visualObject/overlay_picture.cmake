# Pictures without the full-redraw flag over a location's 3D layer, drawn by the whole frame on
# the software 3D device, the presented pixels read back.
bw_test(game_overlay_picture_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/overlay_picture_test.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_stage.cpp
  LIBS BrackwoodCore)
