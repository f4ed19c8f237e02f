// Export plugins: the Export submenu, the export command and the installed
// plugins window.
#include "mainwindow.h"

#include "aboutplugins.h"
#include "appinfo.h"
#include "interlang.h"
#include "model.h"
#include "onelinetext.h"
#include "pluginhost.h"
#include "pluginlog.h"
#include "pluginnamequery.h"
#include "pluginwait.h"
#include "vorkelapp.h"

#include <QAction>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace
{

// A plugin's name is the plugin's to choose; the menu keeps its own shape
// whatever it is. Wider names end in an ellipsis in the menu; the hint and the
// installed plugins window show them whole.
constexpr int kMaxMenuCaptionWidth = 400; // pixels
// Longer names are cut to this many characters before they are measured, so
// that a huge name costs no more than a long one.
constexpr qsizetype kMaxMeasuredLength = 512;

QString menuCaption(const QString& oneLineName, const QFont& menuFont)
{
    QString name = oneLineName;
    if (name.size() > kMaxMeasuredLength) {
        qsizetype cut = kMaxMeasuredLength;
        if (name.at(cut - 1).isHighSurrogate())
            --cut;
        name.truncate(cut);
        name += QChar(0x2026); // the cut shows even when the rest would fit
    }
    return QFontMetrics(menuFont).elidedText(name, Qt::ElideRight, kMaxMenuCaptionWidth);
}

} // namespace

void TfmMain::ExpandPlugins()
{
    delete m_pluginNameQuery;
    m_pluginNameQuery = m_app.TakePluginNameQuery().release();
    m_pluginNameQuery->setParent(this);
    for (int i = 0; i < m_app.PluginNames().size(); ++i) {
        auto* item = new QAction(mmExportTo);
        item->setObjectName(QStringLiteral("Plugin%1Click").arg(i));
        item->setData(i);
        mmExportTo->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { mmExportTest(item); });
        captionPluginItem(i);
    }
    // A name that comes after the window is shown captions its item then.
    connect(m_pluginNameQuery, &PluginNameQuery::nameAnswered, this, &TfmMain::captionPluginItem);
}

void TfmMain::CollectPluginNames(QDeadlineTimer deadline)
{
    if (m_pluginNameQuery)
        m_pluginNameQuery->waitForNames(deadline);
}

void TfmMain::captionPluginItem(int index)
{
    auto* item = findChild<QAction*>(QStringLiteral("Plugin%1Click").arg(index));
    if (!item || !m_pluginNameQuery || index >= m_pluginNameQuery->count())
        return;
    // Until its plugin answers, an item shows the plugin's file name marked
    // as provisional; it stays usable meanwhile.
    const QString caption =
        m_pluginNameQuery->isAnswered(index)
            ? m_pluginNameQuery->name(index)
            : QFileInfo(m_app.PluginPath(index)).fileName() + QStringLiteral("…");
    // Names show on one line: a tab would open the shortcut column, a line
    // break would make the item two lines high. The plugin's name shows as it
    // is: an "&" in it is no access key mark.
    const QString oneLine = OneLineText(caption);
    SetMenuCaption(item,
                   menuCaption(oneLine, mmExportTo->font()).replace(u'&', QStringLiteral("&&")));
    item->setStatusTip(QStringLiteral("Plugin #%1: %2").arg(index + 1).arg(oneLine));
    AssignMenuAccessKeys();
}

void TfmMain::mmExportTest(QAction* item)
{
    const int i = item->data().toInt();
    if (i < 0 || i >= m_app.PluginNames().size())
        return;

    PluginExportRequest request;
    request.pluginPath = m_app.PluginPath(i);
    request.questions = PluginQuestionsOf(*questList);
    request.oneRight = mmOneRight->isChecked();
    request.title = testTitle();
    request.alertText = m_app.Lang()->TextAlert2;
    request.appTitle = ApplicationTitle();
    request.dialog = sdExport;
    // The helper's dialogs stay above this window; a window never shown has none.
    request.parentWindow = isVisible() ? std::uint64_t(winId()) : 0;

    const PluginExportOutcome outcome =
        RunPluginExport(this, request, m_app.Lang()->TextExportWorking);
    // A library that does not load ends the command silently, as does a
    // successful export or one the user cancelled.
    if (outcome.kind == PluginExportOutcome::Kind::NotLoaded)
        qCInfo(lcPlugins).noquote()
            << "Plugin" << request.pluginPath << "did not load for the export:" << outcome.cause;
    if (outcome.kind == PluginExportOutcome::Kind::Failed) {
        qCWarning(lcPlugins).noquote()
            << "Export through" << request.pluginPath << "failed:" << outcome.cause;
        m_app.Dialogs().message(this, QStringLiteral("Error exporting!"));
    }
}

void TfmMain::mmPluginsInfoClick()
{
    m_app.fmPlugins()->lbxPlugins->clear();
    {
        // Fresh names from every plugin; the editor keeps painting meanwhile.
        PluginNameQuery query(m_app.PluginPaths());
        InputBlocker blocker;
        QEventLoop loop;
        connect(&query, &PluginNameQuery::finished, &loop, &QEventLoop::quit);
        if (!query.isFinished())
            loop.exec();
        QStringList names = query.names();
        for (QString& name : names)
            name = OneLineText(name);
        m_app.fmPlugins()->lbxPlugins->addItems(names);
    }
    m_app.fmPlugins()->exec();
}
