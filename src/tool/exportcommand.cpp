/*
 * Exports one test file through a plugin that runs in a helper process, and decides from several
 * signs whether the output was really written. The shared command line step comes first, then the
 * test is read in full, and only then is the request built and started. Replies arrive as signals
 * while a local event loop runs, and leave the plugin's status and detail in local variables.
 * After the loop, the status, the run's own failure text and a before and after comparison of the
 * output file must all agree before success is returned.
 */
#include "exportcommand.h"

#include "plugincommandline.h"
#include "plugins/pluginclient.h"
#include "program/appinfo.h"
#include "test/model.h"
#include "testfile/testfile.h"
#include "texts/interlang.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>
#include <sys/stat.h>

const char* const kExportUsage =
    "export   --plugin NAME|FILE [--one-right] TEST.xtest -o OUT\n"
    "         Reads the test as File > Open does and hands it to an export plugin\n"
    "         through the same helper the editor uses; the plugin's request for a\n"
    "         file name is answered with OUT, and its messages are printed on\n"
    "         standard error. NAME is an installed plugin's name as `plugins`\n"
    "         lists it, or its file name without \".xpl\"; FILE is the path of a\n"
    "         plugin file. --one-right passes Options > Only one right answer as\n"
    "         checked. An existing OUT is replaced (the plugin writes it whole or\n"
    "         leaves it as it was). Exit status 0 when the plugin wrote OUT, 1 when\n"
    "         the test could not be read or the plugin failed, crashed or wrote\n"
    "         nothing, 2 when the command line is wrong, a plugin NAME that is not\n"
    "         installed included.\n";

