// Never returns from ExportTest.
#include "vorkel/plugin.h"

#include <unistd.h>

// Naming returns at once; an export sleeps in pause(), looped because a handled signal ends each
// wait.
VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Never returns";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
    for (;;)
        pause();
}
