# What the whole program shares: its name and version, where its files lie, file dialog requests, which key is which editing command.
set(core_program_sources
  program/appinfo.h
  program/filedialogspec.h
  program/filesizesignal.cpp program/filesizesignal.h
  program/folderlisting.cpp program/folderlisting.h
  program/keycommands.cpp program/keycommands.h
  program/programfolder.cpp program/programfolder.h
  program/programpaths.cpp program/programpaths.h
)
