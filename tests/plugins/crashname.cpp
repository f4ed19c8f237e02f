// Dies of a segmentation fault inside ExportName.
#include "vorkel/plugin.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char**)
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
