# The location and object operations of the story interface over a temporary game folder.
bw_test(game_story_locations_objects_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/asaLocationObject_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/visualObject/world_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
