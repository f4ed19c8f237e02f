// The main window's components, found as a user finds them: by what they are
// (their object names), never through the window's own members. Each finder
// is named after the component it returns; a missing component ends the test
// program, since every later step would act on nothing.
#pragma once

#include "test/document.h"
#include "test/model.h"
#include "texts/settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

template <typename T> T* FindPart(const QObject* window, const char* name)
{
    T* part = window->findChild<T*>(QLatin1String(name));
    if (!part)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    return part;
}

#define VORKEL_PART(Type, name)                                                                    \
    inline Type* name(const QObject* window)                                                       \
    {                                                                                              \
        return FindPart<Type>(window, #name);                                                      \
    }

VORKEL_PART(QLineEdit, edTitle)
VORKEL_PART(QLabel, lbQuests)
VORKEL_PART(QLabel, lbAnswers)
VORKEL_PART(QFrame, Bevel1)
VORKEL_PART(QAbstractItemView, lbxQuests)
VORKEL_PART(QAbstractItemView, lbxAnswers)
VORKEL_PART(QPushButton, btAddQuest)
VORKEL_PART(QPushButton, btDelQuest)
VORKEL_PART(QPushButton, btSaveQuest)
VORKEL_PART(QPushButton, btAddAnswer)
VORKEL_PART(QPushButton, btDelAnswer)
VORKEL_PART(QPushButton, btSaveAnswer)
VORKEL_PART(QPushButton, btSetRight)
VORKEL_PART(QPlainTextEdit, moText)
// The editing commands' actions, which the buttons and the keys trigger.
VORKEL_PART(QAction, acAddQuest)
VORKEL_PART(QAction, acDelQuest)
VORKEL_PART(QAction, acSaveQuest)
VORKEL_PART(QAction, acAddAnswer)
VORKEL_PART(QAction, acDelAnswer)
VORKEL_PART(QAction, acSaveAnswer)
VORKEL_PART(QAction, acSetRight)
VORKEL_PART(QStatusBar, StatusBar1)
VORKEL_PART(QMenu, mmFile)
VORKEL_PART(QMenu, mmExportTo)
VORKEL_PART(QMenu, mmOptions)
VORKEL_PART(QMenu, mmLang)
VORKEL_PART(QMenu, mmHelp)
VORKEL_PART(QAction, mmNew)
VORKEL_PART(QAction, mmOpen)
VORKEL_PART(QAction, mmSave)
VORKEL_PART(QAction, mmPluginsSub)
VORKEL_PART(QAction, mmExit)
VORKEL_PART(QAction, mmViewList)
VORKEL_PART(QAction, mmOneRight)
VORKEL_PART(QAction, mmLangDefault)
VORKEL_PART(QAction, mmAbout)
VORKEL_PART(QAction, mmPluginsInfo)
// The overview window's list.
VORKEL_PART(QAbstractItemView, lbxFull)

#undef VORKEL_PART

// The test the window shows, read through the question list's view.
inline const TQuestList* questList(const QObject* window)
{
    auto* quests = qobject_cast<const TQuestList*>(lbxQuests(window)->model());
    if (!quests)
        qFatal("the question list shows no test");
    return quests;
}

// The test the window edits: the document that owns its question list.
inline const TestDocument* testDocument(const QObject* window)
{
    auto* test = qobject_cast<const TestDocument*>(questList(window)->parent());
    if (!test)
        qFatal("the question list belongs to no test");
    return test;
}

// Clicks row `row` of a list with the left button, as the user does: the
// view scrolls to it first.
inline void ClickRow(QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The language whose Language item is checked, named as the settings file
// remembers it: the file's base name, or the built-in English.
inline QString CheckedLanguageName(const QObject* window)
{
    for (QAction* item : mmLang(window)->actions()) {
        if (!item->isChecked())
            continue;
        if (item->objectName() == QLatin1String("mmLangDefault"))
            return DefaultLanguageName();
        return item->data().toString().chopped(int(qstrlen(".lng")));
    }
    return QString();
}

// The selected row of a list, -1 when none is selected.
inline int SelectedRow(const QAbstractItemView* view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Picks a language from the Language menu: the item of the language file
// `name` (its base name), or the built-in English for DefaultLanguageName().
inline void ChooseLanguage(const QObject* window, const QString& name)
{
    for (QAction* item : mmLang(window)->actions()) {
        const bool english = item->objectName() == QLatin1String("mmLangDefault");
        if (english ? name == DefaultLanguageName()
                    : item->data().toString() == name + QStringLiteral(".lng")) {
            item->trigger();
            return;
        }
    }
    qFatal("the Language menu has no item for %s", qPrintable(name));
}

// Writes the settings file of program that asks for no overview, so that the
// main window's first activation leaves the overview hidden. Call it before
// the window is first shown.
inline bool AskForNoOverviewAtStart(const ProgramPaths& program)
{
    QFile file(SettingsFilePath(program));
    return file.open(QIODevice::WriteOnly) && file.write("[tester]\nViewList=False\n") > 0;
}

// Shows the main window and waits until it is active, the overview left
// hidden: key strokes then reach the window alone.
inline bool ShowActiveWithoutOverview(QWidget* main, const ProgramPaths& program)
{
    if (!AskForNoOverviewAtStart(program))
        return false;
    main->show();
    main->activateWindow();
    return QTest::qWaitForWindowActive(main);
}
