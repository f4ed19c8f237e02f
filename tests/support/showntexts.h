// Every text of the interface text table that the windows show, read from the
// control that shows it, to compare a whole language at once.
#pragma once

#include "languagefolder.h"
#include "mainwindowparts.h"
#include "texts/accesskeys.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QStringList>

// The field name of a table row (the two hints share their captions' keys).
inline QString fieldName(const TInterLang::Entry& e)
{
    // The row is recognised by its member pointer, because e.key cannot tell a hint from the
    // caption it shares the key with. Under one name, the later row would replace the earlier one
    // in the maps below, and shownTexts would find no entry for HintMenuNew.
    if (e.field == &TInterLang::HintMenuNew)
        return QStringLiteral("HintMenuNew");
    if (e.field == &TInterLang::HintMenuOpen)
        return QStringLiteral("HintMenuOpen");
    // For the other rows the key itself is the name, so the field strings in shownTexts have to
    // repeat the keys letter for letter, odd spellings such as "CaptionRightAnser" included.
    return QString::fromLatin1(e.key);
}

// The German text is looked up by e.key and stored under fieldName, so HintMenuNew and
// HintMenuOpen are each expected to show the value of the key they share with their caption.
inline QMap<QString, QString> germanTexts()
{
    QMap<QString, QString> texts;
    for (const TInterLang::Entry& e : TInterLang::Table())
        texts[fieldName(e)] = germanValue(e.key);
    return texts;
}

// Unlike germanTexts, this takes the default from the row itself, so a hint can have an English
// text that differs from its caption's although the two share a key.
inline QMap<QString, QString> englishTexts()
{
    QMap<QString, QString> texts;
    for (const TInterLang::Entry& e : TInterLang::Table())
        texts[fieldName(e)] = QString::fromUtf8(e.englishDefault);
    return texts;
}

// Every control that shows a text of the table, with the text it shows.
struct Shown {
    // Only names the control in a mismatch line; nothing is looked up by it.
    const char* control;
    // The name to look up in the maps of germanTexts and englishTexts, as fieldName gives it.
    QString field;
    // Read when the list is built, so after a change of language shownTexts has to be called
    // again.
    QString actual;
    bool menu; // access-key marks of the menu are not part of the text
};

