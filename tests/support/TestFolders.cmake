# The suite's own folders, run by CTest before and after every other test (a fixture):
#   cmake -DMODE=start|check -DOUTPUT=<build>/test-output -DTMP=<build>/test-tmp
#         -DLIST=<build>/test-folders-before.txt -P TestFolders.cmake
# start: makes OUTPUT and TMP (every test runs with TMPDIR there) and notes what they hold;
# check: fails, naming them, when a test left a folder in OUTPUT (beside the render PNGs and the
#        tour's screens, which are kept for looking at) or anything at all in TMP.
# Nothing is deleted, so a second ctest running in the same build meanwhile keeps its files;
# but the folders its tests hold at the moment show up in this run's check: leave the check out
# of a run made beside another (ctest -E TestFolders -FC test_folders).
cmake_minimum_required(VERSION 3.20)
set(KEPT ${OUTPUT}/tour)
if(NOT LIST)
  get_filename_component(build ${OUTPUT} DIRECTORY)
  set(LIST ${build}/test-folders-before.txt)
endif()

function(entries out)
  file(GLOB output LIST_DIRECTORIES true ${OUTPUT}/*)
  set(found)
  foreach(entry ${output})
    if(IS_DIRECTORY ${entry} AND NOT entry IN_LIST KEPT)
      list(APPEND found ${entry})
    endif()
  endforeach()
  file(GLOB tmp LIST_DIRECTORIES true ${TMP}/* ${TMP}/.*)
  list(APPEND found ${tmp})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "start")
  file(MAKE_DIRECTORY ${TMP} ${OUTPUT})
  entries(before)
  string(REPLACE ";" "\n" before "${before}")
  file(WRITE ${LIST} "${before}\n")
  return()
endif()
set(before)
if(EXISTS ${LIST})
  file(STRINGS ${LIST} before)
endif()
entries(now)
set(left)
foreach(entry ${now})
  if(NOT entry IN_LIST before)
    list(APPEND left ${entry})
  endif()
endforeach()
list(LENGTH left count)
if(count GREATER 0)
  list(SUBLIST left 0 20 shown)
  string(REPLACE ";" "\n  " shown "${shown}")
  message(FATAL_ERROR "the tests left ${count} folders and files behind:\n  ${shown}")
endif()
message(STATUS "the tests left nothing behind in ${OUTPUT} and ${TMP}")
