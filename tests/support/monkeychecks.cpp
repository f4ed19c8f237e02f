// The monkey's checks after each command: everything the window shows, and
// the test as a save writes it, against the expected editor.
#include "monkey.h"

#include "testfile/testfile.h"

#include <QAction>
#include <QDebug>

// Resets the expectation, runs one command, then compares window and saved file. The save runs
// only when the window check has passed, so a failure leaves the first difference found.
bool Monkey::step()
{
    m_expected.messages = 0;
    // An empty box means the command says nothing about the editing box, and check() then skips
    // it.
    m_expected.box.reset();
    // The fake dialogs keep messages from all steps; this count lets check() look at the new ones
    // alone.
    const int before = int(m_dialogs.messages.size());
    runRandomCommand();
    m_alerts += m_expected.messages;
    // Taken before the checks, so the step that fails still counts towards the maxima.
    for (const ExpectedQuest& q : m_expected.quests)
        m_mostAnswers = qMax(m_mostAnswers, int(q.answers.size()));
    m_mostQuests = qMax(m_mostQuests, int(m_expected.quests.size()));
    return check(before) && checkSavedTest();
}

// True means a difference, so callers can chain calls with || and stop at the first one.
bool Monkey::differs(const QString& what, const QVariant& expected, const QVariant& actual)
{
    if (expected == actual)
        return false;
    QDebug(&failure) << what << "\n   expected:" << expected << "\n   actual:  " << actual;
    return true;
}

bool Monkey::check(int messagesBefore)
{
    const ExpectedEditor& e = m_expected;
    const QStringList newMessages = m_dialogs.messages.mid(messagesBefore);
    // Errors are compared as the whole list, so one error from a command fails the step. Messages
    // are compared by number, not by text. For "View list" the expected value comes from the
    // window itself: the menu mark must agree with whether the overview is shown.
    if (differs("errors", QStringList(), m_dialogs.errors) ||
        differs("messages", e.messages, int(newMessages.size())) ||
        differs("question list", e.questLines(), m_hands.rows("lbxQuests")) ||
        differs("selected question", e.quest, m_hands.selectedRow("lbxQuests")) ||
        differs("answer view", e.answerLines(), m_hands.rows("lbxAnswers")) ||
        differs("selected answer", e.answer, m_hands.selectedRow("lbxAnswers")) ||
        differs("question label", e.questLabel(m_captions.CaptionlbQuests),
                m_hands.label("lbQuests")) ||
        differs("answer label", e.answerLabel(m_captions.CaptionlbAnswers),
                m_hands.label("lbAnswers")) ||
        differs("overview", e.overviewLines(), m_hands.overviewRows()) ||
        differs("one right", e.oneRight, m_hands.action("mmOneRight")->isChecked()) ||
        differs("title", e.title, m_hands.titleText()) ||
        differs("View list", m_hands.overviewShown(), m_hands.action("mmViewList")->isChecked()))
        return false;
    if (e.box && differs("editing box", *e.box, m_hands.boxText()))
        return false;
    return true;
}

// The test as the program holds it: saved through File > Save, read back.
bool Monkey::checkSavedTest()
{
    const QString path = m_saveFolder + QStringLiteral("/check.xtest");
    // Queued before the trigger, since with no answer waiting the fake dialog returns an empty
    // name, as if cancelled.
    m_dialogs.saveAnswers.enqueue(path);
    m_hands.action("mmSave")->trigger();
    const TestFileRead read = ReadTestFile(path);
    QList<ExpectedQuest> expected;
    for (const ExpectedQuest& q : m_expected.quests) {
        // The saved test is expected to end before the first question without answers: with 2, 0
        // and 3 answers, only the first question is expected.
        if (q.answers.isEmpty())
            break;
        expected << q;
    }
    QStringList want;
    for (const ExpectedQuest& q : expected) {
        QStringList answers;
        for (const ExpectedAnswer& a : q.answers)
            answers << (a.right ? u'+' : u'-') + a.text;
        want << q.text + QStringLiteral(": ") + answers.join(QStringLiteral(" | "));
    }
    QStringList got;
    for (const auto& q : read.quests) {
        QStringList answers;
        for (const auto& a : q.Answers)
            answers << (a.IsRight ? u'+' : u'-') + a.Text;
        got << q.Text + QStringLiteral(": ") + answers.join(QStringLiteral(" | "));
    }
    // Errors are counted again because check() ran before this save.
    if (differs("saved test", want, got) || differs("save errors", 0, int(m_dialogs.errors.size())))
        return false;
    if (!m_expected.quests.isEmpty() && differs("saved title", m_expected.title, read.title))
        return false;
    // With the option on, the shown question never keeps two right answers.
    if (m_expected.oneRight && m_expected.quest >= 0 &&
        m_expected.quest < int(read.quests.size())) {
        // Counted in the file read back; a shown question beyond its end is skipped by the range
        // test above.
        int right = 0;
        for (const auto& a : read.quests[size_t(m_expected.quest)].Answers)
            right += a.IsRight ? 1 : 0;
        if (differs("right answers of the shown question", true, right <= 1))
            return false;
    }
    return true;
}
