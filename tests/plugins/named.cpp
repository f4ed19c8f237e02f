// Names itself with the bytes of "<its own path>.name", so that one library
// copied under several file names gives the tests any names they need.
#include "vorkel/plugin.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace
{

std::string ownPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownPath), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

std::string g_name;

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    g_name.clear();
    if (FILE* f = std::fopen((ownPath() + ".name").c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            g_name.append(buffer, n);
        std::fclose(f);
    }
    *name = g_name.c_str();
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest*, unsigned char, const char*, const char*,
                                     const char*)
{
}
