// Putting the texts of the text table on the windows.
#include "mainwindow/mainwindow.h"

#include "application/vorkelapp.h"
#include "mainwindow/menucaptions.h"
#include "overview/lister.h"
#include "pluginmenus/aboutplugins.h"
#include "texts/interlang.h"
#include "uniformlistview.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace
{

// Captions go through SetMenuCaption, not a bare setText, so that the stored copy
// AssignMenuAccessKeys works from changes with the language too.
void setItem(QAction* item, const QString& caption, const QString& hint)
{
    SetMenuCaption(item, caption);
    item->setStatusTip(hint);
}

} // namespace

// Can run again at each language change: every text is set outright from the table, whatever was
// shown before.
void TfmMain::ApplyLanguage(bool listerReady)
{
    const TInterLang& t = *m_app.Lang();
    applyEditCommandTexts(t);
    lbQuests->setText(t.CaptionlbQuests);
    lbAnswers->setText(t.CaptionlbAnswers);
    lbxQuests->setStatusTip(t.CaptionListQuests);
    lbxAnswers->setStatusTip(t.CaptionListAnswers);
    edTitle->setStatusTip(t.CaptionTitle);
    moText->setStatusTip(t.CaptionMemo);
    SetMenuCaption(mmFile->menuAction(), t.CaptionMenuFile);
    setItem(mmNew, t.CaptionMenuNew, t.HintMenuNew);
    setItem(mmOpen, t.CaptionMenuOpen, t.HintMenuOpen);
    setItem(mmSave, t.CaptionMenuSave, t.HintMenuSave);
    SetMenuCaption(mmExportTo->menuAction(), t.CaptionMenuExport);
    SetMenuCaption(mmImportFrom->menuAction(), t.CaptionMenuImport);
    setItem(mmExit, t.CaptionMenuExit, t.HintMenuExit);
    SetMenuCaption(mmOptions->menuAction(), t.CaptionMenuOptions);
    setItem(mmViewList, t.CaptionMenuViewList, t.HintMenuViewList);
    setItem(mmOneRight, t.CaptionMenuOneRight, t.HintMenuOneRight);
    SetMenuCaption(mmHelp->menuAction(), t.CaptionMenuHelp);
    setItem(mmAbout, t.CaptionMenuAbout, t.HintMenuAbout);
    SetMenuCaption(mmPluginsInfo, t.CaptionMenuPluginsList);
    SetMenuCaption(mmPluginsSub, t.CMInstalledPlugins);
    SetMenuCaption(mmImportSub, t.CMInstalledPlugins);
    // The title reuses the menu caption without its access key marks, which a title bar would show
    // literally: "&Plugins" becomes "Plugins". remove edits in place, hence the copy of the const
    // table's text.
    if (m_app.fmPlugins())
        m_app.fmPlugins()->setWindowTitle(QString(t.CaptionMenuPluginsList).remove(u'&'));
    if (listerReady && m_app.fmLister())
        m_app.fmLister()->SetListHint(t.CaptionListFull);
    // Must come after the last SetMenuCaption: each of those calls replaced the marked text, and a
    // key can be unique only once all captions of its menu are known.
    AssignMenuAccessKeys(menuBar()->actions());
}
