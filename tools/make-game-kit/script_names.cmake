# Writes OUT: the names the scripts under ROOT (game/script) pass literally to the film and
# choice-sequence operations or hold as film names, as manifest entries of their space's folder (a file in a folder
# "01" .. "11" belongs to that space, one in "Sy" to the system space, every other one to the
# global space), and the story spaces' long whole numbers as "code" entries (not manifest
# entries: values the generator tries on the rules).
file(GLOB_RECURSE sources ${ROOT}/*.cpp)
list(SORT sources)
set(entries "")
foreach(src ${sources})
  file(RELATIVE_PATH rel ${ROOT} ${src})
  get_filename_component(dir "${rel}" DIRECTORY)
  if(dir MATCHES "^[0-9][0-9]$")
    set(space ${dir})
  elseif(dir STREQUAL "Sy")
    set(space SY)
  else()
    set(space GL)
  endif()
  file(READ ${src} text)
  # Films: the names passed to MoviePlay, and the names held in tables and passed through
  # helpers, quoted names of a scene code (an upper-case A or E and two digits) that hold an
  # episode ("_E01") or an animation ("AN02").
  set(names "")
  string(REGEX MATCHALL "MoviePlay\\(\"[^\"]+\"" played "${text}")
  foreach(f ${played})
    string(REGEX REPLACE "MoviePlay\\(\"([^\"]+)\"" "\\1" name "${f}")
    list(APPEND names ${name})
  endforeach()
  string(REGEX MATCHALL "\"[AE][0-9][0-9][A-Za-z0-9_]*\"" quoted "${text}")
  foreach(q ${quoted})
    string(REPLACE "\"" "" name "${q}")
    if(name MATCHES "_E[0-9][0-9]|[Aa][Nn][0-9][0-9]")
      list(APPEND names ${name})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(name ${names})
    string(APPEND entries "    {\"movie\", \"${space}\", \"${name}\"},\n")
  endforeach()
  string(REGEX MATCHALL "[^A-Za-z_]Sed(Re)?Sta\\([0-9]+\\)" starts "${text}")
  foreach(s ${starts})
    string(REGEX REPLACE ".*\\(([0-9]+)\\)" "\\1" id "${s}")
    string(APPEND entries "    {\"sequence\", \"${space}\", \"${id}\"},\n")
  endforeach()
  # Sequences started by a named constant of the same file ("constexpr int kFinalTalk = 110005").
  string(REGEX MATCHALL "[^A-Za-z_]Sed(Re)?Sta\\(k[A-Za-z0-9_]+\\)" named "${text}")
  foreach(s ${named})
    string(REGEX REPLACE ".*\\((k[A-Za-z0-9_]+)\\)" "\\1" constant "${s}")
    if(text MATCHES "[^A-Za-z0-9_]${constant} = ([0-9]+)")
      string(APPEND entries "    {\"sequence\", \"${space}\", \"${CMAKE_MATCH_1}\"},\n")
    endif()
  endforeach()
  # The whole numbers of five to nine digits a story space's script writes (its words of
  # letters, digits, underscores and points that are digits alone: no name, hex number or
  # fraction): codes its choice-sequence rules may compare an event's value with beyond the
  # space's own range and its sequences' (the harbour's final talk reacts to 11040199), each one
  # tried as such a value.
  if(dir MATCHES "^[0-9][0-9]$")
    string(REGEX MATCHALL "[0-9A-Za-z_.]+" codes "${text}")
    list(FILTER codes INCLUDE REGEX "^[0-9][0-9][0-9][0-9][0-9][0-9]?[0-9]?[0-9]?[0-9]?$")
    list(REMOVE_DUPLICATES codes)
    foreach(code ${codes})
      string(APPEND entries "    {\"code\", \"${space}\", \"${code}\"},\n")
    endforeach()
  endif()
endforeach()
file(WRITE ${OUT}.new "// Written by script_names.cmake from the scripts' sources.\n${entries}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
