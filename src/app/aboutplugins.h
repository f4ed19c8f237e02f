// The installed plugins window: the display names of the plugins found at start-up.
#pragma once

#include <QWidget>

class QListWidget;

class TfmPlugins : public QWidget
{
    Q_OBJECT
public:
    explicit TfmPlugins(QWidget* owner);

    QListWidget* lbxPlugins;

    // Shows the window modal to the whole program and returns once it is
    // closed (closing only hides it).
    void ShowModal();

signals:
    void closed();

protected:
    // Hints go to the main window's status bar, the program's one status bar.
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape closes the window too, for desktops that draw no close box.
    void keyPressEvent(QKeyEvent* event) override;
};
