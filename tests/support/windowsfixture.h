// Creates the program's windows for one GUI test and destroys them after it.
//
// The program folder (settings file, lang/, plugins/) is a fresh temporary
// folder unless the test passes one. Declare a FakeDialogs before the fixture:
// destroying the windows may show a message, which must not reach a real box.
#pragma once

#include "globals.h"
#include "mainwindow.h"
#include "programfolder.h"

#include <QTemporaryDir>

#include <memory>

struct WindowsFixture {
    // pluginNamesDeadline: how long the start-up waits for the plugins' names.
    explicit WindowsFixture(const QString& programFolder = QString(),
                            QDeadlineTimer pluginNamesDeadline = QDeadlineTimer::Forever)
    {
        if (programFolder.isEmpty()) {
            tempFolder = std::make_unique<QTemporaryDir>();
            SetProgramFolderForTesting(tempFolder->path());
        } else {
            SetProgramFolderForTesting(programFolder);
        }
        CreateWindows(pluginNamesDeadline);
    }
    ~WindowsFixture()
    {
        DestroyWindows();
        SetProgramFolderForTesting(QString());
    }
    TfmMain* main() const { return fmMain; }

    std::unique_ptr<QTemporaryDir> tempFolder;
};
