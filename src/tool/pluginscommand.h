// `vorkel-tool plugins`: lists the installed export plugins.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;
struct ProgramPaths;

extern const char* const kPluginsUsage;

struct InstalledPlugin {
    QString name; // the display name its ExportName gives
    QString path; // the plugin file
};

// The plugins in the program's plugins folder, in the folder's order, each
// with the name the editor would show for it.
QList<InstalledPlugin> InstalledPlugins(const ProgramPaths& program);

// The plugin file that NAME or FILE (--plugin of export and import) stands
// for: a path to a plugin file, an installed plugin's file name without
// ".xpl", or its display name when only one plugin has it. Empty, with the
// reason in *error, when none.
QString ResolvePlugin(const ProgramPaths& program, const QString& plugin, QString* error);

// Runs `plugins` (the command word already taken off): one line per plugin,
// its display name, a tab and its file. Returns the exit status.
int RunPluginsCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                      QTextStream& err);
