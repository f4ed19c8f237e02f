# vorkel_add_test(NAME SOURCES file... LIBS target... [ENVIRONMENT VAR=value...])
#
# Adds one Qt Test program NAME built from SOURCES and linked with LIBS and
# Qt6::Test, and registers it with CTest. Tests find the shared helpers of
# tests/support, the fixture files of tests/data and the built program folder;
# GUI tests run on the offscreen platform.
#
# Every test program compiles with one precompiled header of the Qt headers
# the tests use (see vorkel_test_pch below), which is most of what a test file
# costs to compile.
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
  # Qt6::Widgets for all of them: a precompiled header is only taken by a file
  # compiled with the same Qt module definitions (QT_WIDGETS_LIB and so on).
  # Tests without windows start with QTEST_GUILESS_MAIN, so they stay guiless.
  target_link_libraries(${name} PRIVATE ${arg_LIBS} Qt6::Test Qt6::Widgets)
  vorkel_test_pch()
  target_precompile_headers(${name} REUSE_FROM vorkel_test_pch)
  # The program's own files that a test compiles in (a plugin's reader, say)
  # compile exactly as they do in the program, without the tests' header.
  foreach(src ${arg_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    if(NOT src MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  # Test files include their own moc output, so moc's collection file is
  # empty: loading the header for it would cost more than compiling it.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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

# vorkel_test_pch(): the target whose precompiled header every test program
# reuses, made on first use. Its compile flags and definitions must stay those
# of the tests (same folder, same Qt modules, same warnings); otherwise GCC
# would refuse the header, and -Winvalid-pch with -Werror says so at once.
macro(vorkel_test_pch)
  if(NOT TARGET vorkel_test_pch)
    add_library(vorkel_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/testpch.cpp)
    target_link_libraries(vorkel_test_pch PRIVATE Qt6::Test Qt6::Widgets)
    target_precompile_headers(vorkel_test_pch PRIVATE
      <QAbstractItemView> <QAction> <QDir> <QFile> <QLabel> <QLineEdit> <QMenu> <QPlainTextEdit>
      <QProcess> <QPushButton> <QSignalSpy> <QString> <QStringList> <QTemporaryDir> <QTest>
      <functional> <memory> <optional> <stdexcept> <vector>)
  endif()
endmacro()
