#include "pluginhost.h"

#include "model.h"

#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <optional>

namespace
{

QString& hostProgramOverride()
{
    static QString path;
    return path;
}

int& nameTimeout()
{
    // Generous: loading a library with many dependencies takes a while, and a
    // plugin that is merely slow should keep its name.
    static int milliseconds = 5000;
    return milliseconds;
}

const QString kExtension = QStringLiteral(".xpl");

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Asks one helper run for the names of paths[indices]; fills in names for the
// plugins it answered. Returns the position in indices of the plugin the run
// was calling when it failed, or -1 when it answered for every one.
int askNames(const QStringList& paths, const QList<int>& indices,
             QList<std::optional<QString>>& names)
{
    PluginHostRequest request;
    request.command = PluginHostRequest::Command::Names;
    for (int i : indices)
        request.pluginPaths << paths.at(i);

    PluginHostRun run;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(nameTimeout());
    int answered = 0;
    QObject::connect(&run, &PluginHostRun::replyReceived, &loop, [&](const PluginHostReply& reply) {
        if (reply.kind != PluginHostReply::Kind::Name || reply.index >= quint32(indices.size()))
            return;
        const int i = indices.at(int(reply.index));
        names[i] = reply.status == PluginCallStatus::Done ? reply.name : fileNameOf(paths.at(i));
        ++answered;
        deadline.start();
    });
    QObject::connect(&run, &PluginHostRun::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &run, &PluginHostRun::cancel);
    if (run.start(request, nullptr)) {
        deadline.start();
        loop.exec();
    }
    for (int k = 0; k < indices.size(); ++k)
        if (!names.at(indices.at(k)))
            return k;
    return -1;
}

} // namespace

QString PluginsFolder()
{
    return ProgramFolder() + QStringLiteral("plugins") + QDir::separator();
}

QStringList ListPluginBaseNames(const QString& folder)
{
    QStringList baseNames;
    // Without QDir::Hidden and QDir::System, hidden entries and device files,
    // sockets and pipes are left out; folders stay in.
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : entries) {
        if (name.endsWith(kExtension, Qt::CaseSensitive))
            baseNames << name.chopped(kExtension.size());
    }
    return baseNames;
}

QString PluginPath(const QString& baseName)
{
    return PluginsFolder() + baseName + kExtension;
}

QString PluginHostProgram()
{
    if (!hostProgramOverride().isEmpty())
        return hostProgramOverride();
    return AddTrailingDelimiter(QCoreApplication::applicationDirPath()) +
           QStringLiteral("vorkel-plugin-host");
}

void SetPluginHostProgramForTesting(const QString& path)
{
    hostProgramOverride() = path;
}

void SetPluginNameTimeoutForTesting(int milliseconds)
{
    nameTimeout() = milliseconds > 0 ? milliseconds : 5000;
}

QString GetPluginName(const QString& path)
{
    return GetPluginNames({path}).value(0);
}

QStringList GetPluginNames(const QStringList& paths)
{
    QList<std::optional<QString>> names(paths.size());
    QList<int> all;
    for (int i = 0; i < paths.size(); ++i)
        all << i;
    if (!all.isEmpty()) {
        const int culprit = askNames(paths, all, names);
        if (culprit >= 0) {
            names[culprit] = fileNameOf(paths.at(culprit));
            for (int i : all) {
                if (!names.at(i) && askNames(paths, {i}, names) >= 0)
                    names[i] = fileNameOf(paths.at(i));
            }
        }
    }
    QStringList result;
    for (const std::optional<QString>& name : names)
        result << name.value_or(QString());
    return result;
}

PluginHostRun::PluginHostRun(QObject* parent) : QObject(parent)
{
    // What a plugin prints goes to the editor's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &PluginHostRun::readReplies);
    connect(&m_process, &QProcess::finished, this, &PluginHostRun::processFinished);
}

PluginHostRun::~PluginHostRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool PluginHostRun::start(const PluginHostRequest& request, QString* error)
{
    m_buffer.clear();
    m_failure.clear();
    m_cancelled = false;
    m_garbled = false;
    const QString program = PluginHostProgram();
    m_process.start(program, {}, QIODevice::ReadWrite);
    if (!m_process.waitForStarted()) {
        if (error)
            *error = QStringLiteral("Cannot start %1: %2").arg(program, m_process.errorString());
        return false;
    }
    m_process.write(MakeFrame(EncodeRequest(request)));
    m_process.closeWriteChannel();
    return true;
}

void PluginHostRun::cancel()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_cancelled = true;
    m_process.kill();
}

bool PluginHostRun::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void PluginHostRun::readReplies()
{
    m_buffer += m_process.readAllStandardOutput();
    while (!m_garbled) {
        QByteArray payload;
        const FrameStatus status = TakeFrame(m_buffer, &payload);
        if (status == FrameStatus::Incomplete)
            return;
        PluginHostReply reply;
        if (status == FrameStatus::Invalid || !DecodeReply(payload, &reply, nullptr)) {
            // Nothing after a damaged frame can be trusted.
            m_garbled = true;
            m_process.kill();
            return;
        }
        emit replyReceived(reply);
    }
}

void PluginHostRun::processFinished(int exitCode, QProcess::ExitStatus status)
{
    readReplies();
    if (m_cancelled)
        m_failure = QStringLiteral("cancelled");
    else if (m_garbled)
        m_failure = QStringLiteral("the plugin host sent a damaged reply");
    else if (status == QProcess::CrashExit)
        m_failure = QStringLiteral("the plugin host crashed");
    else if (exitCode != 0)
        m_failure = QStringLiteral("the plugin host ended with code %1").arg(exitCode);
    else if (!m_buffer.isEmpty())
        m_failure = QStringLiteral("the plugin host ended in the middle of a reply");
    emit finished();
}

QList<PluginQuestionData> PluginQuestionsOf(const TQuestList& quests)
{
    QList<PluginQuestionData> copy;
    copy.reserve(quests.count());
    for (const auto& quest : quests.quests()) {
        PluginQuestionData q;
        q.text = quest->Text;
        q.answers.reserve(quest->answerCount());
        for (const auto& answer : quest->Answers)
            q.answers << PluginAnswerData{answer->Text, answer->IsRight};
        copy << q;
    }
    return copy;
}
