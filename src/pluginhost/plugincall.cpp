#include "plugincall.h"

#include <QFile>

#include <dlfcn.h>

PluginExportReply CallExportTest(const QString& path, const VorkelTest* test,
                                 unsigned char oneRight, const char* title, const char* alertText,
                                 const char* appTitle)
{
    PluginExportReply reply;
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        reply.status = PluginCallStatus::NotLoaded;
        reply.detail = QString::fromLocal8Bit(message ? message : "unknown reason");
        return reply;
    }
    const auto exportTest = reinterpret_cast<VorkelExportTestFunc>(dlsym(handle, "ExportTest"));
    if (!exportTest) {
        reply.status = PluginCallStatus::NoExport;
        reply.detail = QStringLiteral("the library has no ExportTest");
        return reply;
    }
    try {
        exportTest(test, oneRight, title, alertText, appTitle);
    } catch (...) {
        reply.status = PluginCallStatus::Exception;
        reply.detail = QStringLiteral("ExportTest raised an exception");
        return reply;
    }
    dlclose(handle);
    reply.status = PluginCallStatus::Done;
    return reply;
}
