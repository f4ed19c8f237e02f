// Vorkel: a desktop editor for multiple-choice tests. Started with a test
// file's name (vorkel FILE), it opens that file.
#include "application/editorstart.h"

int main(int argc, char* argv[])
{
    EditorStartOptions options;
    // vorkel FILE opens FILE, as a file manager starts it for a test file.
    options.openFileArgument = true;
    return RunEditor(argc, argv, options);
}
