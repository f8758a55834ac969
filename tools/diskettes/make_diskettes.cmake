# Writes the three product diskettes into OUT (cmake -P; the values come from
# the target timbrale_diskettes).
#
# disk1 (TIMBRALE #1): INSTALL.EXE; \program: the manual reader (copied by
# late_files.cmake) and the sample text; \annexe: the standard profile
# (layout 2.00, made by the suite's converter), profiles for English texts
# and for the manual reader, and their dictionaries (sources and compiled by
# the suite's dictionary converter);
# \document: the suite's manual (copied by late_files.cmake); \util: the
# suite's utilities.
# disk2 (TIMBRALE #2) and disk3 (TIMBRALE #3): the speech cards' directories
# that the driver installation reads; they carry this suite's notes and the
# four pieces of the PSOLA dictionary, the cards' own files being their
# maker's.

function(run_tool dir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TIMBRALE_DRIVES
                          --unset=TIMBRALE_CONSOLE_LOG TIMBRALE_RUNTIME_DIR=${OUT}/.runtime ${ARGN}
                  WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null OUTPUT_QUIET
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} in ${dir}: ${result}")
  endif()
endfunction()

function(copy_program from to)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot copy ${from}")
  endif()
endfunction()

# A UTF-8 source as a DOS text.
function(dos_text from to)
  run_tool(${OUT} ${FILES} text ${from} ${to})
endfunction()

file(REMOVE_RECURSE ${OUT}/disk1 ${OUT}/disk2 ${OUT}/disk3 ${OUT}/.work ${OUT}/.runtime)
file(MAKE_DIRECTORY ${OUT}/.runtime ${OUT}/.work)
foreach(n 1 2 3)
  file(WRITE ${OUT}/disk${n}/.label "TIMBRALE #${n}\n")
endforeach()
set(disk1 ${OUT}/disk1)
file(MAKE_DIRECTORY ${disk1}/program ${disk1}/annexe ${disk1}/document ${disk1}/util)

copy_program(${INSTALLER} ${disk1}/INSTALL.EXE)
file(COPY ${SAMPLES}/LISEZMOI.TXT DESTINATION ${disk1}/program)

# The profiles: the standard profile of layout 1.50 brought to 2.00.
set(work ${OUT}/.work)
run_tool(${work} ${FILES} profile150 ${work}/STANDARD.PFL)
run_tool(${work} ${CONVERTER} STANDARD)
foreach(profile STANDARD ANGLAIS- TMBDOC--)
  file(COPY_FILE ${work}/STANDARD.PFL ${disk1}/annexe/${profile}.PFL)
endforeach()
# The dictionaries: sources, and their compiled form (NAME padded with "-").
file(GLOB dictionaries ${SOURCES}/annexe/*.DIC)
foreach(source ${dictionaries})
  get_filename_component(name ${source} NAME_WE)
  dos_text(${source} ${disk1}/annexe/${name}.DIC)
  run_tool(${disk1}/annexe ${DICTIONARY} ${name})
endforeach()

if(UTILITIES)
  string(REPLACE "|" ";" utilities "${UTILITIES}")
  foreach(program ${utilities})
    get_filename_component(name ${program} NAME)
    string(TOUPPER ${name} name)
    copy_program(${program} ${disk1}/util/${name}.EXE)
  endforeach()
endif()

# The speech cards' directories.
foreach(card TESK_AR TESK_ARL TESK_PLU)
  file(MAKE_DIRECTORY ${OUT}/disk2/${card})
  dos_text(${SOURCES}/cards/CARTE.TXT ${OUT}/disk2/${card}/CARTE.TXT)
endforeach()
file(MAKE_DIRECTORY ${OUT}/disk2/TESK_PSO ${OUT}/disk3/TESK_PSO)
dos_text(${SOURCES}/cards/CARTE.TXT ${OUT}/disk2/TESK_PSO/CARTE.TXT)
dos_text(${SOURCES}/cards/DICMFR10.COD ${OUT}/disk2/TESK_PSO/DICMFR10.COD)
# The dictionary DICMFR10.DPH is rebuilt by the installation from four pieces,
# two on each diskette.
dos_text(${SOURCES}/cards/DICMFR10.DPH ${OUT}/disk2/TESK_PSO/DICMFR10.DPH)
dos_text(${SOURCES}/cards/DICMFR10.002 ${OUT}/disk2/TESK_PSO/DICMFR10.002)
dos_text(${SOURCES}/cards/DICMFR10.003 ${OUT}/disk3/TESK_PSO/DICMFR10.003)
dos_text(${SOURCES}/cards/DICMFR10.004 ${OUT}/disk3/TESK_PSO/DICMFR10.004)

file(REMOVE_RECURSE ${OUT}/.work ${OUT}/.runtime)
