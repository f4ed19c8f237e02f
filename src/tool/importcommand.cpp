/*
 * Converts a file of another format into a test file by letting a plugin read it and then writing
 * the result itself. The shared command line step settles the plugin and the input,
 * ImportWithPlugin returns the title, questions and notes, and WriteTestFile stores them. Text
 * that comes from the plugin or from writing passes through OneLineText, so each message stays on
 * one line after the name it concerns.
 */
#include "importcommand.h"

#include "lineescape.h"
#include "plugincommandline.h"
#include "plugins/pluginimport.h"
#include "testfile/testfile.h"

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

int RunImportCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                     QTextStream& err)
{
    PluginCommandLine parsed;
    // The final false makes --one-right an unknown option for this command.
    const PluginCommandWords words{"import", kImportUsage, "OUT.xtest", "input file", false};
    if (const std::optional<int> ended =
            StartPluginCommand(program, args, words, &parsed, out, err))
        return *ended;

    const PluginImportResult result = ImportWithPlugin(program, parsed.pluginPath, parsed.input);
    // Anything but Imported ends here, before the output path has been touched.
    if (result.end != PluginImportResult::End::Imported) {
        err << parsed.input << ": " << OneLineText(result.error) << '\n';
        return NotWritten;
    }
    // Notes do not make the import fail: they are printed before the write, so they appear even
    // when the write then fails, and the status can still be 0.
    for (const QString& note : result.notes)
        err << parsed.input << ": " << OneLineText(note) << '\n';
    err.flush();
    QString error;
    if (!WriteTestFile(parsed.output, result.title, result.quests, &error)) {
        err << parsed.output << ": " << OneLineText(error) << '\n';
        return NotWritten;
    }
    return Written;
}
