# The layer check: no file of the app's source tree includes a file of a higher layer.
#
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
#
# Fails, naming every include that reaches up and every file that belongs to no layer. Files of
# one layer may include each other. This table is the one statement of the layer order; README's
# map of the code describes it.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layers: give -DSOURCE_DIR=<the src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Low to high. A file belongs to the layer of the longest entry that begins its path (relative to
# src/): a folder ("feed/") or the start of a file name ("news/Xml" for the XML reader's files).
set(layers engine records services rules views scenes app)
set(layer_engine engine/)
# What several folders share, and the readers of outside input that only the engine serves.
set(layer_records records/ news/Xml news/Rss)
set(layer_services feed/ storage/)
# Pure rules that live beside the views of their subsystem; they never include a view.
set(layer_rules
    main_screen/StoryRegister
    main_screen/SyncResults
    main_screen/RegionText
    stories/Favourites
    stories/DetailText
    share/ShareMessages
    calendar/MonthGrids
    calendar/CourseMarks
    news/ArticleText
    news/ArticleCleanup
    pages/RegionChoice)
set(layer_views views/ main_screen/ stories/ calendar/ news/ pages/ share/ ui/)
set(layer_scenes scenes/)
set(layer_app app/ main.cpp)

# Sets `out_rank` to the index of the layer of `path`, -1 when no layer claims it, and
# `out_name` to that layer's name.
function(layer_of path out_rank out_name)
  set(best_rank -1)
  set(best_name "")
  set(best_length 0)
  set(rank 0)
  foreach(layer IN LISTS layers)
    foreach(prefix IN LISTS layer_${layer})
      string(LENGTH "${prefix}" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL prefix AND length GREATER best_length)
        set(best_rank ${rank})
        set(best_name ${layer})
        set(best_length ${length})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_rank} ${best_rank} PARENT_SCOPE)
  set(${out_name} "${best_name}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp"
     "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "layers: no source files in ${SOURCE_DIR}")
endif()
set(faults "")
set(include_count 0)
foreach(file IN LISTS files)
  layer_of("${file}" file_rank file_layer)
  if(file_rank LESS 0)
    string(APPEND faults "  ${file} belongs to no layer\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    math(EXPR include_count "${include_count} + 1")
    # A header that no layer claims comes from outside the app's tree.
    layer_of("${included}" included_rank included_layer)
    if(included_rank GREATER file_rank)
      string(APPEND faults
             "  ${file} (${file_layer}) includes ${included} (${included_layer})\n")
    endif()
  endforeach()
endforeach()

list(LENGTH files file_count)
if(faults)
  string(REPLACE ";" " < " order "${layers}")
  # NOTICE prints the lines as they are; FATAL_ERROR would wrap them.
  message(NOTICE "layers: an include reaches up (order: ${order}):\n${faults}")
  message(FATAL_ERROR "layers: the includes above break the layer order")
endif()
message(STATUS "layers: ${file_count} files, ${include_count} includes, none reaches up")
