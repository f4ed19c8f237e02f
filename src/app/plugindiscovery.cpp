/*
 * Keeps the start-up name query in a function-local static between the call that starts it and the
 * one that takes it.
 */
#include "plugindiscovery.h"

#include "globals.h"
#include "pluginhost.h"

namespace
{

std::unique_ptr<PluginNameQuery>& started()
{
    static std::unique_ptr<PluginNameQuery> query;
    return query;
}

} // namespace

void StartPluginDiscovery()
{
    // Filled first, since PluginPaths reads it on the next line.
    PluginNames = ListInstalledPluginBaseNames();
    started() = std::make_unique<PluginNameQuery>(PluginPaths());
}

std::unique_ptr<PluginNameQuery> TakePluginDiscovery()
{
    return std::move(started());
}

QStringList PluginPaths()
{
    QStringList paths;
    for (const QString& baseName : PluginNames)
        paths << PluginPath(baseName);
    return paths;
}
