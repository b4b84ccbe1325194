# Base services of the story interface: multi-language texts, object names, the disc check.
bw_test(game_story_base_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/base_services_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
