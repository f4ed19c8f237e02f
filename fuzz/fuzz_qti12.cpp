// Feeds arbitrary bytes to the QTI 1.2 importer's reader, as a package when
// they start as a zip does and as a questestinterop file otherwise (its
// response processing evaluated for the right answers), and checks what every
// importer promises about the test it hands over (importchecks.h).
#include "importchecks.h"
#include "qti12import.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkp::ImportedTest test;
    ReadQti12(std::string(reinterpret_cast<const char*>(data), size), test);
    importchecks::check(test);
    return 0;
}
