// One ExportName call: load the library, call the function once, copy the
// name (and ImportFilter's filters when the plugin imports), unload the library.
#pragma once

#include "pluginnamewire.h"

#include <string>

PluginNameReply CallExportName(const std::string& path);
