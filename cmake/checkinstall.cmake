cmake_minimum_required(VERSION 3.22)
# Run by CTest: installs BUILD_DIR into a scratch PREFIX and checks that the
# installed program folder holds what the build's program folder holds (every
# executable, plugin and language file), that the header is there, and that
# the command link on PATH runs the installed program.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

# Settings files the program may have written beside itself are not part of it.
file(GLOB_RECURSE built RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/*)
list(FILTER built EXCLUDE REGEX "\\.ini$")
set(program ${PREFIX}/${INSTALL_PROGRAM_DIR})
foreach(f ${built})
  if(NOT EXISTS ${program}/${f})
    list(APPEND missing ${INSTALL_PROGRAM_DIR}/${f})
  endif()
endforeach()
foreach(f ${INSTALL_INCLUDE_DIR}/vorkel/plugin.h ${INSTALL_BIN_DIR}/vorkel
          ${INSTALL_BIN_DIR}/vorkel-tool)
  if(NOT EXISTS ${PREFIX}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Not installed:\n  ${text}")
endif()

execute_process(COMMAND ${PREFIX}/${INSTALL_BIN_DIR}/vorkel-tool --help
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "Usage: vorkel-tool")
  message(FATAL_ERROR "The installed vorkel-tool did not run: ${status}\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "The installed program folder is complete")
