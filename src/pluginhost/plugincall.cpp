#include "plugincall.h"

#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace
{

void* load(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        std::fprintf(stderr, "vorkel-plugin-host: %s\n", dlerror());
    return handle;
}

template <typename F> F lookUp(void* handle, const char* name)
{
    return reinterpret_cast<F>(dlsym(handle, name));
}

} // namespace

NameCallResult CallExportName(const QString& path)
{
    NameCallResult result;
    void* handle = load(path);
    if (!handle)
        return result;
    const auto exportName = lookUp<VorkelExportNameFunc>(handle, "ExportName");
    if (!exportName) {
        result.status = PluginCallStatus::NoExport;
        dlclose(handle);
        return result;
    }
    const char* name = nullptr;
    try {
        exportName(&name);
    } catch (...) {
        result.status = PluginCallStatus::Exception;
        return result;
    }
    // Copied before the library, which owns the text, goes away.
    result.name = name ? QString::fromUtf8(name) : QString();
    result.status = PluginCallStatus::Done;
    dlclose(handle);
    return result;
}

PluginCallStatus CallExportTest(const QString& path, const VorkelTest* test, unsigned char oneRight,
                                const char* title, const char* alertText, const char* appTitle)
{
    void* handle = load(path);
    if (!handle)
        return PluginCallStatus::NotLoaded;
    const auto exportTest = lookUp<VorkelExportTestFunc>(handle, "ExportTest");
    if (!exportTest)
        return PluginCallStatus::NoExport;
    try {
        exportTest(test, oneRight, title, alertText, appTitle);
    } catch (...) {
        return PluginCallStatus::Exception;
    }
    dlclose(handle);
    return PluginCallStatus::Done;
}
