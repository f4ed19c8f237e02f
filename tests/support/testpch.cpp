// Nothing to compile: this file only gives the precompiled header that every
// test program reuses a target to be built with (cmake/vorkeltest.cmake).
