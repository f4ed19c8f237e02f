// The main window's choices that outlive a run, kept in the settings file:
// whether the answer overview is shown, the one-right option and the
// interface language. Read into the window at start-up and at its first
// activation; written from it only when the exit is confirmed.
#pragma once

#include <QObject>

class LanguageMenu;
class QAction;
class QWidget;
class VorkelApp;

class SessionSettings : public QObject
{
    Q_OBJECT
public:
    // viewList and oneRight: the window's View list and One right items;
    // languages: its Language menu. window: the owner of the error message.
    SessionSettings(VorkelApp& app, QWidget* window, QAction* viewList, QAction* oneRight,
                    LanguageMenu* languages);

    // Start-up step: checks the remembered one-right option and runs the
    // remembered language's menu command.
    void ReadStartSettings();
    // Whether the overview is to be shown, read at the first activation.
    bool ReadViewList() const;
    // Writes the three choices as the window shows them now. A failure shows
    // the fixed message; its cause goes to the log.
    void WriteSettings();

private:
    VorkelApp& m_app;
    QWidget* m_window;
    QAction* m_viewList;
    QAction* m_oneRight;
    LanguageMenu* m_languages;
};
