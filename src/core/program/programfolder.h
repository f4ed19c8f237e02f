// The folder of the running executable, where the program finds its settings
// file and its lang/ and plugins/ folders (see programpaths.h).
#pragma once

#include <QString>

// path with the platform's path delimiter added unless its last character is one.
QString AddTrailingDelimiter(const QString& path);

// The folder of the running executable, ending in the path delimiter; known
// also before the application object exists.
QString ProgramFolder();
