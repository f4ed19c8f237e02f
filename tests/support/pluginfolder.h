// A temporary program folder with a plugins/ folder into which a test copies
// the fixture plugins it needs, under any file name.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

struct PluginFolder {
    PluginFolder() { QDir(dir.path()).mkpath(QStringLiteral("plugins")); }

    QString programFolder() const { return dir.path(); }
    QString pluginsFolder() const { return dir.path() + QStringLiteral("/plugins/"); }
    QString path(const QString& fileName) const { return pluginsFolder() + fileName; }

    // Copies the fixture plugin NAME.xpl from the build tree as fileName.
    bool addFixture(const QString& fixture, const QString& fileName) const
    {
        return QFile::copy(QStringLiteral(VORKEL_FIXTURE_PLUGINS "/") + fixture +
                               QStringLiteral(".xpl"),
                           path(fileName));
    }
    bool addFixture(const QString& fixture) const
    {
        return addFixture(fixture, fixture + QStringLiteral(".xpl"));
    }
    // A file that passes the name test but is no library.
    bool addFile(const QString& fileName, const QByteArray& content = "not a library") const
    {
        QFile f(path(fileName));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

    QTemporaryDir dir;
};
