# Cursors and the cursor handler, and the story interface's cursor operations.
bw_test(game_base_cursor_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cursors_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
