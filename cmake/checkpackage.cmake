cmake_minimum_required(VERSION 3.22)
# Run by CTest: what can be checked of the Debian package without installing
# it. The desktop entry and the AppStream metainfo pass their validators, the
# metainfo names this version, the manual pages format without warnings, and
# the package CPack builds from BUILD_DIR holds the program folder, the
# command links, the header and the desktop files, depends on the libraries
# its programs and plugins link, and nothing else.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(packaging ${SOURCE_DIR}/packaging)
run("desktop-file-validate" desktop-file-validate ${packaging}/org.vorkel.vorkel.desktop)
if(out)
  message(FATAL_ERROR "desktop-file-validate has remarks:\n${out}")
endif()
# The test file type: shared-mime-info builds its database from it without a
# complaint, and the database gives a test file that type by name and by content.
set(mime ${WORK}-mime)
file(REMOVE_RECURSE ${mime})
file(MAKE_DIRECTORY ${mime}/packages)
file(COPY ${packaging}/org.vorkel.vorkel.mime.xml DESTINATION ${mime}/packages)
run("update-mime-database" update-mime-database -V ${mime})
if(out MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "update-mime-database has remarks:\n${out}")
endif()
file(READ ${mime}/globs2 globs)
file(READ ${mime}/XMLnamespaces namespaces)
if(NOT globs MATCHES "application/x-vorkel-test:\\*\\.xtest" OR
   NOT namespaces MATCHES "testing application/x-vorkel-test")
  message(FATAL_ERROR "The type is not in the database:\n${globs}\n${namespaces}")
endif()
file(REMOVE_RECURSE ${mime})
file(READ ${packaging}/org.vorkel.vorkel.desktop desktop)
if(NOT desktop MATCHES "MimeType=application/x-vorkel-test;" OR NOT desktop MATCHES "Exec=vorkel %f")
  message(FATAL_ERROR "The desktop entry does not open test files")
endif()
run("appstreamcli validate" appstreamcli validate --no-net
    ${packaging}/org.vorkel.vorkel.metainfo.xml)
file(READ ${packaging}/org.vorkel.vorkel.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "The metainfo's newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()
foreach(page vorkel.1 vorkel-tool.1)
  run("groff ${page}" groff -man -ww -z ${BUILD_DIR}/packaging/${page})
  if(out)
    message(FATAL_ERROR "${page} has warnings:\n${out}")
  endif()
  run("gzip -t ${page}.gz" gzip -t ${BUILD_DIR}/packaging/${page}.gz)
endforeach()

file(REMOVE_RECURSE ${WORK})
run("cpack" cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK})
set(deb ${WORK}/vorkel_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "cpack made no ${deb}; it made: ${made}")
endif()

run("dpkg-deb -c" dpkg-deb -c ${deb})
string(REGEX MATCHALL "\\./[^\n]*" lines "${out}")
set(contents "")
foreach(line ${lines})
  string(REGEX REPLACE "^\\./" "/" entry "${line}")
  string(REGEX REPLACE "/$" "" entry "${entry}")
  list(APPEND contents "${entry}")
endforeach()

set(program /usr/lib/vorkel)
file(GLOB langs RELATIVE ${SOURCE_DIR}/lang ${SOURCE_DIR}/lang/*.lng)
list(TRANSFORM langs PREPEND ${program}/lang/)
# The shipped plugins, as the build lists them (PLUGINS, "|"-separated).
string(REPLACE "|" ";" plugins "${PLUGINS}")
if(NOT plugins)
  message(FATAL_ERROR "No shipped plugins given (PLUGINS)")
endif()
list(TRANSFORM plugins PREPEND ${program}/plugins/)
list(TRANSFORM plugins APPEND .xpl)
set(expected
    "/usr/bin/vorkel -> ../lib/vorkel/vorkel"
    "/usr/bin/vorkel-tool -> ../lib/vorkel/vorkel-tool"
    ${program}/vorkel ${program}/vorkel-tool ${program}/vorkel-plugin-host
    ${program}/vorkel-plugin-name ${langs}
    ${plugins}
    /usr/include/vorkel/plugin.h
    /usr/share/applications/org.vorkel.vorkel.desktop
    /usr/share/mime/packages/org.vorkel.vorkel.xml
    /usr/share/icons/hicolor/scalable/apps/vorkel.svg
    /usr/share/metainfo/org.vorkel.vorkel.metainfo.xml
    /usr/share/man/man1/vorkel.1.gz /usr/share/man/man1/vorkel-tool.1.gz
    /usr/share/pkgconfig/vorkel-plugin.pc
    /usr/share/cmake/VorkelPlugin/VorkelPluginConfig.cmake
    /usr/share/cmake/VorkelPlugin/VorkelPluginConfigVersion.cmake)
set(missing "")
foreach(path ${expected})
  # Each line of the listing ends in the path (and a link's target).
  if(NOT out MATCHES "\\.${path}(\n|$)")
    list(APPEND missing "${path}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Not in the package:\n  ${text}\nIt holds:\n${out}")
endif()

# Only the files above, and the folders that hold them.
set(stray "")
foreach(entry ${contents})
  string(REGEX REPLACE " -> .*" "" entry "${entry}")
  set(known FALSE)
  foreach(path ${expected})
    string(REGEX REPLACE " -> .*" "" path "${path}")
    string(FIND "${path}/" "${entry}/" at)
    if(entry STREQUAL "" OR at EQUAL 0)
      set(known TRUE)
      break()
    endif()
  endforeach()
  if(NOT known)
    list(APPEND stray "${entry}")
  endif()
endforeach()
if(stray)
  list(JOIN stray "\n  " text)
  message(FATAL_ERROR "The package holds what it should not:\n  ${text}")
endif()

run("dpkg-deb -f" dpkg-deb -f ${deb} Package Version Architecture Depends)
foreach(field "Package: vorkel" "Version: ${VERSION}" "Architecture: amd64")
  if(NOT out MATCHES "${field}\n")
    message(FATAL_ERROR "The package's control has no '${field}':\n${out}")
  endif()
endforeach()
# Computed from the programs (Qt Widgets, expat) and the plugins (libzip, qpdf), and
# the SVG plugins of Qt for the icon, which nothing links.
foreach(dependency libqt6widgets6 libexpat1 libzip4 libqpdf29 libqt6svg6 libc6)
  if(NOT out MATCHES "Depends:[^\n]*${dependency}")
    message(FATAL_ERROR "The package does not depend on ${dependency}:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "The package ${deb} holds what it should")
