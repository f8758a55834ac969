# Compiles guard_probe.cpp with the host guard forced in, for one probe.
#   cmake -DCOMPILER=... -DGUARD=... -DSOURCE_DIR=... -DPROBE=NAME -DEXPECT=refused|compiles
#         [-DPOISONED=NAME] [-DREFUSAL=TEXT] -P guard_check.cmake
# A refused probe must fail because of a poisoned name (POISONED: that one),
# or with the error TEXT of a header that refuses program code, not for
# another reason.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -include ${GUARD} -I ${SOURCE_DIR}
          -DPROBE_${PROBE} ${SOURCE_DIR}/tests/platform_console/guard_probe.cpp
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
  OUTPUT_VARIABLE output)
if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the clean probe does not compile:\n${errors}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "probe ${PROBE} compiled: the guard lets it reach the host")
  endif()
  if(REFUSAL)
    if(NOT errors MATCHES "${REFUSAL}")
      message(FATAL_ERROR "probe ${PROBE} failed, but not with \"${REFUSAL}\":\n${errors}")
    endif()
  elseif(NOT errors MATCHES "poison")
    message(FATAL_ERROR "probe ${PROBE} failed, but not on a poisoned name:\n${errors}")
  endif()
  # GCC names the identifier (poisoned "NAME"); clang shows the source line
  # that uses it under its message.
  if(POISONED
     AND NOT errors MATCHES "poisoned \"${POISONED}\""
     AND NOT errors MATCHES "poisoned identifier\n[^\n]*[^A-Za-z0-9_]${POISONED}[^A-Za-z0-9_]")
    message(FATAL_ERROR "probe ${PROBE} failed, but not on the poisoned ${POISONED}:\n${errors}")
  endif()
endif()
