// Feeds arbitrary bytes to the QTI importer's reader, as a package when they
// start as a zip does and as an item file otherwise, and checks what every
// importer promises about the test it hands over (importchecks.h).
#include "importchecks.h"
#include "qtiimport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkp::ImportedTest test;
    ReadQti(std::string(reinterpret_cast<const char*>(data), size), test);
    importchecks::check(test);
    return 0;
}
