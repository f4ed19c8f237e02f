// The installed plugins window: the display names of the plugins found at start-up.
#pragma once

#include <QDialog>

class QListWidget;
struct ProgramPaths;

// Shown with exec(): modal to the whole program until it is closed (by its
// close box, or Escape for desktops that draw none); closing only hides it.
class TfmPlugins : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPlugins(QWidget* owner);

    // Asks the plugins at these paths for their names afresh through the name
    // helper of program (the editor keeps painting meanwhile, its input held
    // back), lists them and shows the window.
    void ShowInstalledPlugins(const ProgramPaths& program, const QStringList& paths);

protected:
    // Hints go to the main window's status bar, the program's one status bar.
    bool event(QEvent* event) override;

private:
    QListWidget* lbxPlugins;
};
