# Nothing outside platform/host/ includes a file of it: the programs, the
# speech driver stand-in, the benchmarks and the public headers of the
# platform reach it through platform/*.h. Only the platform's own tests
# (tests/platform_*) and the fuzz targets of its readers (fuzz/) look inside.
#   cmake -DSOURCE_DIR=... -P host_includes.cmake
cmake_policy(VERSION 3.25)
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources "")
foreach(top ${tops})
  if(top MATCHES "^\\." OR EXISTS ${SOURCE_DIR}/${top}/CMakeCache.txt)
    continue() # hidden folders and build trees
  endif()
  if(IS_DIRECTORY ${SOURCE_DIR}/${top})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.cpp ${SOURCE_DIR}/${top}/*.h)
    list(APPEND sources ${found})
  endif()
endforeach()
set(offending "")
set(checked 0)
foreach(source ${sources})
  if(source MATCHES "^platform/host/" OR source MATCHES "^tests/platform_" OR
     source MATCHES "^fuzz/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](platform/)?host/")
  if(includes)
    list(APPEND offending "${source}: ${includes}")
  endif()
endforeach()
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "files of platform/host/ included from outside it:\n  ${text}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no source found under ${SOURCE_DIR}")
endif()
message(STATUS "${checked} sources outside platform/host/, none including it")
