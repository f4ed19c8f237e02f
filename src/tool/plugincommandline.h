// The command line that `export` and `import` share: --plugin NAME|FILE,
// -o OUT, one input file, --help; and the steps both take before they call
// the plugin (usage errors, help, the plugin, the input that must open).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;
struct ProgramPaths;

enum ToolExitStatus { Written = 0, NotWritten = 1, UsageError = 2 };

// How one command names itself and its files in its messages.
struct PluginCommandWords {
    const char* command; // "export"
    const char* usage;   // the command's usage lines
    const char* output;  // "OUT"
    const char* input;   // "test file"
    bool oneRight;       // whether --one-right is an option
};

struct PluginCommandLine {
    QString plugin;
    bool oneRight = false;
    bool help = false;
    QString input;
    QString output;
    QString pluginPath; // the plugin file --plugin stands for
};

// Parses args, answers --help, resolves the plugin and checks that the input
// opens. Returns the exit status when the command ends there (its message
// printed), or nothing when the plugin is to be called.
std::optional<int> StartPluginCommand(const ProgramPaths& program, const QStringList& args,
                                      const PluginCommandWords& words, PluginCommandLine* line,
                                      QTextStream& out, QTextStream& err);
