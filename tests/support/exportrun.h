// Runs a shipped plugin's export through export_driver (tests/export), the way
// a command-line export would: no display, no platform chosen, the file name
// answered from the arguments. Collects the messages the plugin showed.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ExportRun {
    bool finished = false;
    int exitCode = -1;
    QStringList messages;
    QString errorOutput;
};

// args: the driver's options after the plugin and test, e.g. {"-o", path}.
inline ExportRun RunExport(const QString& plugin, const QString& testFile, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORKEL_EXPORT_DRIVER), QStringList{plugin, testFile} + args);
    ExportRun run;
    run.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    QStringList current;
    bool inMessage = false;
    for (const QString& line : lines) {
        if (line == QLatin1String("--- message")) {
            inMessage = true;
            current.clear();
        } else if (line == QLatin1String("--- end") && inMessage) {
            run.messages << current.join(u'\n');
            inMessage = false;
        } else if (inMessage) {
            current << line;
        }
    }
    return run;
}

// The golden file's content; with VORKEL_UPDATE_GOLDEN set, actual replaces it first.
inline QByteArray GoldenFile(const QString& path, const QByteArray& actual)
{
    if (qEnvironmentVariableIsSet("VORKEL_UPDATE_GOLDEN")) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
