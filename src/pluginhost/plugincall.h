// Loading a plugin library, calling one of its functions once, unloading it.
#pragma once

#include "pluginwire.h"
#include "vorkel/plugin.h"

#include <QString>

struct NameCallResult {
    PluginCallStatus status = PluginCallStatus::NotLoaded;
    QString name; // empty for a null name
};

NameCallResult CallExportName(const QString& path);

// A library that throws out of ExportTest is left loaded: after an exception
// its state is unknown, and the helper ends soon anyway.
PluginCallStatus CallExportTest(const QString& path, const VorkelTest* test, unsigned char oneRight,
                                const char* title, const char* alertText, const char* appTitle);
