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

// Runs `plugins` (the command word already taken off): one line per plugin,
// its display name, a tab and its file. Returns the exit status.
int RunPluginsCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                      QTextStream& err);
