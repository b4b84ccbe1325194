# Location, space and chapter changes, collision events, save games.
bw_test(game_application_framework_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/framework_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/collision_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/change_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/savegame_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/world_save_test.cpp
  LIBS BrackwoodCore)
