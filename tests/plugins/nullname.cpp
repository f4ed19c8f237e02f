// Stores a null pointer as its name; exports nothing else of interest.
#include "vorkel/plugin.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = nullptr;
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
