// The paths of a program kept in a test's plugin folder, for the tests that
// run the plugins through the editor's own code.
#pragma once

#include "pluginfolder.h"
#include "program/programpaths.h"

// The program kept in folder, with the build's helpers; a plugin that has not
// named itself within nameTimeout ms is given up on.
inline ProgramPaths PluginProgramPaths(const PluginFolder& folder, int nameTimeout = 1500)
{
    ProgramPaths paths = ProgramPathsIn(folder.programFolder());
    paths.useHelpersIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    paths.pluginNameTimeout = nameTimeout;
    return paths;
}
