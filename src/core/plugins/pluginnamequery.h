// Asks plugins for their display names: one vorkel-plugin-name process asks
// every plugin at once, each in a process of its own, so that one slow,
// hanging or crashing plugin neither delays nor harms the others; the
// answers come as they are ready.
#pragma once

#include "program/programpaths.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class NameHelperProcess;
class QSocketNotifier;

class PluginNameQuery : public QObject
{
    Q_OBJECT
public:
    // When the helper starts: at once, or when start() or waitForNames() is
    // called (the editor asks once its window is on the screen, so that the
    // helper and the plugins it loads do not compete with the window's start).
    enum class Start { Now, Later };

    // Starts program.pluginNameProgram with every path (see Start). A plugin
    // that has not answered within program.pluginNameTimeout of the start is
    // given up on and gets its file name.
    PluginNameQuery(const ProgramPaths& program, const QStringList& paths,
                    QObject* parent = nullptr, Start when = Start::Now);
    // Kills the helper (and with it the plugins' processes) if still running.
    ~PluginNameQuery() override;

    int count() const { return int(m_entries.size()); }
    bool isAnswered(int index) const { return m_entries.at(index).name.has_value(); }
    bool isFinished() const { return m_unanswered == 0; }
    // What the plugin's ExportName gave (empty for a null name), or its file
    // name when the call failed or ran out of time; a null text until then.
    QString name(int index) const { return m_entries.at(index).name.value_or(QString()); }
    QStringList names() const;
    // Whether the plugin at index imports (it has ImportFilter and ImportTest),
    // and the open dialog's filters it names; known once it has answered.
    bool imports(int index) const { return m_entries.at(index).importFilter.has_value(); }
    QString importFilter(int index) const
    {
        return m_entries.at(index).importFilter.value_or(QString());
    }

    // Starts the helper of a query made to start later; once only.
    void start();
    // Starts the query if it has not started, then waits until every plugin
    // has answered or deadline has passed, handling no user input meanwhile;
    // true when every plugin has answered.
    bool waitForNames(QDeadlineTimer deadline);

signals:
    // The name of the plugin at index is known (see name()).
    void nameAnswered(int index);
    // Every plugin has answered; emitted once.
    void finished();

private:
    struct Entry {
        QString path;
        std::optional<QString> name;
        std::optional<QString> importFilter;
    };

    void readAnswers();
    void takeAnswers();
    void helperEnded();
    void stopHelper();
    void settle(int index, const QString& name, std::optional<QString> importFilter = std::nullopt);
    void giveUp(int index, const QString& cause);
    void giveUpOnTheRest();
    void giveUpOnAll(const QString& cause);

    QList<Entry> m_entries;
    // Until the start: the helper to start and the requests for it.
    QString m_helperProgram;
    QByteArray m_requests;
    bool m_started = false;
    std::unique_ptr<NameHelperProcess> m_helper;
    QSocketNotifier* m_replies = nullptr;
    QByteArray m_stream;
    int m_unanswered = 0;
    int m_timeout = kDefaultPluginNameTimeout;
    // Gives up on the plugins still silent when their time is up.
    QTimer m_giveUpTimer;
};
