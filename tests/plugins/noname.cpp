// Has ExportTest but no ExportName.
#include "vorkel/plugin.h"

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
