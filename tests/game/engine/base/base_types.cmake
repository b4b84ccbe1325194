# Owned and shared strings, growable pointer arrays and the error reporter.
bw_test(game_base_types_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/aString_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aSharedArray_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/aDynArray_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aErr_test.cpp
  LIBS BrackwoodCore)
