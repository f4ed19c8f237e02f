// Never returns from ExportName.
#include "vorkel/plugin.h"

#include <unistd.h>

// Blocks while being named, sleeping without using processor time; ExportTest returns at once,
// doing nothing.
VORKEL_PLUGIN_EXPORT void ExportName(const char**)
{
    for (;;)
        pause();
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
