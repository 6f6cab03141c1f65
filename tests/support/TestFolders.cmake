# The suite's own folders, run by CTest before and after every other test (a fixture):
#   cmake -DMODE=start|check -DOUTPUT=<build>/test-output -DTMP=<build>/test-tmp -P TestFolders.cmake
# start: makes TMP (every test runs with TMPDIR there) empty, and clears folders that earlier
#        runs left in OUTPUT;
# check: fails, naming them, when a test left a folder in OUTPUT (beside the render PNGs and the
#        tour's screens, which are kept for looking at) or anything at all in TMP.
cmake_minimum_required(VERSION 3.20)
set(KEPT tour)
if(MODE STREQUAL "start")
  file(REMOVE_RECURSE ${TMP})
  file(MAKE_DIRECTORY ${TMP} ${OUTPUT})
  file(GLOB stale LIST_DIRECTORIES true ${OUTPUT}/data-*)
  if(stale)
    file(REMOVE_RECURSE ${stale})
  endif()
  return()
endif()
set(left)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${OUTPUT} ${OUTPUT}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${OUTPUT}/${entry} AND NOT entry IN_LIST KEPT)
    list(APPEND left ${OUTPUT}/${entry})
  endif()
endforeach()
file(GLOB entries LIST_DIRECTORIES true ${TMP}/* ${TMP}/.*)
list(APPEND left ${entries})
list(LENGTH left count)
if(count GREATER 0)
  list(SUBLIST left 0 20 shown)
  string(REPLACE ";" "\n  " shown "${shown}")
  message(FATAL_ERROR "the tests left ${count} folders and files behind:\n  ${shown}")
endif()
message(STATUS "the tests left nothing behind in ${OUTPUT} and ${TMP}")
