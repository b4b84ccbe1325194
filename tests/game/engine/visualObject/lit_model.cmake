# A 3D visual lit by a light effect of its location, drawn by the whole frame on the software
# 3D device, the presented pixels read back.
bw_test(game_lit_model_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lit_model_test.cpp ${CMAKE_CURRENT_LIST_DIR}/effect_stage.cpp
  LIBS BrackwoodCore)
