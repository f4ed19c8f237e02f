// The plugins' items of the main window's Export submenu, as the user finds them.
#pragma once

#include "mainwindowparts.h"

#include <QAction>
#include <QList>
#include <QMenu>

// The submenu's items after its heading, one per plugin, in the plugins' order.
inline QList<QAction*> pluginItems(const QObject* main)
{
    QList<QAction*> items = mmExportTo(main)->actions();
    items.removeOne(mmPluginsSub(main));
    return items;
}

// The plugin item whose hint names this caption.
inline QAction* itemFor(const QObject* main, const QString& caption)
{
    for (QAction* a : pluginItems(main))
        if (a->statusTip().endsWith(QStringLiteral(": ") + caption))
            return a;
    return nullptr;
}
