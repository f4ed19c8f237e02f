// The Import submenu: one item per plugin that imports, in the order of the
// Export menu, each captioned with its plugin's name once the plugin has
// answered; and the import an item runs in the plugin helper.
#pragma once

#include "test/question.h"

#include <QObject>
#include <QString>

#include <functional>

class PluginNameQuery;
class QAction;
class QMenu;
class QWidget;
class VorkelApp;

// What the main window does for an import.
struct ImportHooks {
    // With unsaved changes, asks whether to save them first (as Open does):
    // true when the test may be replaced.
    std::function<bool()> mayDiscardChanges;
    // Replaces the test with the imported one, as Open does.
    std::function<void(const QString& title, TQuests quests)> replaceTest;
};

class ImportMenu : public QObject
{
    Q_OBJECT
public:
    // menu: the Import submenu with its heading; window: the main window,
    // over which the dialogs show.
    ImportMenu(VorkelApp& app, QMenu* menu, QWidget* window, ImportHooks hooks);

    // Adds an item "ImportPlugin<i>Click" for each plugin of query that
    // imports, as each answers; i is the plugin's index, as in the Export
    // menu's "Plugin<i>Click".
    void ExpandPlugins(const PluginNameQuery* query);
    // Captions the items afresh (the heading's text comes from the window).
    void captionItems();
    // The import through the plugin at index: the open dialog with its
    // filter, the plugin run, the unsaved-changes question, the test
    // replaced and the notes shown.
    void mmImportTest(int index);

private:
    void pluginAnswered(int index);

    VorkelApp& m_app;
    QMenu* m_menu;
    QWidget* m_window;
    ImportHooks m_hooks;
    const PluginNameQuery* m_query = nullptr;
};
