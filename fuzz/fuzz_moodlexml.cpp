// Feeds arbitrary bytes to the Moodle XML importer's reader and checks what
// every importer promises about the test it hands over (importchecks.h).
#include "importchecks.h"
#include "moodleimport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkp::ImportedTest test;
    ReadMoodleXml(std::string(reinterpret_cast<const char*>(data), size), test);
    importchecks::check(test);
    return 0;
}
