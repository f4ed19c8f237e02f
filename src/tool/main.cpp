// vorkel-tool: command-line companion of the editor for people who keep many
// test files. It shares the editor's core, so a file it passes opens in the
// editor exactly as reported.
#include "checkcommand.h"
#include "exportcommand.h"
#include "importcommand.h"
#include "lineescape.h"
#include "pluginscommand.h"
#include "program/programpaths.h"

#include <QCoreApplication>
#include <QTextStream>

namespace
{

enum ExitStatus { AllRead = 0, SomeNotRead = 1, UsageError = 2 };

const char* const kUsage =
    "Usage: vorkel-tool check FILE...\n"
    "       vorkel-tool plugins\n"
    "       vorkel-tool export --plugin NAME|FILE [--one-right] TEST.xtest -o OUT\n"
    "       vorkel-tool import --plugin NAME|FILE INPUT -o OUT.xtest\n"
    "       vorkel-tool --help\n"
    "\n"
    "check   Reads each test file (.xtest) the way File > Open does and prints one\n"
    "        line per file: its name, then either \"ok\" with the title and the\n"
    "        numbers of questions, answers and right answers, or the message the\n"
    "        editor would show for it. Each file gets exactly one line: line\n"
    "        breaks inside a title or message are shown as \" | \", other control\n"
    "        characters as C escapes (\\t, \\xHH); in a file name, control\n"
    "        characters and bytes that are not UTF-8 are escaped too (\\n, \\xHH)\n"
    "        and a backslash is doubled.\n"
    "\n"
    "--      Ends the options: every argument after it is a file, so that\n"
    "        a file whose name starts with \"-\" can be checked:\n"
    "        vorkel-tool check -- -draft.xtest\n"
    "\n"
    "Exit status: 0 when every file was read to its end, 1 when any was not,\n"
    "2 when the command line is wrong.\n";

void printUsage(QTextStream& stream)
{
    stream << kUsage << '\n' << kPluginsUsage << '\n' << kExportUsage << '\n' << kImportUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    // File names are taken as the bytes given, before anything decodes them: a
    // name that is not UTF-8 must still open.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        printUsage(out);
        return AllRead;
    }
    // The plugin commands take their arguments as text; only check needs bytes.
    // They find the plugins and helpers as the editor does, beside the tool.
    if (!args.isEmpty() && (args[0] == "plugins" || args[0] == "export" || args[0] == "import")) {
        const ProgramPaths program = RunningProgramPaths();
        const QStringList commandArgs = QCoreApplication::arguments().mid(2);
        if (args[0] == "plugins")
            return RunPluginsCommand(program, commandArgs, out, err);
        if (args[0] == "export")
            return RunExportCommand(program, commandArgs, out, err);
        return RunImportCommand(program, commandArgs, out, err);
    }
    if (args.isEmpty() || args[0] != "check") {
        if (args.isEmpty())
            err << "vorkel-tool: no command given.\n\n";
        else
            err << "vorkel-tool: unknown command '" << EscapeFileName(args[0]) << "'.\n\n";
        printUsage(err);
        return UsageError;
    }
    args.removeFirst();
    // "--" ends the options, so that a file whose name starts with "-" can be checked.
    bool optionsEnded = false;
    QList<QByteArray> files;
    for (const QByteArray& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.startsWith('-') && a.size() > 1) {
            if (a == "--help" || a == "-h") {
                out << kUsage;
                return AllRead;
            }
            err << "vorkel-tool: unknown option '" << EscapeFileName(a)
                << "' (to check a file whose name starts with \"-\", put \"--\" before it).\n\n"
                << kUsage;
            return UsageError;
        } else {
            files << a;
        }
    }
    if (files.isEmpty()) {
        err << "vorkel-tool: check needs at least one file.\n\n" << kUsage;
        return UsageError;
    }
    return CheckTestFiles(files, out) ? AllRead : SomeNotRead;
}
