// Loading a plugin library, calling its ExportTest or ImportTest once,
// unloading it.
#pragma once

#include "plugins/pluginwire.h"
#include "vorkel/plugin.h"

#include <QString>

// A library that throws out of ExportTest is left loaded: after an exception
// its state is unknown, and the helper ends soon anyway.
PluginExportReply CallExportTest(const QString& path, const VorkelTest* test,
                                 unsigned char oneRight, const char* title, const char* alertText,
                                 const char* appTitle);

// Calls ImportTest on filePath; the reply holds the test or why there is none.
PluginImportReply CallImportTest(const QString& path, const QString& filePath);
