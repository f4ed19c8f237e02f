// Export plugins: discovery at start-up, the export command and the
// installed plugins window.
#include "mainwindow.h"

#include "aboutplugins.h"
#include "appinfo.h"
#include "globals.h"
#include "interlang.h"
#include "model.h"
#include "onelinetext.h"
#include "pluginhost.h"
#include "pluginwait.h"

#include <QAction>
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

QStringList pluginPaths()
{
    QStringList paths;
    for (const QString& baseName : PluginNames)
        paths << PluginPath(baseName);
    return paths;
}

} // namespace

void TfmMain::ExpandPlugins()
{
    PluginNames = ListPluginBaseNames(PluginsFolder());
    const QStringList captions = GetPluginNames(pluginPaths());
    for (int i = 0; i < PluginNames.size(); ++i) {
        // Names show on one line: a tab would open the shortcut column, a line
        // break would make the item two lines high.
        const QString caption = OneLineText(captions.value(i));
        auto* item = new QAction(mmExportTo);
        item->setObjectName(QStringLiteral("Plugin%1Click").arg(i));
        // The plugin's name shows as it is: an "&" in it is no access key mark.
        SetMenuCaption(
            item, menuCaption(caption, mmExportTo->font()).replace(u'&', QStringLiteral("&&")));
        item->setData(i);
        item->setStatusTip(QStringLiteral("Plugin #%1: %2").arg(i + 1).arg(caption));
        mmExportTo->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { mmExportTest(item); });
    }
    AssignMenuAccessKeys();
}

void TfmMain::mmExportTest(QAction* item)
{
    const int i = item->data().toInt();
    if (i < 0 || i >= PluginNames.size())
        return;

    PluginHostRequest request;
    request.command = PluginHostRequest::Command::Export;
    request.pluginPaths = {PluginPath(PluginNames.at(i))};
    request.questions = PluginQuestionsOf(*questList);
    request.oneRight = mmOneRight->isChecked();
    request.title = edTitle->text();
    request.alertText = Lang->TextAlert2;
    request.appTitle = ApplicationTitle();
    request.dialog = {sdExport.title, sdExport.filters, sdExport.defaultSuffix,
                      sdExport.initialFolder};
    // The helper's dialogs stay above this window; a window never shown has none.
    request.parentWindow = isVisible() ? quint64(winId()) : 0;

    const PluginExportOutcome outcome = RunPluginExport(this, request);
    // A library that does not load ends the command silently, as does a
    // successful export or one the user cancelled.
    if (outcome.kind == PluginExportOutcome::Kind::Failed)
        Dialogs().message(this, QStringLiteral("Error exporting!"));
}

void TfmMain::mmPluginsInfoClick()
{
    fmPlugins->lbxPlugins->clear();
    {
        // Fresh names from every plugin; the editor keeps painting meanwhile.
        InputBlocker blocker;
        QStringList names = GetPluginNames(pluginPaths());
        for (QString& name : names)
            name = OneLineText(name);
        fmPlugins->lbxPlugins->addItems(names);
    }
    fmPlugins->ShowModal();
}
