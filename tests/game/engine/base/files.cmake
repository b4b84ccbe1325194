# Buffered file input and output, archives, installation and preference files, languages,
# text records, key names and sound acceleration.
bw_test(game_base_files_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/aFilIO_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aart_test.cpp ${CMAKE_CURRENT_LIST_DIR}/aScanToStr_test.cpp ${CMAKE_CURRENT_LIST_DIR}/languages_text_sound_test.cpp
  LIBS BrackwoodCore
  TIMEOUT 120)
