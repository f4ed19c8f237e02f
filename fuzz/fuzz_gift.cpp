// Feeds arbitrary bytes to the GIFT importer's reader and checks what every
// importer promises about the test it hands over (importchecks.h).
#include "giftimport.h"
#include "importchecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkp::ImportedTest test;
    ReadGift(std::string(reinterpret_cast<const char*>(data), size), test);
    importchecks::check(test);
    return 0;
}
