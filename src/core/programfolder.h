// Where the program finds its settings file and its lang/ and plugins/ folders.
#pragma once

#include <QString>

// path with the platform's path delimiter added unless its last character is one.
QString AddTrailingDelimiter(const QString& path);

// The folder of the running executable, ending in the path delimiter.
QString ProgramFolder();

// Tests point the program at a folder of their own; an empty path restores the
// executable's folder. The program itself never calls this.
void SetProgramFolderForTesting(const QString& folder);
