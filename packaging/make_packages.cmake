# Run by the packages target: stages the portable folder, zips it and
# builds the setup program from it.
foreach(var SOURCE_DIR PACKAGING_DIR OUT_DIR VERSION LIBRARY CONTROLLER CHECK_TOOL FORTH_TOOL)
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

foreach(binary ${CONTROLLER} ${LIBRARY} ${CHECK_TOOL} ${FORTH_TOOL})
  get_filename_component(file ${binary} NAME)
  if(STRIP)
    execute_process(COMMAND ${STRIP} --strip-unneeded -o ${folder}/${file} ${binary} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not strip ${binary}")
    endif()
  else()
    file(COPY ${binary} DESTINATION ${folder})
  endif()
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
