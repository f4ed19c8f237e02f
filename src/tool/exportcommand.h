// `vorkel-tool export`: runs an export plugin on a test file without the editor.
#pragma once

#include <QStringList>

class QTextStream;
struct ProgramPaths;

// The usage lines of the command, for the tool's help text.
extern const char* const kExportUsage;

// Runs `export` with its arguments (the command word already taken off).
// Returns the exit status: 0 when the plugin wrote the output file, 1 when the
// test could not be read or the plugin failed, crashed or wrote nothing, 2 for
// a wrong command line.
int RunExportCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                     QTextStream& err);
