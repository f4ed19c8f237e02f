// One ExportName call: load the library, call the function once, copy the
// name, unload the library.
#pragma once

#include "pluginnamewire.h"

#include <string>

PluginNameReply CallExportName(const std::string& path);
