// The monkey: random commands on the real main window, through its buttons,
// keys, list clicks and menu items, each followed by a check of everything the
// window shows against what the commands' rules say it should show (an
// ExpectedEditor run beside it). Its commands are in monkeycommands.cpp and
// monkeylists.cpp, its checks in monkeychecks.cpp.
#pragma once

#include "expectededitor.h"
#include "fakedialogs.h"
#include "monkeyhands.h"
#include "texts/interlang.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

class Monkey
{
public:
    // folder: the program folder (language files go there); saveFolder:
    // where every step saves the test to check it.
    Monkey(QWidget* main, FakeDialogs& dialogs, const QString& folder, const QString& saveFolder,
           quint32 seed);

    // Runs one random command and checks the window; false on the first difference.
    bool step();

    QStringList steps;
    QString failure;

    // What the run reached, so that a log shows the commands had something to work on.
    QString reach() const;

private:
    int pick(int n) { return int(m_random.bounded(quint32(n))); }
    int pickWeighted(const QList<int>& weights);
    bool chance(int percent) { return pick(100) < percent; }

    void runRandomCommand();
    void actOnAnswer();
    QString randomText();
    void typeInBox();
    void apply(const QString& command, const QString& t);
    void clickButton();
    void keyCommand();

    // Left, right or Ctrl+left on an item, or a left click below the items.
    enum class Gesture { Left, Right, CtrlLeft, Below };
    Gesture randomGesture(int rows, bool roomBelow);
    static int selectionAfter(Gesture g, int selected, int row, bool* refresh);
    void clickList(const char* name, int* selected, bool questions);
    void clickQuestionList();
    void clickAnswerList();
    void arrowKey();

    template <typename Effect> void trigger(const char* name, Effect effect);
    void pickLanguage();
    void typeTitle();
    void saveAndReopen();

    bool differs(const QString& what, const QVariant& expected, const QVariant& actual);
    bool check(int messagesBefore);
    bool checkSavedTest();

    MonkeyHands m_hands;
    FakeDialogs& m_dialogs;
    QString m_folder;
    QString m_saveFolder;
    QRandomGenerator m_random;
    ExpectedEditor m_expected;
    TInterLang m_captions; // the texts of the language in force
    int m_mostQuests = 0;
    int m_mostAnswers = 0;
    int m_alerts = 0;
};
