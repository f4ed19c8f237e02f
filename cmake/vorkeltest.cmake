# vorkel_add_test(NAME SOURCES file... LIBS target... [ENVIRONMENT VAR=value...])
#
# Adds one Qt Test program NAME built from SOURCES and linked with LIBS and
# Qt6::Test, and registers it with CTest. Tests find the shared helpers of
# tests/support, the fixture files of tests/data and the built program folder;
# GUI tests run on the offscreen platform.
function(vorkel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vorkel_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "vorkel_add_test(${name}): SOURCES is required")
  endif()
  add_executable(${name} ${arg_SOURCES})
  foreach(src ${arg_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VORKEL_TEST_SOURCES ${src})
  endforeach()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    VORKEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VORKEL_PROGRAM_DIR="${VORKEL_PROGRAM_DIR}")
  target_link_libraries(${name} PRIVATE ${arg_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set(env QT_QPA_PLATFORM=offscreen ${VORKEL_TEST_ENVIRONMENT} ${arg_ENVIRONMENT})
  # Labels pick parts of the suite: "gui" for the window tests, "unit" for
  # the rest (ctest -L gui); tests/CMakeLists.txt names the other labels.
  if(name MATCHES "^tst_gui_")
    set(label gui)
  else()
    set(label unit)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 LABELS ${label})
endfunction()

# vorkel_check_test_list(): registers a check that fails when a tests/tst_*.cpp
# file is in no test's SOURCES, since such a file would silently never run.
function(vorkel_check_test_list)
  get_property(listed GLOBAL PROPERTY VORKEL_TEST_SOURCES)
  string(REPLACE ";" "|" listed "${listed}")
  add_test(NAME every_test_file_built
           COMMAND ${CMAKE_COMMAND} -DTESTS_DIR=${PROJECT_SOURCE_DIR}/tests
                   "-DLISTED=${listed}" -P ${PROJECT_SOURCE_DIR}/cmake/checktestlist.cmake)
  set_tests_properties(every_test_file_built PROPERTIES LABELS unit)
endfunction()
