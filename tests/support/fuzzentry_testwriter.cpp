// The fuzz target's check, compiled into the normal tests under its own name so
// that the inputs it once failed on are tried on every test run.
#define LLVMFuzzerTestOneInput FuzzTestwriterOneInput
#include "fuzz_testwriter.cpp"
