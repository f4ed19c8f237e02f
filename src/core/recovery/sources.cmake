# The recovery copies of tests with unsaved changes: writing, finding, locking and claiming them.
set(core_recovery_sources
  recovery/recoveryfolder.cpp recovery/recoveryfolder.h
)
