# The layer check run on a small tree (fixture/) that holds one include of each kind the check
# must refuse, and includes it must let pass: it has to fail and name exactly the refused ones.
#
#   cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<fixture folder> -P check_layers_selftest.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${FIXTURE}" -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")

set(refused
    "engine/core/Thing.h (engine) includes app/App.h (app)"
    "feed/Service.h (services) includes scenes/Scene.h (scenes)"
    "news/XmlReader.h (records) includes main_screen/View.h (views)"
    "main_screen/View.h (views) includes app/App.h (app)"
    "main_screen/StoryRegister.h (rules) includes main_screen/View.h (views)"
    "mystery/Thing.h belongs to no layer")
# Every other include of the tree goes down or stays within its layer, or names a header from
# outside the tree, and must not be reported.
string(REGEX MATCHALL "[^ \n]+ \\([a-z]+\\) includes [^ \n]+ \\([a-z]+\\)|[^ \n]+ belongs to no layer"
       reported "${report}")

set(faults "")
if(result EQUAL 0)
  string(APPEND faults "  the check passed a tree with upward includes\n")
endif()
foreach(line IN LISTS refused)
  if(NOT line IN_LIST reported)
    string(APPEND faults "  not reported: ${line}\n")
  endif()
endforeach()
foreach(line IN LISTS reported)
  if(NOT line IN_LIST refused)
    string(APPEND faults "  reported although allowed: ${line}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "layers self-test:\n${faults}the check said:\n${report}")
endif()
message(STATUS "layers self-test: the check refused exactly the upward includes")
