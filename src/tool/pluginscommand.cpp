#include "pluginscommand.h"

#include "plugins/pluginclient.h"

#include <QRegularExpression>
#include <QTextStream>

const char* const kPluginsUsage =
    "plugins  Lists the installed export plugins, one line each: the name the\n"
    "         editor shows in File > Export, a tab, and the plugin's file.\n";

QList<InstalledPlugin> InstalledPlugins(const ProgramPaths& program)
{
    QStringList paths;
    for (const QString& baseName : ListInstalledPluginBaseNames(program))
        paths << PluginPath(program, baseName);
    const QStringList names = GetPluginNames(program, paths);
    QList<InstalledPlugin> plugins;
    for (int i = 0; i < paths.size(); ++i)
        plugins << InstalledPlugin{names.value(i), paths.at(i)};
    return plugins;
}

int RunPluginsCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                      QTextStream& err)
{
    if (!args.isEmpty()) {
        err << "vorkel-tool: plugins takes no arguments.\n";
        return 2;
    }
    // A name may hold line breaks or tabs; each plugin keeps one line of two fields.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    for (const InstalledPlugin& plugin : InstalledPlugins(program))
        out << QString(plugin.name).replace(breaks, QStringLiteral(" ")) << '\t' << plugin.path
            << '\n';
    return 0;
}
