// The editor's side of the export plugins: finding them, naming them, and
// running the helper processes that make every plugin call.
//
// A plugin is never loaded into the editor itself: a plugin that crashes,
// aborts or corrupts memory must not take the user's unsaved test with it.
// Names are asked by vorkel-plugin-name, which asks each plugin in a process
// of its own (PluginNameQuery); exports run in vorkel-plugin-host (PluginHostRun).
#pragma once

#include "plugins/pluginhostrun.h"
#include "plugins/pluginnamequery.h"
#include "plugins/pluginwire.h"
#include "program/programpaths.h"

#include <QString>
#include <QStringList>

// The plugins folder inside the program folder, ending in the path delimiter.
QString PluginsFolder(const ProgramPaths& program);

// The base names of the plugins in folder, in the order the folder lists them:
// entries (files or folders) whose name ends in ".xpl" exactly, hidden and
// system entries left out. "a.xpl.xpl" has the base name "a.xpl".
QStringList ListPluginBaseNames(const QString& folder);

// The base names of the installed plugins: those of every folder of
// program.searchFolders("plugins") in turn (the shipped plugins, then the
// user's own when the program folder is not writable). A base name found in
// an earlier folder is not listed again: the earlier plugin takes it.
QStringList ListInstalledPluginBaseNames(const ProgramPaths& program);

// The path of the plugin with this base name: in the folder it was found in,
// the first of program.searchFolders("plugins") that holds it.
QString PluginPath(const ProgramPaths& program, const QString& baseName);

// The display name of the plugin at path: what its ExportName gives (an empty
// text for a null name), or its file name when the library does not load, has
// no ExportName, or fails or hangs in it (program.pluginNameTimeout).
QString GetPluginName(const ProgramPaths& program, const QString& path);

// GetPluginName of every path, each asked in a process of its own, all at once.
QStringList GetPluginNames(const ProgramPaths& program, const QStringList& paths);
