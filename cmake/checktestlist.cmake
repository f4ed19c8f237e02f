cmake_minimum_required(VERSION 3.22)
# Run by CTest (see vorkel_check_test_list): fails when a tst_*.cpp file in
# TESTS_DIR or its xcb/ is not among LISTED, the "|"-separated sources of
# every test.
string(REPLACE "|" ";" listed "${LISTED}")
file(GLOB present ${TESTS_DIR}/tst_*.cpp ${TESTS_DIR}/xcb/tst_*.cpp)
set(missing)
foreach(f ${present})
  if(NOT f IN_LIST listed)
    file(RELATIVE_PATH name ${TESTS_DIR} ${f})
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Test files that no test builds (add them to tests/CMakeLists.txt or tests/xcb/CMakeLists.txt):\n  ${text}")
endif()
message(STATUS "Every tests/tst_*.cpp and tests/xcb/tst_*.cpp is built by a test")
