/*
 * Does the work that export and import share before a plugin is called. The arguments are parsed
 * first, then help is answered, the plugin is resolved to a file and the input is opened as a
 * test. The first step that ends the command prints its message and returns an exit status; an
 * empty result tells the caller to go on with the filled in command line. The words passed in
 * adapt the messages and options to each command.
 */
#include "plugincommandline.h"

#include "pluginscommand.h"

#include <QFile>
#include <QTextStream>

namespace
{

bool parseArgs(const QStringList& args, const PluginCommandWords& words, PluginCommandLine* parsed,
               QString* error)
{
    // Once "--" is seen, every later argument is a file, even one like "-o".
    bool optionsEnded = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A lone "-" counts as a file name and not as an option.
        if (optionsEnded || a == u"-" || !a.startsWith(u'-')) {
            files << a;
        } else if (a == u"--") {
            optionsEnded = true;
        } else if (a == u"--help" || a == u"-h") {
            // Help ends parsing at once, before the required options are checked, so it works
            // without --plugin or -o. A mistake earlier in the arguments is still reported first.
            parsed->help = true;
            return true;
        } else if (words.oneRight && a == u"--one-right") {
            parsed->oneRight = true;
        } else if (a == u"--plugin" || a == u"-o") {
            // The next argument is taken as the value whatever it looks like, and a repeated
            // option keeps the last value.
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
    const QString command = QString::fromLatin1(words.command);
    // Only the first thing missing is reported, in the order plugin, output, input.
    if (parsed->plugin.isEmpty())
        *error = QStringLiteral("%1 needs --plugin NAME or FILE.").arg(command);
    else if (parsed->output.isEmpty())
        *error = QStringLiteral("%1 needs -o %2.").arg(command, QString::fromLatin1(words.output));
    else if (files.size() != 1)
        *error = QStringLiteral("%1 needs exactly one %2.")
                     .arg(command, QString::fromLatin1(words.input));
    else
        parsed->input = files.first();
    // Success is read from the error text, so the caller must pass an empty string.
    return error->isEmpty();
}

} // namespace

std::optional<int> StartPluginCommand(const ProgramPaths& program, const QStringList& args,
                                      const PluginCommandWords& words, PluginCommandLine* line,
                                      QTextStream& out, QTextStream& err)
{
    QString error;
    // On success with help set, the other fields may still be empty, so help has to be handled
    // before they are used.
    if (!parseArgs(args, words, line, &error)) {
        err << "vorkel-tool: " << error << "\n\nUsage: vorkel-tool " << words.usage;
        return UsageError;
    }
    if (line->help) {
        out << "Usage: vorkel-tool " << words.usage;
        return Written;
    }
    // A name that no installed plugin has is a wrong command line, like a
    // wrong option.
    line->pluginPath = ResolvePlugin(program, line->plugin, &error);
    if (line->pluginPath.isEmpty()) {
        err << "vorkel-tool: " << error << '\n';
        return UsageError;
    }
    // An input that cannot be opened: the cause alone, without the place in
    // the file that a reading error has.
    QFile input(line->input);
    // The open is only a trial: the file closes when this function returns, and the command opens
    // the input again by its path.
    if (!input.open(QIODevice::ReadOnly)) {
        err << line->input << ": " << input.errorString() << '\n';
        return NotWritten;
    }
    return std::nullopt;
}
