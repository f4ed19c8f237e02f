// Creates the program's windows for one GUI test and destroys them after it.
//
// The windows belong to an application object of the test's own: its message
// boxes and file dialogs are answered by the test's FakeDialogs, and its
// program folder (settings file, lang/, plugins/) is a fresh temporary folder
// unless the test passes one, or the program paths themselves. Destroying the
// windows writes nothing: the settings are written when the exit is confirmed
// (close the main window).
#pragma once

#include "application/vorkelapp.h"
#include "fakedialogs.h"
#include "mainwindow/mainwindow.h"
#include "overview/lister.h"
#include "pluginmenus/aboutplugins.h"
#include "program/programpaths.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

struct WindowsFixture {
    // pluginNamesDeadline: how long the start-up waits for the plugins' names.
    explicit WindowsFixture(FakeDialogs& dialogs, const QString& programFolder = QString(),
                            QDeadlineTimer pluginNamesDeadline = QDeadlineTimer::Forever)
        : tempFolder(programFolder.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr)
    {
        create(dialogs, ProgramPathsIn(tempFolder ? tempFolder->path() : programFolder),
               pluginNamesDeadline);
    }
    // A program whose paths the test has set up itself: helpers, name
    // timeout, an installed (read-only) program folder.
    WindowsFixture(FakeDialogs& dialogs, const ProgramPaths& programPaths,
                   QDeadlineTimer pluginNamesDeadline = QDeadlineTimer::Forever)
    {
        create(dialogs, programPaths, pluginNamesDeadline);
    }
    ~WindowsFixture() { app.reset(); }
    TfmMain* main() const { return app->fmMain(); }
    TfmLister* lister() const { return app->fmLister(); }
    TfmPlugins* plugins() const { return app->fmPlugins(); }

    std::unique_ptr<QTemporaryDir> tempFolder;
    std::unique_ptr<VorkelApp> app = std::make_unique<VorkelApp>();

private:
    void create(FakeDialogs& dialogs, const ProgramPaths& programPaths,
                QDeadlineTimer pluginNamesDeadline)
    {
        app->programPaths = programPaths;
        app->dialogs = &dialogs;
        app->pluginNamesDeadline = pluginNamesDeadline;
        app->CreateWindows();
    }
};

// The windows of the fixture alive now, found by their object names, for
// helpers that are handed no window.
template <typename W> W* FindWindow(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<W*>(w);
    }
    return nullptr;
}
inline TfmMain* FindMainWindow()
{
    return FindWindow<TfmMain>("fmMain");
}
inline TfmLister* FindLister()
{
    return FindWindow<TfmLister>("fmLister");
}
inline TfmPlugins* FindPluginsWindow()
{
    return FindWindow<TfmPlugins>("fmPlugins");
}
