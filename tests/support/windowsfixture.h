// Creates the program's windows for one GUI test and destroys them after it.
#pragma once

#include "globals.h"
#include "mainwindow.h"

struct WindowsFixture {
    WindowsFixture() { CreateWindows(); }
    ~WindowsFixture() { DestroyWindows(); }
    TfmMain* main() const { return fmMain; }
};
