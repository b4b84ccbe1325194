# Text visuals (GDI text on the back surface, lines rendered with image-coded fonts) and the
# frame-animation visual.
bw_test(game_visual_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/animation_visual_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
