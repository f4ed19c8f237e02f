# The installed program folder mirrors build/bin: the executables with lang/
# and plugins/ beside them, since the program looks for both (and for its
# helper and settings file) in the folder of the running executable. It is
# lib/vorkel under every prefix (not the multiarch library folder): a program
# folder, not libraries for others to link.
set(VORKEL_INSTALL_PROGRAM_DIR "lib/vorkel" CACHE STRING
    "Program folder, relative to the install prefix")
# The way from the program folder to the command links: the program tells an
# installed program folder by the link to it (see programpaths.cpp).
file(RELATIVE_PATH VORKEL_INSTALL_BIN_FROM_PROGRAM "/${VORKEL_INSTALL_PROGRAM_DIR}"
     "/${CMAKE_INSTALL_BINDIR}")

# vorkel_install_command_link(TARGET): a link bin/TARGET to the installed
# executable, so the command is on PATH. The link is relative, so the tree
# can be moved or installed with DESTDIR; the kernel resolves it before the
# program asks for its own path, so the program still finds its folder.
function(vorkel_install_command_link target)
  file(RELATIVE_PATH to_program "/${CMAKE_INSTALL_BINDIR}" "/${VORKEL_INSTALL_PROGRAM_DIR}")
  set(link ${CMAKE_BINARY_DIR}/command-links/${target})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/command-links)
  file(CREATE_LINK ${to_program}/${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
