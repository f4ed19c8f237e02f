#include "namecall.h"

#include "vorkel/plugin.h"

#include <dlfcn.h>

namespace
{

std::string loaderMessage()
{
    const char* message = dlerror();
    return message ? message : "unknown reason";
}

} // namespace

PluginNameReply CallExportName(const std::string& path)
{
    PluginNameReply reply;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reply.status = PluginCallStatus::NotLoaded;
        reply.detail = loaderMessage();
        return reply;
    }
    const auto exportName = reinterpret_cast<VorkelExportNameFunc>(dlsym(handle, "ExportName"));
    if (!exportName) {
        reply.status = PluginCallStatus::NoExport;
        reply.detail = "the library has no ExportName";
        dlclose(handle);
        return reply;
    }
    const char* name = nullptr;
    try {
        exportName(&name);
    } catch (...) {
        // The library's state is unknown after an exception: leave it loaded.
        reply.status = PluginCallStatus::Exception;
        reply.detail = "ExportName raised an exception";
        return reply;
    }
    // Copied before the library, which owns the text, goes away.
    reply.name = name ? name : "";
    reply.status = PluginCallStatus::Done;
    // A plugin imports only with both functions; its filter is asked in the
    // same load, so that knowing what imports costs no load of its own.
    const auto importFilter =
        reinterpret_cast<VorkelImportFilterFunc>(dlsym(handle, "ImportFilter"));
    if (importFilter && dlsym(handle, "ImportTest")) {
        const char* filter = nullptr;
        try {
            importFilter(&filter);
        } catch (...) {
            // The name stands; the plugin is just not offered for import.
            reply.detail = "ImportFilter raised an exception";
            return reply;
        }
        reply.imports = true;
        reply.importFilter = filter ? filter : "";
    }
    dlclose(handle);
    return reply;
}
