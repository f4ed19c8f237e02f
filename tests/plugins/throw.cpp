// Lets a C++ exception escape from ExportTest.
#include "vorkel/plugin.h"

#include <stdexcept>

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Throws";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
    throw std::runtime_error("export failed");
}
