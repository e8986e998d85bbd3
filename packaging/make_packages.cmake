# Run by the packages target: stages the portable folder (with the 64-bit
# library and hook host of a 64-bit tree), zips it and builds the setup
# program from it.
foreach(var SOURCE_DIR PACKAGING_DIR OUT_DIR VERSION LIBRARY CONTROLLER CHECK_TOOL FORTH_TOOL LIBRARY64 HOST64)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_packages: ${var} is not set")
  endif()
endforeach()
if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis was not found: install Debian's nsis (scripts/setup does)")
endif()

set(name Aurivo-${VERSION})
set(stage ${OUT_DIR}/stage)
set(folder ${stage}/${name})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${folder})

# The 64-bit library and hook host come from another tree. A package without
# them would leave the 64-bit programs of a 64-bit Windows undecorated, and
# one with another version's would pair libraries never built together.
function(check_64bit_piece binary)
  set(build "build a 64-bit tree of version ${VERSION} (scripts/package does, or the win64 preset)\
 and set AURIVO_WIN64_BIN to its bin folder")
  if(NOT EXISTS ${binary})
    message(FATAL_ERROR "${binary} is missing: ${build}")
  endif()
  # The PE header's machine field, at the offset the DOS header gives.
  file(READ ${binary} dos OFFSET 60 LIMIT 4 HEX)
  string(SUBSTRING ${dos} 6 2 b3)
  string(SUBSTRING ${dos} 4 2 b2)
  string(SUBSTRING ${dos} 2 2 b1)
  string(SUBSTRING ${dos} 0 2 b0)
  math(EXPR header "0x${b3}${b2}${b1}${b0} + 4")
  file(READ ${binary} machine OFFSET ${header} LIMIT 2 HEX)
  if(NOT machine STREQUAL "6486")
    message(FATAL_ERROR "${binary} is not a 64-bit Windows file: ${build}")
  endif()
  # The version resource's FileVersion text, in UTF-16: its digits and dots.
  file(READ ${binary} content HEX)
  string(REGEX MATCH "460069006c006500560065007200730069006f006e000000(0000)*((3[0-9]00|2e00)+)0000" found "${content}")
  if(NOT found)
    message(FATAL_ERROR "${binary} has no version: ${build}")
  endif()
  string(REGEX REPLACE "3([0-9])00" "\\1" version "${CMAKE_MATCH_2}")
  string(REPLACE "2e00" "." version "${version}")
  if(NOT version STREQUAL VERSION)
    message(FATAL_ERROR "${binary} is of version ${version}, not ${VERSION}: ${build}")
  endif()
endfunction()
check_64bit_piece(${LIBRARY64})
check_64bit_piece(${HOST64})

function(stage binary strip)
  get_filename_component(file ${binary} NAME)
  if(strip)
    execute_process(COMMAND ${strip} --strip-unneeded -o ${folder}/${file} ${binary} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not strip ${binary}")
    endif()
  else()
    file(COPY ${binary} DESTINATION ${folder})
  endif()
endfunction()
foreach(binary ${CONTROLLER} ${LIBRARY} ${CHECK_TOOL} ${FORTH_TOOL})
  stage(${binary} "${STRIP}")
endforeach()
foreach(binary ${LIBRARY64} ${HOST64})
  stage(${binary} "${STRIP64}")
endforeach()
file(COPY ${PACKAGING_DIR}/exclude.cfg DESTINATION ${folder})

# Whatever the tree has of themes and of the theme author's reference.
foreach(dir themes docs)
  if(IS_DIRECTORY ${SOURCE_DIR}/${dir})
    file(COPY ${SOURCE_DIR}/${dir} DESTINATION ${folder}
         PATTERN __pycache__ EXCLUDE PATTERN *.pyc EXCLUDE)
  endif()
endforeach()

# The portable package: the folder as it is, runnable wherever it is
# unpacked.
file(REMOVE ${OUT_DIR}/${name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT_DIR}/${name}.zip --format=zip ${name}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make ${name}.zip")
endif()

# The setup program, from the same files.
file(COPY ${SOURCE_DIR}/controller/resources/aurivoctl.ico DESTINATION ${stage})
file(REMOVE ${OUT_DIR}/Aurivo-Setup-${VERSION}.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -WX -NOCD
                        -DVERSION=${VERSION} -DSTAGE=${folder} -DICON=${stage}/aurivoctl.ico
                        -DOUTFILE=${OUT_DIR}/Aurivo-Setup-${VERSION}.exe
                        ${PACKAGING_DIR}/aurivo.nsi
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "Packages: ${OUT_DIR}/Aurivo-Setup-${VERSION}.exe ${OUT_DIR}/${name}.zip")
