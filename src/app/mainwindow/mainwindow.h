// The main window: the whole editor, its start-up sequence and every command.
//
// Its components, flags and handlers are its own: the user reaches them
// through the window (tests find the components by their object names).
// The window builds its components and runs the editing commands; the
// Language menu (LanguageMenu), the Export menu with the export run
// (PluginMenu), the Import menu with the import run (ImportMenu) and the
// opening of dropped test files (TestFileDrop) are collaborators of their
// own, to which the window's handlers of those menus forward. The class is split over several
// files:
//   mainwindow.cpp          start-up sequence, model access, event routing
//   mainwindow_components.cpp  the components, their layout and tab order
//   mainwindow_menus.cpp    the menus and the file dialogs' settings
//   mainwindow_actions.cpp  the editing commands' actions: handler, texts, button, key
//   mainwindow_edit.cpp     editing commands, question view refresh, key releases
//   mainwindow_texts.cpp    ApplyLanguage
//   mainwindow_file.cpp     New, Open, Save, a test replaced by an import
//   mainwindow_session.cpp  settings file, exit query, about, plugin handlers
#pragma once

#include "application/commandguard.h"
#include "application/dialogs.h"
#include "program/keycommands.h"
#include "test/question.h"

#include <QDeadlineTimer>
#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class UniformListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class ImportMenu;
class LanguageMenu;
class PluginMenu;
class SelectionRefresh;
class SessionSettings;
class TAnswerList;
class TInterLang;
class TQuestList;
class TestDocument;
class RecoveryCopy;
class VorkelApp;

class TfmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window; its start-up sequence is FormCreate, run after.
    explicit TfmMain(VorkelApp& app, QWidget* parent = nullptr);

    // --- start-up, as the application object runs it ---
    // Texts, Language and Export menus, settings, an empty test.
    void FormCreate();
    // Waits until every plugin has given its name or deadline has passed,
    // handling no input meanwhile; a name that comes later captions its item then.
    void CollectPluginNames(QDeadlineTimer deadline);
    // Last start-up step: when an editor left a recovery copy of a test with
    // unsaved changes, offers to restore it.
    void OfferRecoveredTest();
    // The questions of the test, which the overview window lists.
    const TQuestList& quests() const { return *questList; }
    // The overview window showed or hid: View list follows, and the focus
    // comes back to this window.
    void OverviewShownChanged(bool shown);
    // Opens the test file at path as File > Open does once its dialog has
    // given the path: the start-up's file (vorkel FILE) comes this way.
    void OpenTestFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // --- components (object names as their member names) ---
    QLineEdit* edTitle;
    QLabel* lbQuests;
    QLabel* lbAnswers;
    QFrame* Bevel1;
    UniformListView* lbxQuests;
    UniformListView* lbxAnswers;
    QPushButton* btAddQuest;
    QPushButton* btDelQuest;
    QPushButton* btSaveQuest;
    QPushButton* btAddAnswer;
    QPushButton* btDelAnswer;
    QPushButton* btSaveAnswer;
    QPushButton* btSetRight;
    QPlainTextEdit* moText;
    QStatusBar* StatusBar1;

    QMenu* mmFile;
    QAction* mmNew;
    QAction* mmOpen;
    QAction* mmSave;
    QMenu* mmExportTo;
    QAction* mmPluginsSub;
    QMenu* mmImportFrom;
    QAction* mmImportSub;
    QAction* mmExit;
    QMenu* mmOptions;
    QAction* mmViewList;
    QAction* mmOneRight;
    QMenu* mmLang;
    QAction* mmLangDefault;
    QMenu* mmHelp;
    QAction* mmAbout;
    QAction* mmPluginsInfo;

    FileDialogSpec odOpen;
    FileDialogSpec sdSave;
    FileDialogSpec sdExport;

    // The test: its title (which edTitle shows and edits), its questions and
    // whether it differs from what was last saved, opened or made new.
    TestDocument* m_test;
    // The test's questions; the model behind lbxQuests.
    TQuestList* questList;
    // The answers of the selected question; the model behind lbxAnswers.
    TAnswerList* answerList;
    // The copy of the test kept while it has unsaved changes.
    RecoveryCopy* m_recovery;

    // True once the overview window exists: until then neither the overview
    // refresh nor ApplyLanguage touches it.
    bool ListerReady() const;
    bool FirstActivation = true;

    // --- model access used by the commands ---
    int selectedQuestIndex() const;
    const TQuest* selectedQuest() const;
    int selectedAnswerIndex() const;
    // Selects a question (-1 for none) without running the question view refresh.
    void selectQuest(int index);
    // Removes a question; the selection is cleared without a refresh.
    void removeQuest(int index);
    // Empties the answer view without running the answer click.
    void emptyAnswerView();
    // Shows the answers of question `index` afresh, none selected.
    void showAnswersOf(int index);
    // The editing box's content as the model holds texts (line breaks CR LF).
    QString editorText() const;

    // --- building (mainwindow_components.cpp, mainwindow_menus.cpp) ---
    void createComponents();
    // Puts the components in the client area's layouts.
    void arrangeComponents(QWidget* client);
    void createMenus();
    void createFileDialogs();

    // --- editing (mainwindow_edit.cpp) ---
    void lbxQuestsClick();
    void lbxAnswersClick();
    void btAddQuestClick();
    void btDelQuestClick();
    void btSaveQuestClick();
    void btAddAnswerClick();
    void btDelAnswerClick();
    void btSaveAnswerClick();
    void btSetRightClick();
    void mmOneRightClick();
    void moTextKeyUp(QKeyEvent* event);
    // True when the editing box must not act on this key press itself.
    bool moTextKeyDown(QKeyEvent* event) const;
    void lbxAnswersKeyUp(QKeyEvent* event);
    void RefreshOverview();
    void ToggleOverview();
    void mmViewListClick();

    // --- the editing commands' actions (mainwindow_actions.cpp) ---
    // One row per editing command; defined there.
    struct EditCommand;
    static const std::vector<EditCommand>& editCommands();
    struct EditAction {
        const EditCommand* command;
        QAction* action;
    };
    std::vector<EditAction> m_editActions;
    // Makes the actions, shown on their buttons.
    void createEditActions();
    void applyEditCommandTexts(const TInterLang& texts);
    const EditAction* editActionForKey(KeyCommand key) const;
    // Triggers the action of a key's command, if any and enabled.
    void runKeyCommand(KeyCommand key);
    // True when the editing box must not act on the press of this command key.
    bool editorSkipsKeyPress(KeyCommand key) const;

    // --- texts (mainwindow_texts.cpp) ---
    void ApplyLanguage(bool listerReady);

    // --- files (mainwindow_file.cpp) ---
    void NewTest();
    void mmNewClick();
    void mmOpenClick();
    void mmSaveClick();
    // The Save command; true when the test was written.
    bool SaveTest();
    // With unsaved changes, asks whether to save them first: true when they
    // were saved or may be dropped, false when the command must stop.
    bool MayDiscardChanges();
    // The imported test in place of the editor's, as Open puts a file's; no
    // test file holds it yet, so it has unsaved changes.
    void ReplaceWithImported(const QString& title, TQuests quests);

    // --- the Language menu (LanguageMenu) ---
    void FillLanguageMenu();

    // --- plugins (PluginMenu; the installed plugins window) ---
    // Adds an item per plugin found; until a plugin has given its name, its
    // item shows its file name marked as provisional.
    void ExpandPlugins();
    void mmPluginsInfoClick();

    // --- settings, exit, about (mainwindow_session.cpp) ---
    // Start-up step: read OneRight and Language from the settings file.
    void ReadStartSettings();
    void FormActivate();
    // Asks before the exit; on Yes writes the settings file.
    void FormCloseQuery(bool& CanClose);
    void WriteSettings();
    void mmExitClick();
    void mmAboutClick();

    VorkelApp& m_app;
    LanguageMenu* m_languages = nullptr;
    PluginMenu* m_plugins = nullptr;
    ImportMenu* m_imports = nullptr;
    SessionSettings* m_session = nullptr;
    // The application's message boxes and file dialogs.
    UserDialogs& dialogs() const;
    // A slot running one of this window's commands; an error it does not
    // catch is shown in the error box.
    template <typename F> auto guarded(F command)
    {
        return [this, command] { RunCommand(dialogs(), this, command); };
    }
    auto command(void (TfmMain::*handler)())
    {
        return guarded([this, handler] { (this->*handler)(); });
    }
    // Run the question view refresh and the answer click on every change of
    // the lists' selections that no command makes.
    SelectionRefresh* m_questsRefresh = nullptr;
    SelectionRefresh* m_answersRefresh = nullptr;
    // A control's filter ran the command of the key release now on its way:
    // the window's own key-up leaves it alone.
    bool m_releaseTakenByControl = false;
};
