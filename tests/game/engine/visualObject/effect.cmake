# The effect visual, its parameters and the magic effect, on a recording render driver.
bw_test(game_visual_effect_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effect_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/world_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
