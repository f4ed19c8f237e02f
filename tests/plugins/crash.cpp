// Dies of a segmentation fault inside ExportTest.
#include "vorkel/plugin.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Crashes";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}
