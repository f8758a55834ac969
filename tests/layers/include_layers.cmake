# The dependencies of the suite point down: every #include "folder/..." of a
# source is checked against the table of what its folder may include.
#   cmake -DSOURCE_DIR=... -P include_layers.cmake
#   cmake -DPROBE_DIR=... -P include_layers.cmake   (plants one fault of each
#       kind in a tree of its own and checks that each is found)
cmake_policy(VERSION 3.25)

# A folder and the folders its sources may include (its own first).
set(layer_rules
    "platform: platform"
    "common: common platform"
    "profile: profile common platform"
    "report: report profile common platform"
    "convert: convert profile common platform"
    "textread: textread common platform"
    "manual: manual common platform"
    "dict: dict common platform"
    "install: install common platform"
    "speechdrv: speechdrv common platform"
    "tools: tools profile common platform")
# Sets offending (in the caller) to the includes of the sources under root
# that break the rules, and checked to the count of sources read.
function(check_layers root)
  set(found "")
  set(count 0)
  foreach(rule ${layer_rules})
    string(REGEX MATCH "^([^:]+): (.*)$" _ "${rule}")
    set(folder ${CMAKE_MATCH_1})
    set(allowed_text "${CMAKE_MATCH_2}")
    string(REPLACE " " ";" allowed "${allowed_text}")
    file(GLOB_RECURSE sources RELATIVE ${root} ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
    foreach(source ${sources})
      math(EXPR count "${count} + 1")
      file(STRINGS ${root}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(line ${includes})
        string(REGEX MATCH "\"(([^\"/]+)/[^\"]*)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(top ${CMAKE_MATCH_2})
        if(top IN_LIST allowed OR NOT IS_DIRECTORY ${root}/${top})
          continue() # a folder of its own, or no folder of the suite
        endif()
        list(APPEND found "${source} includes ${header} (${folder}/ may include only ${allowed_text})")
      endforeach()
    endforeach()
  endforeach()
  set(offending "${found}" PARENT_SCOPE)
  set(checked ${count} PARENT_SCOPE)
endfunction()

if(PROBE_DIR)
  # One fault of each kind, and one include allowed.
  file(REMOVE_RECURSE ${PROBE_DIR})
  set(planted
      "platform/host/a.cpp: common/speech.h"
      "common/b.h: install/menu.h"
      "profile/c.cpp: report/report.h"
      "textread/d.cpp: manual/viewer.h"
      "install/e.cpp: profile/profile.h"
      "speechdrv/f.cpp: dict/sort.h")
  set(allowed_ones "report/g.cpp: profile/profile.h")
  foreach(entry ${planted} ${allowed_ones})
    string(REGEX MATCH "^([^:]+): (.*)$" _ "${entry}")
    file(WRITE ${PROBE_DIR}/${CMAKE_MATCH_1} "#include \"${CMAKE_MATCH_2}\"\n")
  endforeach()
  foreach(folder platform common profile report convert textread manual dict install speechdrv
                 tools)
    file(MAKE_DIRECTORY ${PROBE_DIR}/${folder})
  endforeach()
  check_layers(${PROBE_DIR})
  list(LENGTH planted expected)
  list(LENGTH offending got)
  foreach(entry ${planted})
    string(REGEX MATCH "^([^:]+): (.*)$" _ "${entry}")
    string(FIND "${offending}" "${CMAKE_MATCH_1} includes ${CMAKE_MATCH_2}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "a planted fault was not found: ${entry}")
    endif()
  endforeach()
  if(NOT got EQUAL expected)
    list(JOIN offending "\n  " text)
    message(FATAL_ERROR "${got} faults found for ${expected} planted:\n  ${text}")
  endif()
  message(STATUS "every planted fault found, the allowed includes passed")
  return()
endif()

check_layers(${SOURCE_DIR})
if(offending)
  list(JOIN offending "\n  " text)
  message(FATAL_ERROR "includes that point up or across:\n  ${text}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no source found under ${SOURCE_DIR}")
endif()
message(STATUS "${checked} sources, every include pointing down")
