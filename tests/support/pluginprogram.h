// The paths of a program kept in a test's plugin folder, for the tests that
// run the plugins through the editor's own code.
#pragma once

#include "pluginfolder.h"
#include "program/programpaths.h"

#include <QFile>

// The program kept in folder, with the build's helpers; a plugin that has not
// named itself within nameTimeout ms is given up on.
inline ProgramPaths PluginProgramPaths(const PluginFolder& folder, int nameTimeout = 1500)
{
    ProgramPaths paths = ProgramPathsIn(folder.programFolder());
    paths.useHelpersIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    paths.pluginNameTimeout = nameTimeout;
    return paths;
}

// The program kept in folder with a copy of the build's name helper of its
// own, which a test can take away (QFile::remove(program.pluginNameProgram))
// to see whether a helper was already running; empty paths when the copy
// failed.
inline ProgramPaths PluginProgramWithOwnNameHelper(const PluginFolder& folder)
{
    ProgramPaths paths = PluginProgramPaths(folder);
    paths.useHelpersIn(folder.pluginsFolder());
    if (!QFile::copy(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-name"),
                     paths.pluginNameProgram))
        return {};
    return paths;
}
