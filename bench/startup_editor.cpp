// The editor's start-up, as its main() runs it, for the start-up benchmark.
// argv[1]: the program folder (with its plugins/), argv[2]: the helpers'
// folder. Prints a line once the main window is exposed, then quits.
#include "application/editorstart.h"
#include "mainwindow/mainwindow.h"
#include "startup_shown.h"

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    EditorStartOptions options;
    options.programFolder = QString::fromLocal8Bit(argv[1]);
    options.helpersFolder = QString::fromLocal8Bit(argv[2]);
    // Recovery copies are looked for as at every start, in a folder of its own.
    options.recoveryFolder = options.programFolder + QStringLiteral("/recovery");
    options.beforeShow = [](TfmMain* main) { ReportWhenShown(main); };
    return RunEditor(argc, argv, options);
}
