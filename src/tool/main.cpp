// vorkel-tool: command-line companion of the editor for people who keep many
// test files. It shares the editor's core, so a file it passes opens in the
// editor exactly as reported.
#include "checkcommand.h"

#include <QCoreApplication>
#include <QTextStream>

namespace
{

enum ExitStatus { AllRead = 0, SomeNotRead = 1, UsageError = 2 };

const char* const kUsage =
    "Usage: vorkel-tool check FILE...\n"
    "       vorkel-tool --help\n"
    "\n"
    "check   Reads each test file (.xtest) the way File > Open does and prints one\n"
    "        line per file: its name, then either \"ok\" with the title and the\n"
    "        numbers of questions, answers and right answers, or the message the\n"
    "        editor would show for it. Line breaks inside a message are shown\n"
    "        as \" | \".\n"
    "\n"
    "Exit status: 0 when every file was read to its end, 1 when any was not,\n"
    "2 when the command line is wrong.\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);

    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        out << kUsage;
        return AllRead;
    }
    if (args.isEmpty() || args[0] != u"check") {
        if (args.isEmpty())
            err << "vorkel-tool: no command given.\n\n";
        else
            err << "vorkel-tool: unknown command '" << args[0] << "'.\n\n";
        err << kUsage;
        return UsageError;
    }
    args.removeFirst();
    // "--" ends the options, so that a file whose name starts with "-" can be checked.
    bool optionsEnded = false;
    QStringList files;
    for (const QString& a : args) {
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.startsWith(u'-') && a.size() > 1) {
            if (a == u"--help" || a == u"-h") {
                out << kUsage;
                return AllRead;
            }
            err << "vorkel-tool: unknown option '" << a << "'.\n\n" << kUsage;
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
