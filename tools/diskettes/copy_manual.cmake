# Copies the suite's manual files from MANUAL into DOCUMENT, the first
# diskette's \document (cmake -P; nothing to do when there is no manual).
if(IS_DIRECTORY ${MANUAL})
  file(GLOB files ${MANUAL}/*)
  foreach(file ${files})
    if(NOT IS_DIRECTORY ${file})
      file(COPY ${file} DESTINATION ${DOCUMENT})
    endif()
  endforeach()
endif()
