// The Export submenu: one item per plugin found at start-up, captioned by the
// name the plugin gives (a provisional caption until it answers), and the
// export an item runs in the plugin helper.
#pragma once

#include "program/filedialogspec.h"

#include <QDeadlineTimer>
#include <QObject>

#include <functional>

class PluginNameQuery;
class QAction;
class QMenu;
class QWidget;
class TQuestList;
class VorkelApp;

// What an export hands the plugin besides the questions.
struct ExportInput {
    QString title;
    bool oneRight = true;
    FileDialogSpec dialog;
};

class PluginMenu : public QObject
{
    Q_OBJECT
public:
    // menu: the Export submenu with its heading; window: the main window, over
    // which the export's boxes show; input: read at each export.
    PluginMenu(VorkelApp& app, QMenu* menu, QWidget* window, const TQuestList* quests,
               std::function<ExportInput()> input);

    // Adds an item "Plugin<i>Click" per plugin found.
    void ExpandPlugins();
    // Waits until every plugin has given its name or deadline has passed,
    // handling no input meanwhile; a name that comes later captions its item then.
    void CollectPluginNames(QDeadlineTimer deadline);
    // The export through the plugin of this item.
    void mmExportTest(QAction* item);
    // The plugins' names and import filters as they answer (the Import menu
    // follows them too); null before ExpandPlugins.
    const PluginNameQuery* nameQuery() const { return m_nameQuery; }

private:
    void captionPluginItem(int index);

    VorkelApp& m_app;
    QMenu* m_menu;
    QWidget* m_window;
    const TQuestList* m_quests;
    std::function<ExportInput()> m_input;
    // Asks the plugins for their names; the items follow its answers.
    PluginNameQuery* m_nameQuery = nullptr;
};
