// The installed plugins window: the display names of the plugins found at start-up.
#pragma once

#include <QDialog>

class PluginNameQuery;
class QListWidget;
struct ProgramPaths;

// Shown with exec(): modal to the whole program until it is closed (by its
// close box, or Escape for desktops that draw none); closing only hides it.
class TfmPlugins : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPlugins(QWidget* owner);

    // Shows the window listing the plugins at these paths, and asks them for
    // their names afresh through the name helper of program; each line takes
    // its plugin's name as the answer comes.
    void ShowInstalledPlugins(const ProgramPaths& program, const QStringList& paths);
    // While the window is shown: whether every plugin has answered.
    bool AllNamesShown() const;

protected:
    // Hints go to the main window's status bar, the program's one status bar.
    bool event(QEvent* event) override;

private:
    QListWidget* lbxPlugins;
    // The names being asked for while the window is shown.
    const PluginNameQuery* m_query = nullptr;
};
