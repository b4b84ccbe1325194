# The 3D visual base (placement kept while unloaded, detail switching, its 3D passes on a
# recording render driver, its saved record) and the character visual over it.
bw_test(game_visual_3d_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/visual3d_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/character_visual_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/character_collision_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/world_fixture.cpp
          ${PROJECT_SOURCE_DIR}/tests/game/engine/application/spine_fixture.cpp
  LIBS BrackwoodCore)
