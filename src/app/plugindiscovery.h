// Plugin discovery at start-up. The plugins folder is listed and every plugin
// asked for its name before the windows are built, so that the name helpers
// work while the windows are being made; the main window collects the names
// before it is shown.
#pragma once

#include "pluginnamequery.h"

#include <memory>

// Lists the plugins folder into PluginNames and starts asking every plugin
// for its name.
void StartPluginDiscovery();

// The query StartPluginDiscovery started, handed over once; nullptr when
// none was started.
std::unique_ptr<PluginNameQuery> TakePluginDiscovery();

// The paths of the plugins in PluginNames, in order.
QStringList PluginPaths();
