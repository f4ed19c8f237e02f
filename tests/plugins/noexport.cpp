// Has ExportName but no ExportTest.
#include "vorkel/plugin.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "No ExportTest";
}
