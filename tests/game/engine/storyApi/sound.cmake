# Story sounds and the loading progress.
bw_test(game_story_sound_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound_story_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
