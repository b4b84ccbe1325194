# The application object, events and dispatch, zones and chapters.
bw_test(game_application_spine_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dispatch_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/application_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/zone_test.cpp
  LIBS BrackwoodCore)
