/*
 * Finds the installed plugins, prints them, and turns what the user typed after --plugin into a
 * plugin file. InstalledPlugins pairs each path with its display name, and both the listing and
 * the lookup build on it. The lookup tries a direct path first, then the file's base name, then
 * the display name, and sets the error text only when none of these settles on one file.
 */
#include "pluginscommand.h"

#include "plugins/pluginclient.h"

#include <QFileInfo>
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
    // Names and paths are matched by index, so the order of paths must not change after this call.
    // value() gives an empty name if the list of names is shorter.
    const QStringList names = GetPluginNames(program, paths);
    QList<InstalledPlugin> plugins;
    for (int i = 0; i < paths.size(); ++i)
        plugins << InstalledPlugin{names.value(i), paths.at(i)};
    return plugins;
}

QString ResolvePlugin(const ProgramPaths& program, const QString& plugin, QString* error)
{
    const QFileInfo file(plugin);
    // A bare word without a slash or ".xpl" is not tried as a path, so a file of that name in the
    // current folder cannot hide an installed plugin.
    if ((plugin.contains(u'/') || plugin.endsWith(QStringLiteral(".xpl"))) && file.isFile())
        return file.absoluteFilePath();
    const QList<InstalledPlugin> installed = InstalledPlugins(program);
    QStringList matches;
    for (const InstalledPlugin& p : installed) {
        // A base name match returns at once and so wins over display names, even ones already
        // collected. Only the last suffix is dropped: "a.b.xpl" matches "a.b".
        if (QFileInfo(p.path).completeBaseName() == plugin)
            return p.path;
        if (p.name == plugin)
            matches << p.path;
    }
    // A display name need not be unique, so it counts only when exactly one plugin has it.
    if (matches.size() == 1)
        return matches.first();
    if (matches.size() > 1) {
        *error = QStringLiteral("several plugins are named '%1': %2; give the file instead.")
                     .arg(plugin, matches.join(QStringLiteral(", ")));
    } else {
        // Listing the installed names shows the user what could have been typed.
        QStringList names;
        for (const InstalledPlugin& p : installed)
            names << QStringLiteral("\"%1\"").arg(p.name);
        *error = QStringLiteral("no plugin '%1'; installed: %2.")
                     .arg(plugin, names.isEmpty() ? QStringLiteral("none")
                                                  : names.join(QStringLiteral(", ")));
    }
    return {};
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
    // Works on a copy of the name, since replace changes its string in place. A whole run becomes
    // one space: "A\r\nB" prints as "A B".
    for (const InstalledPlugin& plugin : InstalledPlugins(program))
        out << QString(plugin.name).replace(breaks, QStringLiteral(" ")) << '\t' << plugin.path
            << '\n';
    return 0;
}
