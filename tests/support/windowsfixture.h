// Creates the program's windows for one GUI test and destroys them after it.
//
// The windows belong to an application object of the test's own: its message
// boxes and file dialogs are answered by the test's FakeDialogs, and its
// program folder (settings file, lang/, plugins/) is a fresh temporary folder
// unless the test passes one; the program finds it for as long as the fixture
// lives. Destroying the windows writes nothing: the
// settings are written when the exit is confirmed (close the main window).
#pragma once

#include "aboutplugins.h"
#include "fakedialogs.h"
#include "lister.h"
#include "mainwindow.h"
#include "programfolder.h"
#include "vorkelapp.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

struct WindowsFixture {
    // pluginNamesDeadline: how long the start-up waits for the plugins' names.
    explicit WindowsFixture(FakeDialogs& dialogs, const QString& programFolder = QString(),
                            QDeadlineTimer pluginNamesDeadline = QDeadlineTimer::Forever)
        : tempFolder(programFolder.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr)
    {
        SetProgramFolderForTesting(tempFolder ? tempFolder->path() : programFolder);
        app->dialogs = &dialogs;
        app->pluginNamesDeadline = pluginNamesDeadline;
        app->CreateWindows();
    }
    ~WindowsFixture()
    {
        app.reset();
        SetProgramFolderForTesting(QString());
    }
    TfmMain* main() const { return app->fmMain(); }
    TfmLister* lister() const { return app->fmLister(); }
    TfmPlugins* plugins() const { return app->fmPlugins(); }

    std::unique_ptr<QTemporaryDir> tempFolder;
    std::unique_ptr<VorkelApp> app = std::make_unique<VorkelApp>();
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
