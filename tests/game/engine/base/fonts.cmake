# Fonts: glyph sets and their drawing, GDI and image-coded fonts, the font handler.
bw_test(game_base_fonts_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/glyphs_test.cpp ${CMAKE_CURRENT_LIST_DIR}/fonts_test.cpp
  LIBS BrackwoodCore
  TIMEOUT 120)
