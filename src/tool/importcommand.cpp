#include "importcommand.h"

#include "lineescape.h"
#include "plugins/pluginimport.h"
#include "pluginscommand.h"
#include "testfile/testfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

const char* const kImportUsage =
    "import   --plugin NAME|FILE INPUT -o OUT.xtest\n"
    "         Reads INPUT with a plugin that imports, through the same helper\n"
    "         the editor uses for File > Import, and writes the test it holds to\n"
    "         the test file OUT.xtest (replaced whole when it exists). Whatever\n"
    "         the plugin could not bring in is printed on standard error, one\n"
    "         line each, after the input's name. NAME and FILE as for export.\n"
    "         Exit status 0 when OUT was written, 1 when the plugin could not\n"
    "         read INPUT (the cause is printed) or failed, crashed or hung, or\n"
    "         OUT could not be written, 2 when the command line is wrong, a\n"
    "         plugin NAME that is not installed included.\n";

namespace
{

enum ExitStatus { Written = 0, NotWritten = 1, UsageError = 2 };

struct ImportArgs {
    QString plugin;
    bool help = false;
    QString input;
    QString output;
};

bool parseArgs(const QStringList& args, ImportArgs* parsed, QString* error)
{
    bool optionsEnded = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded || a == u"-" || !a.startsWith(u'-')) {
            files << a;
        } else if (a == u"--") {
            optionsEnded = true;
        } else if (a == u"--help" || a == u"-h") {
            parsed->help = true;
            return true;
        } else if (a == u"--plugin" || a == u"-o") {
            if (i + 1 == args.size()) {
                *error = QStringLiteral("%1 needs a value.").arg(a);
                return false;
            }
            (a == u"-o" ? parsed->output : parsed->plugin) = args.at(++i);
        } else {
            *error = QStringLiteral("unknown option '%1'.").arg(a);
            return false;
        }
    }
    if (parsed->plugin.isEmpty())
        *error = QStringLiteral("import needs --plugin NAME or FILE.");
    else if (parsed->output.isEmpty())
        *error = QStringLiteral("import needs -o OUT.xtest.");
    else if (files.size() != 1)
        *error = QStringLiteral("import needs exactly one input file.");
    else
        parsed->input = files.first();
    return error->isEmpty();
}

} // namespace

int RunImportCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                     QTextStream& err)
{
    ImportArgs parsed;
    QString error;
    if (!parseArgs(args, &parsed, &error)) {
        err << "vorkel-tool: " << error << "\n\nUsage: vorkel-tool " << kImportUsage;
        return UsageError;
    }
    if (parsed.help) {
        out << "Usage: vorkel-tool " << kImportUsage;
        return Written;
    }
    const QString pluginPath = ResolvePlugin(program, parsed.plugin, &error);
    if (pluginPath.isEmpty()) {
        err << "vorkel-tool: " << error << '\n';
        return UsageError;
    }
    // An input that cannot be opened: the cause, as export says it.
    QFile input(parsed.input);
    if (!input.open(QIODevice::ReadOnly)) {
        err << parsed.input << ": " << input.errorString() << '\n';
        return NotWritten;
    }
    input.close();

    const PluginImportResult result = ImportWithPlugin(program, pluginPath, parsed.input);
    if (result.end != PluginImportResult::End::Imported) {
        err << parsed.input << ": " << OneLineText(result.error) << '\n';
        return NotWritten;
    }
    for (const QString& note : result.notes)
        err << parsed.input << ": " << OneLineText(note) << '\n';
    err.flush();
    if (!WriteTestFile(parsed.output, result.title, result.quests, &error)) {
        err << parsed.output << ": " << OneLineText(error) << '\n';
        return NotWritten;
    }
    return Written;
}
