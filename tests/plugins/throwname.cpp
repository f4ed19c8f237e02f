// Lets a C++ exception escape from ExportName.
#include "vorkel/plugin.h"

#include <stdexcept>

VORKEL_PLUGIN_EXPORT void ExportName(const char**)
{
    throw std::runtime_error("no name");
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
