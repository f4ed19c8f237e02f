/*
 * Lists the ".xpl" entries of the plugin folders by base name, turns a base name back into a path,
 * and fetches display names through PluginNameQuery. Listing and lookup use the same search
 * folders.
 */
#include "plugins/pluginclient.h"

#include "program/folderlisting.h"
#include "program/programpaths.h"

#include <QDir>
#include <QSet>

namespace
{

const QString kExtension = QStringLiteral(".xpl");

} // namespace

QString PluginsFolder(const ProgramPaths& program)
{
    return program.programFolder + QStringLiteral("plugins") + QDir::separator();
}

QStringList ListPluginBaseNames(const QString& folder)
{
    QStringList baseNames;
    // Hidden entries, devices, sockets and pipes are left out; folders stay
    // in; by name, so that the menu reads the same everywhere.
    for (const QString& name : FolderEntriesByName(folder)) {
        // The match is exact: "Html.xpl" is listed as "Html", while "Html.XPL" is passed over.
        if (name.endsWith(kExtension, Qt::CaseSensitive))
            baseNames << name.chopped(kExtension.size());
    }
    return baseNames;
}

QStringList ListInstalledPluginBaseNames(const ProgramPaths& program)
{
    QStringList baseNames;
    QSet<QString> seen;
    for (const QString& folder : program.searchFolders(QStringLiteral("plugins"))) {
        for (const QString& name : ListPluginBaseNames(folder)) {
            // The set only answers whether a name was met before; the list keeps the order of the
            // folders.
            if (!seen.contains(name)) {
                seen.insert(name);
                baseNames << name;
            }
        }
    }
    return baseNames;
}

QString PluginPath(const ProgramPaths& program, const QString& baseName)
{
    return program.findInSearchFolders(QStringLiteral("plugins"), baseName + kExtension);
}

QString GetPluginName(const ProgramPaths& program, const QString& path)
{
    return GetPluginNames(program, {path}).value(0);
}

QStringList GetPluginNames(const ProgramPaths& program, const QStringList& paths)
{
    PluginNameQuery query(program, paths);
    // Blocks the caller in a local event loop until each path has a name or has been given up on.
    query.waitForNames(QDeadlineTimer::Forever);
    return query.names();
}
