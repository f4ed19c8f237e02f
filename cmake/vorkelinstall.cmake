# The installed program folder mirrors build/bin: the executables with lang/
# and plugins/ beside them, since the program looks for both (and for its
# helper and settings file) in the folder of the running executable. It is
# lib/vorkel under every prefix (not the multiarch library folder): a program
# folder, not libraries for others to link.
set(VORKEL_INSTALL_PROGRAM_DIR "lib/vorkel" CACHE STRING
    "Program folder, relative to the install prefix")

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