namespace
{

// What identifies one state of a file: a write in place changes its change
// time, a replacement its inode. Empty when there is no file.
std::optional<struct stat> fileState(const QString& path)
{
    struct stat st {
    };
    // A failed stat of any kind counts as no file. stat follows symbolic links, so the state is
    // that of the link's target.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

bool sameState(const std::optional<struct stat>& a, const std::optional<struct stat>& b)
{
    // Two missing files count as the same state; a file that appeared or vanished counts as a
    // change.
    if (!a || !b)
        return !a && !b;
    // Size and modification time alone could match after a rewrite with equal content and a
    // restored time, so device, inode and change time are compared too.
    return a->st_dev == b->st_dev && a->st_ino == b->st_ino && a->st_size == b->st_size &&
           a->st_mtim.tv_sec == b->st_mtim.tv_sec && a->st_mtim.tv_nsec == b->st_mtim.tv_nsec &&
           a->st_ctim.tv_sec == b->st_ctim.tv_sec && a->st_ctim.tv_nsec == b->st_ctim.tv_nsec;
}

// Why a helper run that ended without an export result, or with a failed
// one, did not export.
QString failureOf(const std::optional<PluginCallStatus>& status, const QString& detail,
                  const PluginHostRun& run)
{
    // No status means that no export reply arrived, so the cause can only come from the run
    // itself.
    if (!status)
        return run.failure().isEmpty() ? QStringLiteral("the plugin host gave no result")
                                       : run.failure();
    switch (*status) {
    case PluginCallStatus::Done:
        break;
    case PluginCallStatus::NotLoaded:
        return detail.isEmpty() ? QStringLiteral("the plugin library did not load")
                                : QStringLiteral("the plugin library did not load: ") + detail;
    case PluginCallStatus::NoExport:
        return QStringLiteral("the plugin has no ExportTest");
    case PluginCallStatus::Exception:
        return QStringLiteral("the plugin raised an exception");
    }
    // Reached for Done, which RunExportCommand rules out before it calls this function.
    return {};
}

} // namespace

int RunExportCommand(const ProgramPaths& program, const QStringList& args, QTextStream& out,
                     QTextStream& err)
{
    PluginCommandLine parsed;
    // The last value, true, makes --one-right an accepted option here; import passes false.
    const PluginCommandWords words{"export", kExportUsage, "OUT", "test file", true};
    // A value means the command has already ended with its message printed, as after --help, where
    // it is 0.
    if (const std::optional<int> ended =
            StartPluginCommand(program, args, words, &parsed, out, err))
        return *ended;
    const QString pluginPath = parsed.pluginPath;
    QString error;

    // The editor's messages in their built-in English.
    static const TInterLang texts;
    TestFileRead read = ReadTestFile(parsed.input);
    QString readError;
    switch (read.end) {
    case TestFileEnd::Complete:
        break;
    case TestFileEnd::NoQuestions:
        readError = texts.TextAlert3;
        break;
    case TestFileEnd::QuestionWithoutAnswers:
        readError = texts.TextAlert4;
        break;
    case TestFileEnd::Failed:
        readError = read.error;
        break;
    }
    if (!readError.isEmpty()) {
        // The editor would open a partly read test, but exporting it would
        // silently drop the rest.
        err << parsed.input << ": " << readError << '\n';
        // Returning here keeps an existing output untouched, since the plugin has not been started
        // yet.
        return NotWritten;
    }

    PluginExportRequest request;
    request.pluginPath = pluginPath;
    // Only the questions are moved out of read; its title is still intact for the line below.
    request.questions = std::move(read.quests);
    request.oneRight = parsed.oneRight;
    request.title = read.title;
    request.alertText = texts.TextAlert2;
    request.appTitle = ApplicationTitle();
    request.batch = true;
    // An absolute path names the same file whatever folder the receiving process works in. The
    // state checks before and after use this same string.
    request.outputPath = QFileInfo(parsed.output).absoluteFilePath();

    // Must be taken before the run starts. Taken later, it could already include the plugin's
    // write, and a good export would look like no change.
    const std::optional<struct stat> before = fileState(request.outputPath);
    PluginHostRun run(program);
    std::optional<PluginCallStatus> status;
    QString detail;
    QEventLoop loop;
    // The lambda writes to locals by reference, so status and detail are read only after the loop
    // has ended. A message is passed on at once, while an export reply is kept for the checks
    // below.
    QObject::connect(&run, &PluginHostRun::replyReceived, &loop, [&](const PluginHostReply& reply) {
        if (const auto* message = std::get_if<PluginMessageReply>(&reply)) {
            err << message->text << '\n';
            err.flush();
        } else if (const auto* result = std::get_if<PluginExportReply>(&reply)) {
            status = result->status;
            detail = result->detail;
        }
    });
    // Connected before start, so that the end of the run is what stops the loop.
    QObject::connect(&run, &PluginHostRun::finished, &loop, &QEventLoop::quit);
    // When start fails the function leaves before exec, as there is no run whose end would quit
    // the loop.
    if (!run.start(request, &error)) {
        err << "vorkel-tool: " << error << '\n';
        return NotWritten;
    }
    loop.exec();

    const QString pluginFile = QFileInfo(pluginPath).fileName();
    if (!status || *status != PluginCallStatus::Done) {
        err << "vorkel-tool: " << pluginFile << ": " << failureOf(status, detail, run) << '\n';
        return NotWritten;
    }
    // A plugin can report Done and the run still fail afterwards, so the status alone is not
    // enough.
    if (!run.failure().isEmpty()) {
        err << "vorkel-tool: " << pluginFile << ": " << run.failure() << '\n';
        return NotWritten;
    }
    const std::optional<struct stat> after = fileState(request.outputPath);
    // Done is not proof of a file. If OUT existed before and keeps its inode, size and times, the
    // states match and the export counts as not written; if OUT was absent and now exists, they
    // differ and it passes.
    if (!after || sameState(before, after)) {
        err << "vorkel-tool: " << pluginFile << " wrote nothing to " << parsed.output << '\n';
        return NotWritten;
    }
    return Written;
}
