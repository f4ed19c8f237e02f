// `vorkel-tool import`: reads a file of another format into a test file
// through a plugin that imports, without the editor.
#pragma once

#include <QStringList>

class QTextStream;
struct ProgramPaths;

// The usage lines of the command, for the tool's help text.
extern const char* const kImportUsage;

// Runs `import` with its arguments (the command word already taken off).
// Returns the exit status: 0 when the test file was written, 1 when the
// plugin could not read the input (or failed, crashed, hung) or the test file
// could not be written, 2 for a wrong command line.
int RunImportCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                     QTextStream& err);
