#include "pluginmenus/pluginmenu.h"

#include "application/commandguard.h"
#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "mainwindow/menucaptions.h"
#include "pluginmenus/pluginwait.h"
#include "plugins/pluginclient.h"
#include "plugins/pluginlog.h"
#include "plugins/pluginnamequery.h"
#include "program/appinfo.h"
#include "test/model.h"
#include "test/onelinetext.h"
#include "texts/accesskeys.h"
#include "texts/interlang.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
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

QString itemName(int index)
{
    return QStringLiteral("Plugin%1Click").arg(index);
}

} // namespace

PluginMenu::PluginMenu(VorkelApp& app, QMenu* menu, QWidget* window, const TQuestList* quests,
                       std::function<ExportInput()> input)
    : QObject(window), m_app(app), m_menu(menu), m_window(window), m_quests(quests),
      m_input(std::move(input))
{
}

void PluginMenu::ExpandPlugins()
{
    delete m_nameQuery;
    m_nameQuery = m_app.TakePluginNameQuery().release();
    m_nameQuery->setParent(this);
    for (int i = 0; i < m_app.PluginNames().size(); ++i) {
        auto* item = new QAction(m_menu);
        item->setObjectName(itemName(i));
        item->setData(i);
        m_menu->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] {
            RunCommand(m_app.Dialogs(), m_window, [this, item] { mmExportTest(item); });
        });
        captionPluginItem(i);
    }
    // A name that comes after the window is shown captions its item then.
    connect(m_nameQuery, &PluginNameQuery::nameAnswered, this, &PluginMenu::captionPluginItem);
}

void PluginMenu::CollectPluginNames(QDeadlineTimer deadline)
{
    if (m_nameQuery)
        m_nameQuery->waitForNames(deadline);
}

void PluginMenu::captionPluginItem(int index)
{
    auto* item = m_menu->findChild<QAction*>(itemName(index));
    if (!item || !m_nameQuery || index >= m_nameQuery->count())
        return;
    // Until its plugin answers, an item shows the plugin's file name marked
    // as provisional; it stays usable meanwhile.
    const QString caption =
        m_nameQuery->isAnswered(index)
            ? m_nameQuery->name(index)
            : QFileInfo(m_app.PluginPath(index)).fileName() + QStringLiteral("…");
    // Names show on one line: a tab would open the shortcut column, a line
    // break would make the item two lines high. The plugin's name shows as it
    // is: an "&" in it is no access key mark.
    const QString oneLine = OneLineText(caption);
    SetMenuCaption(item, EscapeAccessMarks(menuCaption(oneLine, m_menu->font())));
    item->setStatusTip(QStringLiteral("Plugin #%1: %2").arg(index + 1).arg(oneLine));
    AssignMenuAccessKeys(m_menu);
}

void PluginMenu::mmExportTest(QAction* item)
{
    const int i = item->data().toInt();
    if (i < 0 || i >= m_app.PluginNames().size())
        return;

    const ExportInput input = m_input();
    PluginExportRequest request;
    request.pluginPath = m_app.PluginPath(i);
    request.questions = m_quests->quests();
    request.oneRight = input.oneRight;
    request.title = input.title;
    request.alertText = m_app.Lang()->TextAlert2;
    request.appTitle = ApplicationTitle();
    request.dialog = input.dialog;
    // The helper's dialogs stay above the window; a window never shown has none.
    request.parentWindow = m_window->isVisible() ? std::uint64_t(m_window->winId()) : 0;

    const PluginExportOutcome outcome =
        RunPluginExport(m_app.programPaths, m_window, request, m_app.Lang()->TextExportWorking);
    // A library that does not load ends the command silently, as does a
    // successful export or one the user cancelled.
    if (outcome.kind == PluginExportOutcome::Kind::NotLoaded)
        qCInfo(lcPlugins).noquote()
            << "Plugin" << request.pluginPath << "did not load for the export:" << outcome.cause;
    if (outcome.kind == PluginExportOutcome::Kind::Failed) {
        qCWarning(lcPlugins).noquote()
            << "Export through" << request.pluginPath << "failed:" << outcome.cause;
        m_app.Dialogs().message(m_window, QStringLiteral("Error exporting!"));
    }
}
