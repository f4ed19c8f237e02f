// The editor's start-up, from the first line of main() to its event loop. The
// start-up benchmark runs these very steps, with a program folder of its own,
// so that what it measures is what a user starts.
#pragma once

#include <QString>

#include <functional>

class TfmMain;

struct EditorStartOptions {
    // The program folder (settings file, lang/, plugins/); empty for the
    // running program's.
    QString programFolder;
    // The folder of the helper programs; empty for the running program's.
    QString helpersFolder;
    // Where recovery copies of unsaved tests are kept; empty for the user's
    // state folder (UserRecoveryFolder).
    QString recoveryFolder;
    // Called with the main window just before it is first shown.
    std::function<void(TfmMain*)> beforeShow;
    // Whether the first argument the toolkit leaves is a test file to open
    // once the window shows (vorkel FILE).
    bool openFileArgument = false;
};

// Starts the editor and runs it to its end; returns the event loop's exit code.
int RunEditor(int& argc, char** argv, const EditorStartOptions& options = {});
