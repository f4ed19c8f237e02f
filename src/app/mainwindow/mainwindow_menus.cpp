// The main window's menus with their shortcuts, and the file dialogs' settings.
#include "mainwindow/mainwindow.h"

#include "mainwindow/languagemenu.h"
#include "mainwindow/menucaptions.h"
#include "mainwindow/sessionsettings.h"
#include "mainwindow/testfiledrop.h"
#include "pluginmenus/importmenu.h"
#include "pluginmenus/pluginmenu.h"
#include "test/document.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{

// The menu owns the new action. Its caption starts empty, and an item given no shortcut, such as
// mmPluginsInfo, gets an empty key sequence, which binds no key.
QAction* menuItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}

} // namespace

// The order matters: the actions come first, then the helpers that are handed pointers to them.
// questList is handed on by value as well, so it must be set before this runs.
void TfmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mmMain"));

    mmFile = bar->addMenu(QString());
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmNew = menuItem(mmFile, "mmNew", QKeySequence(Qt::CTRL | Qt::Key_N));
    mmOpen = menuItem(mmFile, "mmOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    mmSave = menuItem(mmFile, "mmSave", QKeySequence(Qt::CTRL | Qt::Key_S));
    mmFile->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmExportTo = mmFile->addMenu(QString());
    mmExportTo->setObjectName(QStringLiteral("mmExportTo"));
    mmPluginsSub = menuItem(mmExportTo, "mmPluginsSub");
    // Disabled, the item can be seen but not chosen; no handler is connected to it here.
    mmPluginsSub->setEnabled(false);
    mmImportFrom = mmFile->addMenu(QString());
    mmImportFrom->setObjectName(QStringLiteral("mmImportFrom"));
    mmImportSub = menuItem(mmImportFrom, "mmImportSub");
    mmImportSub->setEnabled(false);
    mmFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mmExit = menuItem(mmFile, "mmExit", QKeySequence(Qt::CTRL | Qt::Key_F4));

    mmOptions = bar->addMenu(QString());
    mmOptions->setObjectName(QStringLiteral("mmOptions"));
    mmViewList = menuItem(mmOptions, "mmViewList", QKeySequence(Qt::CTRL | Qt::Key_L));
    // A click flips the mark before triggered is emitted. setChecked() emits toggled but not
    // triggered, so code can correct the mark without running ToggleOverview() again.
    mmViewList->setCheckable(true);
    mmOneRight = menuItem(mmOptions, "mmOneRight", QKeySequence(Qt::CTRL | Qt::Key_R));
    mmOneRight->setCheckable(true);
    // Set before toggled is connected below, so this default does not run mmOneRightClick(), which
    // refreshes the question view.
    mmOneRight->setChecked(true);
    mmLang = mmOptions->addMenu(QString());
    mmLang->setObjectName(QStringLiteral("mmLang"));
    SetMenuCaption(mmLang->menuAction(), QStringLiteral("&Language"));
    // ListerReady() is asked each time the callback runs, not once while the menu is built.
    m_languages = new LanguageMenu(m_app, mmLang, this, [this] { ApplyLanguage(ListerReady()); });
    m_session = new SessionSettings(m_app, this, mmViewList, mmOneRight, m_languages);
    // Found by object name among the descendants of mmLang, so the language menu must be built
    // first; without a match the pointer is null.
    mmLangDefault = mmLang->findChild<QAction*>(QStringLiteral("mmLangDefault"));

    mmHelp = bar->addMenu(QString());
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmAbout = menuItem(mmHelp, "mmAbout", QKeySequence(Qt::CTRL | Qt::Key_F1));
    mmPluginsInfo = menuItem(mmHelp, "mmPluginsInfo");

    // Menu shortcuts act from anywhere in the main window.
    for (QAction* a : {mmNew, mmOpen, mmSave, mmExit, mmViewList, mmOneRight, mmAbout})
        a->setShortcutContext(Qt::WindowShortcut);

    connect(mmNew, &QAction::triggered, this, command(&TfmMain::mmNewClick));
    connect(mmOpen, &QAction::triggered, this, command(&TfmMain::mmOpenClick));
    connect(mmSave, &QAction::triggered, this, command(&TfmMain::mmSaveClick));
    connect(mmExit, &QAction::triggered, this, command(&TfmMain::mmExitClick));
    // Qt checks View list on the click; the overview's show or hide handler
    // then sets it to the overview's visibility.
    connect(mmViewList, &QAction::triggered, this, command(&TfmMain::mmViewListClick));
    // Whoever flips the option (the menu, its shortcut, the settings), the
    // selected question is brought into line at once.
    connect(mmOneRight, &QAction::toggled, this, command(&TfmMain::mmOneRightClick));
    connect(mmAbout, &QAction::triggered, this, command(&TfmMain::mmAboutClick));
    connect(mmPluginsInfo, &QAction::triggered, this, command(&TfmMain::mmPluginsInfoClick));

    // The callback gathers its input when it is called, so an export gets the title and the
    // one-right option as they stand then.
    m_plugins = new PluginMenu(m_app, mmExportTo, this, questList, [this] {
        return ExportInput{m_test->title(), mmOneRight->isChecked(), sdExport};
    });
    // The first hook asks about unsaved changes, and false means the test must stay. The second
    // replaces the test without asking, so it relies on the first having returned true.
    m_imports = new ImportMenu(m_app, mmImportFrom, this,
                               ImportHooks{[this] { return MayDiscardChanges(); },
                                           [this](const QString& title, TQuests quests) {
                                               ReplaceWithImported(title, std::move(quests));
                                           }});
    // A test file dropped on the window opens as File > Open opens it.
    new TestFileDrop(this, [this](const QString& path) {
        // The path is captured by copy, so the inner command does not depend on the reference
        // passed to the outer callback.
        RunCommand(dialogs(), this, [this, path] { OpenTestFile(path); });
    });
}

// Each assignment replaces the whole settings object, its folder included. NewTest() fills in
// initialFolder for all three, so this has to run before it.
void TfmMain::createFileDialogs()
{
    // Open and Save share these filters; the patterns in parentheses select the files shown.
    const QStringList testFilters = {QStringLiteral("XML Test File (*.xtest)"),
                                     QStringLiteral("XML File (*.xml)"),
                                     QStringLiteral("All files (*)")};
    odOpen = {QStringLiteral("Open XML Test from..."), testFilters, QStringLiteral("xtest"), {}};
    sdSave = {QStringLiteral("Save Test to..."), testFilters, QStringLiteral("xtest"), {}};
    sdExport = {QStringLiteral("Export Test to..."),
                {QStringLiteral("HTML File (*.html *.htm)"), QStringLiteral("JavaScript (*.js)"),
                 QStringLiteral("All files (*)")},
                QStringLiteral("html"),
                {}};
}
