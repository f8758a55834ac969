# Puts onto the first diskette DISK1 what other folders of the build make:
# the manual reader READER as \program\TMBDOC.EXE and the suite's manual
# files of MANUAL in \document (cmake -P, at every build; what the build does
# not make is left out, and what has not changed is not copied again).
if(EXISTS ${READER})
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${READER}
                          ${DISK1}/program/TMBDOC.EXE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot copy ${READER}")
  endif()
endif()
if(IS_DIRECTORY ${MANUAL})
  file(GLOB files ${MANUAL}/*)
  foreach(file ${files})
    if(NOT IS_DIRECTORY ${file})
      file(COPY ${file} DESTINATION ${DISK1}/document)
    endif()
  endforeach()
endif()
