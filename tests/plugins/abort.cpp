// Calls abort() inside ExportTest.
#include "vorkel/plugin.h"

#include <cstdlib>

// Naming succeeds; an export ends the whole process by SIGABRT, with no destructors or exit
// handlers run.
VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Aborts";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
    std::abort();
}
