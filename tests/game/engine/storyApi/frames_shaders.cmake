# Story operations on engine frames (links and straight moves) and the shader list.
bw_test(game_story_frames_shaders_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/asaFrames_test.cpp
  LIBS BrackwoodCore)
