// The fuzz target's check, compiled into the normal tests under its own name so
// that the inputs it once failed on are tried on every test run.
#define LLVMFuzzerTestOneInput FuzzQti12OneInput
// Its source is included on purpose: the check renamed above is built in here.
// NOLINTNEXTLINE(bugprone-suspicious-include)
#include "fuzz_qti12.cpp"