// The last entry is read from the lister window, which FindLister looks up among the top-level
// widgets, so that window must exist as well as m. The title of the plugins window is not in this
// list; mismatches checks it separately.
inline QList<Shown> shownTexts(const QObject* m)
{
    // Takes an action, so that a submenu, passed as its menuAction(), is read in the same way as a
    // plain menu item.
    auto item = [](const char* control, const char* field, const QAction* a) {
        return Shown{control, field, a->text(), true};
    };
    // Serves button captions and label texts as well as hints: whatever has to match exactly,
    // ampersands included.
    auto tip = [](const char* control, const char* field, const QString& t) {
        return Shown{control, field, t, false};
    };
    return {
        tip("btAddQuest caption", "CaptionAddQuest", btAddQuest(m)->text()),
        tip("btAddQuest hint", "HintAddQuest", btAddQuest(m)->statusTip()),
        tip("btDelQuest caption", "CaptionDelQuest", btDelQuest(m)->text()),
        tip("btDelQuest hint", "HintDelQuest", btDelQuest(m)->statusTip()),
        tip("btSaveQuest caption", "CaptionSaveQuest", btSaveQuest(m)->text()),
        tip("btSaveQuest hint", "HintSaveQuest", btSaveQuest(m)->statusTip()),
        tip("btAddAnswer caption", "CaptionAddAnswer", btAddAnswer(m)->text()),
        tip("btAddAnswer hint", "HintAddAnswer", btAddAnswer(m)->statusTip()),
        tip("btDelAnswer caption", "CaptionDelAnswer", btDelAnswer(m)->text()),
        tip("btDelAnswer hint", "HintDelAnswer", btDelAnswer(m)->statusTip()),
        tip("btSaveAnswer caption", "CaptionSaveAnswer", btSaveAnswer(m)->text()),
        tip("btSaveAnswer hint", "HintSaveAnswer", btSaveAnswer(m)->statusTip()),
        tip("btSetRight caption", "CaptionRightAnser", btSetRight(m)->text()),
        tip("btSetRight hint", "HintRightAnser", btSetRight(m)->statusTip()),
        tip("lbQuests caption", "CaptionlbQuests", lbQuests(m)->text()),
        tip("lbAnswers caption", "CaptionlbAnswers", lbAnswers(m)->text()),
        tip("lbxQuests hint", "CaptionListQuests", lbxQuests(m)->statusTip()),
        tip("lbxAnswers hint", "CaptionListAnswers", lbxAnswers(m)->statusTip()),
        tip("edTitle hint", "CaptionTitle", edTitle(m)->statusTip()),
        tip("moText hint", "CaptionMemo", moText(m)->statusTip()),
        item("mmFile caption", "CaptionMenuFile", mmFile(m)->menuAction()),
        item("mmNew caption", "CaptionMenuNew", mmNew(m)),
        tip("mmNew hint", "HintMenuNew", mmNew(m)->statusTip()),
        item("mmOpen caption", "CaptionMenuOpen", mmOpen(m)),
        tip("mmOpen hint", "HintMenuOpen", mmOpen(m)->statusTip()),
        item("mmSave caption", "CaptionMenuSave", mmSave(m)),
        tip("mmSave hint", "HintMenuSave", mmSave(m)->statusTip()),
        item("mmExportTo caption", "CaptionMenuExport", mmExportTo(m)->menuAction()),
        item("mmExit caption", "CaptionMenuExit", mmExit(m)),
        tip("mmExit hint", "HintMenuExit", mmExit(m)->statusTip()),
        item("mmOptions caption", "CaptionMenuOptions", mmOptions(m)->menuAction()),
        item("mmViewList caption", "CaptionMenuViewList", mmViewList(m)),
        tip("mmViewList hint", "HintMenuViewList", mmViewList(m)->statusTip()),
        item("mmOneRight caption", "CaptionMenuOneRight", mmOneRight(m)),
        tip("mmOneRight hint", "HintMenuOneRight", mmOneRight(m)->statusTip()),
        item("mmHelp caption", "CaptionMenuHelp", mmHelp(m)->menuAction()),
        item("mmAbout caption", "CaptionMenuAbout", mmAbout(m)),
        tip("mmAbout hint", "HintMenuAbout", mmAbout(m)->statusTip()),
        item("mmPluginsInfo caption", "CaptionMenuPluginsList", mmPluginsInfo(m)),
        item("mmPluginsSub caption", "CMInstalledPlugins", mmPluginsSub(m)),
        tip("lbxFull hint", "CaptionListFull", lbxFull(FindLister())->statusTip()),
    };
}

// Differences between what the windows show and the given texts, one line each.
inline QStringList mismatches(const QMap<QString, QString>& texts)
{
    // Stays empty when everything matches; otherwise the lines follow the order of shownTexts,
    // with the window title last.
    QStringList out;
    for (const Shown& s : shownTexts(FindMainWindow())) {
        // A field missing from the map gives an empty string here, so a misspelt name is reported
        // as a mismatch as long as the control shows some text.
        const QString want = texts.value(s.field);
        const bool same =
            s.menu ? StripAccessMarks(s.actual) == StripAccessMarks(want) : s.actual == want;
        // All three texts go into one arg() call, so a "%1" or "%2" inside a shown text is not
        // taken for a place to fill.
        if (!same)
            out << QStringLiteral("%1: \"%2\", expected \"%3\"")
                       .arg(QLatin1String(s.control), s.actual, want);
    }
    // The plugins window takes its title from the caption of the menu item, but a title has no
    // access key: for a caption "&Plugins" the title must be "Plugins".
    const QString title = QString(texts.value("CaptionMenuPluginsList")).remove(u'&');
    if (FindPluginsWindow()->windowTitle() != title)
        out << QStringLiteral("fmPlugins title: \"%1\", expected \"%2\"")
                   .arg(FindPluginsWindow()->windowTitle(), title);
    return out;
}
