cmake_minimum_required(VERSION 3.22)
# Run by CTest: the plugin writer's guide, followed. Installs BUILD_DIR into a
# scratch prefix, builds the example plugin against it the two documented ways
# (its Makefile with pkg-config, its CMakeLists.txt with find_package), and
# exports TEST_FILE through each build and the one built with the project,
# with the installed vorkel-tool; every file must equal GOLDEN, and so must
# GOLDEN imported by each and exported again. With the
# one-right option and a test that breaks it, the plugin shows its alert text
# and writes nothing.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(COPY ${SOURCE_DIR}/examples/plaintext DESTINATION ${WORK})
set(example ${WORK}/plaintext)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

run("make with pkg-config"
    ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/share/pkgconfig
    "CFLAGS=-O2 -Wall -Wextra -Werror" make -C ${example})
run("configuring with find_package(VorkelPlugin)"
    ${CMAKE_COMMAND} -S ${example} -B ${example}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_FLAGS=-Werror)
run("building with CMake" ${CMAKE_COMMAND} --build ${example}/build)

set(tool ${prefix}/bin/vorkel-tool)
set(n 0)
foreach(plugin ${IN_TREE_PLUGIN} ${example}/plaintext.xpl ${example}/build/plaintext.xpl)
  math(EXPR n "${n} + 1")
  set(out ${WORK}/export-${n}.txt)
  run("vorkel-tool export --plugin ${plugin}"
      ${tool} export --plugin ${plugin} ${TEST_FILE} -o ${out})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${GOLDEN}
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ ${out} text)
    message(FATAL_ERROR "${plugin} wrote a file unlike ${GOLDEN}:\n${text}")
  endif()
endforeach()

# Each build reads its own format back: the golden list imported and exported
# again is the golden list.
set(n 0)
foreach(plugin ${IN_TREE_PLUGIN} ${example}/plaintext.xpl ${example}/build/plaintext.xpl)
  math(EXPR n "${n} + 1")
  set(imported ${WORK}/import-${n}.xtest)
  set(again ${WORK}/again-${n}.txt)
  run("vorkel-tool import --plugin ${plugin}"
      ${tool} import --plugin ${plugin} ${GOLDEN} -o ${imported})
  run("vorkel-tool export of the imported test"
      ${tool} export --plugin ${plugin} ${imported} -o ${again})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${again} ${GOLDEN}
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ ${again} text)
    message(FATAL_ERROR "${plugin} did not read back ${GOLDEN}; exported again:\n${text}")
  endif()
endforeach()

# The test has questions with two right answers and with none.
execute_process(COMMAND ${tool} export --plugin ${IN_TREE_PLUGIN} --one-right ${TEST_FILE}
                        -o ${WORK}/alert.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 1 OR NOT out MATCHES "Only one right answer" OR EXISTS ${WORK}/alert.txt)
  message(FATAL_ERROR "With --one-right the plugin should alert and write nothing "
                      "(status ${status}):\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "The example plugin builds both ways, exports and imports")
