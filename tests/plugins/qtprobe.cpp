// Names itself after what its process has loaded: "no Qt" unless Qt's core
// library is among the loaded libraries.
#include "vorkel/plugin.h"

#include <dlfcn.h>

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    void* qt = dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD);
    *name = qt ? "Qt loaded" : "no Qt";
    if (qt)
        dlclose(qt);
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
