// Vorkel: a desktop editor for multiple-choice tests.
#include "editorstart.h"

int main(int argc, char* argv[])
{
    return RunEditor(argc, argv);
}
