/*
 * Runs one plugin function in this process: loads the library, finds the function by name, calls
 * it and turns the outcome into a reply whose status tells how far that got. An export gets its
 * data as arguments, while an import's test comes back through callbacks into a sink, which then
 * settles the reply. A C++ exception from the plugin ends here as a status.
 */
#include "plugincall.h"

#include "importsink.h"

#include <QFile>

#include <dlfcn.h>

PluginExportReply CallExportTest(const QString& path, const VorkelTest* test,
                                 unsigned char oneRight, const char* title, const char* alertText,
                                 const char* appTitle)
{
    PluginExportReply reply;
    // RTLD_NOW makes a library with an unresolved function fail here, with a message, rather than
    // in the middle of the call.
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
    // Done means that ExportTest returned, not that a file was written.
    reply.status = PluginCallStatus::Done;
    return reply;
}

PluginImportReply CallImportTest(const QString& path, const QString& filePath)
{
    PluginImportReply reply;
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        reply.status = PluginCallStatus::NotLoaded;
        reply.detail = QString::fromLocal8Bit(message ? message : "unknown reason");
        return reply;
    }
    const auto importTest = reinterpret_cast<VorkelImportTestFunc>(dlsym(handle, "ImportTest"));
    if (!importTest) {
        reply.status = PluginCallStatus::NoExport;
        reply.detail = QStringLiteral("the library has no ImportTest");
        return reply;
    }
    // The plugin takes the path as UTF-8, as every text it is given.
    const QByteArray file = filePath.toUtf8();
    ImportSink sink;
    int result = 0;
    try {
        result = importTest(file.constData(), sink.table());
    } catch (...) {
        // What the sink has collected goes with it, so the reply holds no half-read test.
        reply.status = PluginCallStatus::Exception;
        reply.detail = QStringLiteral("ImportTest raised an exception");
        return reply;
    }
    // The returned number counts only if no limit was passed and fail was not called: a bare 3
    // then becomes a failure quoting the 3, with the status still Done.
    sink.finish(result, &reply);
    dlclose(handle);
    return reply;
}
