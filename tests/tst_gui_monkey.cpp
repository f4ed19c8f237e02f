// Thousands of random commands on the real main window, through its buttons,
// keys, list clicks and menu items, each followed by a check of everything the
// window shows against what the commands' rules say it should show: the
// question list, the answer view of the selected question, the labels, the
// overview line for line, the editing box, the one-right rule, and the test as
// a save writes it and an open reads it back.
//
// The seed is fixed; VORKEL_MONKEY_SEED picks another, VORKEL_MONKEY_STEPS
// another length. A failure prints the seed and every step up to it.
#include "expectededitor.h"
#include "fakedialogs.h"
#include "interlang.h"
#include "monkeyhands.h"
#include "testfile.h"
#include "windowsfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace
{

constexpr quint32 kDefaultSeed = 20261217;
constexpr int kDefaultSteps = 5000;

quint32 EnvironmentNumber(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// A program folder with the shipped languages and a language whose file is a
// folder (picking it shows the missing-file message).
bool MakeProgramFolder(const QString& folder)
{
    QDir lang(folder);
    if (!lang.mkpath(QStringLiteral("lang/Gone.lng")) || !lang.cd(QStringLiteral("lang")))
        return false;
    const QDir shipped(QStringLiteral(VORKEL_PROGRAM_DIR "/lang"));
    const QStringList files = shipped.entryList({QStringLiteral("*.lng")}, QDir::Files);
    if (files.isEmpty())
        return false;
    for (const QString& name : files) {
        if (!QFile::copy(shipped.filePath(name), lang.filePath(name)))
            return false;
    }
    return true;
}

class Monkey
{
public:
    Monkey(QWidget* main, FakeDialogs& dialogs, const QString& folder, quint32 seed)
        : m_hands(main), m_dialogs(dialogs), m_folder(folder), m_random(seed)
    {
        m_captions.SetDefaults();
        m_expected.oneRight = m_hands.action("mmOneRight")->isChecked();
    }

    // Runs one random command and checks the window; false on the first difference.
    bool step()
    {
        m_expected.messages = 0;
        m_expected.box.reset();
        const int before = int(m_dialogs.messages.size());
        runRandomCommand();
        m_alerts += m_expected.messages;
        for (const ExpectedQuest& q : m_expected.quests)
            m_mostAnswers = qMax(m_mostAnswers, int(q.answers.size()));
        m_mostQuests = qMax(m_mostQuests, int(m_expected.quests.size()));
        return check(before) && checkSavedTest();
    }

    QStringList steps;
    QString failure;

    // What the run reached, so that a log shows the commands had something to work on.
    QString reach() const
    {
        return QStringLiteral("at most %1 questions, %2 answers to one question; %3 messages")
            .arg(m_mostQuests)
            .arg(m_mostAnswers)
            .arg(m_alerts);
    }

private:
    int pick(int n) { return int(m_random.bounded(quint32(n))); }
    // An index into `weights`, each as likely as its weight.
    int pickWeighted(const QList<int>& weights)
    {
        int roll = pick(std::accumulate(weights.cbegin(), weights.cend(), 0));
        int i = 0;
        while (roll >= weights.at(i))
            roll -= weights.at(i++);
        return i;
    }
    bool chance(int percent) { return pick(100) < percent; }

    void runRandomCommand()
    {
        const int roll = pick(100);
        if (roll < 14)
            typeInBox();
        else if (roll < 28)
            clickButton();
        else if (roll < 44)
            keyCommand();
        else if (roll < 52)
            clickQuestionList();
        else if (roll < 58)
            clickAnswerList();
        else if (roll < 73)
            actOnAnswer();
        else if (roll < 76)
            arrowKey();
        else if (roll < 82)
            trigger("mmOneRight", [this] { m_expected.toggleOneRight(); });
        else if (roll < 85)
            pickLanguage();
        else if (roll < 88)
            typeTitle();
        else if (roll < 94)
            saveAndReopen();
        else if (roll < 95)
            trigger("mmNew", [this] { m_expected.newTest(); });
        else if (roll < 97)
            trigger("mmOpen", [] {}); // cancelled: the test stays
        else
            trigger("mmViewList", [] {});
    }

    // Clicks an answer and at once toggles, deletes or rewrites it, by button
    // or by key, as a user works on answers; a command on the selected answer
    // seldom meets one otherwise, since every refresh clears that selection.
    void actOnAnswer()
    {
        QAbstractItemView* list = m_hands.list("lbxAnswers");
        const int rows = list->model()->rowCount();
        if (rows == 0) {
            steps << QStringLiteral("(no answer to work on)");
            return;
        }
        const int row = pick(rows);
        steps << QStringLiteral("left click %1 in lbxAnswers").arg(row);
        m_hands.clickRow(list, row, Qt::LeftButton, Qt::NoModifier);
        m_expected.answer = row;
        m_expected.answerClick();
        const int what = pickWeighted({6, 2, 3});
        if (what == 2) {
            const QString text = randomText();
            steps << QStringLiteral("paste \"%1\" into the editing box").arg(text);
            m_hands.box()->setFocus(Qt::MouseFocusReason);
            m_hands.enterText(text, false);
        }
        static const char* const buttons[] = {"btSetRight", "btDelAnswer", "btSaveAnswer"};
        static const KeyStroke keys[] = {kKeyStrokes.at(6), kKeyStrokes.at(4), kKeyStrokes.at(5)};
        QString t;
        if (chance(50)) {
            steps << QStringLiteral("click %1").arg(QLatin1String(buttons[what]));
            t = m_hands.boxText();
            m_hands.click(QLatin1String(buttons[what]));
        } else {
            // Ctrl+P acts in the answer list too.
            const QString control =
                what == 2 && chance(50) ? QStringLiteral("lbxAnswers") : QStringLiteral("moText");
            steps << QStringLiteral("%1 in %2").arg(QLatin1String(keys[what].name), control);
            m_hands.pressAndRelease(control, keys[what].key, keys[what].modifiers,
                                    [&] { t = m_hands.boxText(); });
        }
        apply(QLatin1String(buttons[what]), t);
    }

    // Texts with line breaks, Cyrillic, markup characters, blanks only, and
    // more than the overview's 15 characters.
    QString randomText()
    {
        static const QStringList words = {
            QStringLiteral("Paris"),
            QStringLiteral("2 + 2 = ?"),
            QStringLiteral("Лион"),
            QStringLiteral("a & b < c"),
            QStringLiteral(" "),
            QStringLiteral("\"q\""),
            QStringLiteral("Столица Франции?"),
            QStringLiteral("x"),
            QStringLiteral("line\nbreak"),
            QStringLiteral("a fairly long answer text"),
            QStringLiteral("+ -"),
        };
        QString text = words.at(pick(int(words.size())));
        if (chance(30))
            text += QString::number(pick(100));
        return text;
    }

    void typeInBox()
    {
        QPlainTextEdit* box = m_hands.box();
        box->setFocus(Qt::MouseFocusReason);
        if (chance(15)) {
            steps << QStringLiteral("clear the editing box");
            m_hands.clearBox();
            return;
        }
        const QString text = randomText();
        // Key by key only what a Latin-1 keyboard types; the rest is pasted.
        const bool typed =
            chance(40) && !text.contains(QLatin1Char('\n')) &&
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
        steps << QStringLiteral("%1 \"%2\" into the editing box")
                     .arg(typed ? QStringLiteral("type") : QStringLiteral("paste"), text);
        m_hands.enterText(text, typed);
    }

    // The command of a button or key, given the editing box's content as it runs.
    void apply(const QString& command, const QString& t)
    {
        if (command == QLatin1String("btAddQuest"))
            m_expected.addQuest(t);
        else if (command == QLatin1String("btDelQuest"))
            m_expected.delQuest();
        else if (command == QLatin1String("btSaveQuest"))
            m_expected.saveQuest(t);
        else if (command == QLatin1String("btAddAnswer"))
            m_expected.addAnswer(t);
        else if (command == QLatin1String("btDelAnswer"))
            m_expected.delAnswer();
        else if (command == QLatin1String("btSaveAnswer"))
            m_expected.saveAnswer(t);
        else if (command == QLatin1String("btSetRight"))
            m_expected.toggleRight();
    }

    void clickButton()
    {
        const QString name = kButtons.at(pickWeighted(kButtonWeights));
        steps << QStringLiteral("click %1").arg(name);
        const QString t = m_hands.boxText();
        m_hands.click(name);
        apply(name, t);
    }

    void keyCommand()
    {
        const QString control = kKeyControls.at(pick(int(kKeyControls.size())));
        KeyStroke key = kKeyStrokes.at(pickWeighted(kKeyWeights));
        // A plain key in a list searches its items: that is arrowKey's part.
        if (control.startsWith(QLatin1String("lbx")) && key.modifiers == Qt::NoModifier)
            key = kKeyStrokes.constLast();
        steps << QStringLiteral("%1 in %2").arg(QLatin1String(key.name), control);
        QString t;
        m_hands.pressAndRelease(control, key.key, key.modifiers, [&] { t = m_hands.boxText(); });
        m_expected.title = m_hands.titleText(); // a key may edit the title box
        if (!key.command)
            return;
        const bool inAnswers = control == QLatin1String("lbxAnswers");
        const bool acts = control == QLatin1String("moText") ||
                          control == QLatin1String("lbxQuests") || (inAnswers && key.inAnswerList);
        if (acts)
            apply(QLatin1String(key.command), t);
    }

    // Left, right or Ctrl+left on an item, or a left click below the items.
    enum class Gesture { Left, Right, CtrlLeft, Below };

    Gesture randomGesture(int rows, bool roomBelow)
    {
        const int roll = pick(rows > 0 ? 10 : 1);
        if (rows == 0 || roll == 0)
            return roomBelow ? Gesture::Below : Gesture::Left;
        if (roll < 6)
            return Gesture::Left;
        return roll < 8 ? Gesture::Right : Gesture::CtrlLeft;
    }

    // Where a gesture leaves the selection, and whether the list's refresh runs.
    static int selectionAfter(Gesture g, int selected, int row, bool* refresh)
    {
        int after = selected;
        switch (g) {
        case Gesture::Left:
            after = row;
            break;
        case Gesture::Right:
            after = row;
            break;
        case Gesture::CtrlLeft:
            after = row == selected ? -1 : row;
            break;
        case Gesture::Below:
            after = -1;
            break;
        }
        // A completed left click on an item refreshes even without a change.
        *refresh = after != selected || (g != Gesture::Right && g != Gesture::Below);
        return after;
    }

    void clickList(const char* name, int* selected, bool questions)
    {
        QAbstractItemView* list = m_hands.list(name);
        const int rows = list->model()->rowCount();
        const Gesture g = randomGesture(rows, m_hands.roomBelow(list));
        if (rows == 0 && g != Gesture::Below) {
            steps << QStringLiteral("(%1 is empty and full)").arg(QLatin1String(name));
            return;
        }
        const int row = g == Gesture::Below ? -1 : pick(rows);
        static const char* const names[] = {"left click", "right click", "Ctrl+click",
                                            "click below the items"};
        steps << QStringLiteral("%1 %2 in %3")
                     .arg(QLatin1String(names[int(g)]))
                     .arg(row)
                     .arg(QLatin1String(name));
        switch (g) {
        case Gesture::Left:
            m_hands.clickRow(list, row, Qt::LeftButton, Qt::NoModifier);
            break;
        case Gesture::Right:
            m_hands.clickRow(list, row, Qt::RightButton, Qt::NoModifier);
            break;
        case Gesture::CtrlLeft:
            m_hands.clickRow(list, row, Qt::LeftButton, Qt::ControlModifier);
            break;
        case Gesture::Below:
            m_hands.clickBelow(list);
            break;
        }
        bool refresh = false;
        *selected = selectionAfter(g, *selected, row, &refresh);
        if (!refresh)
            return;
        if (questions)
            m_expected.refresh();
        else
            m_expected.answerClick();
    }

    void clickQuestionList() { clickList("lbxQuests", &m_expected.quest, true); }
    void clickAnswerList() { clickList("lbxAnswers", &m_expected.answer, false); }

    // Down from no selection selects the first item; Up and Down stop at the ends.
    void arrowKey()
    {
        const bool questions = chance(50);
        const char* name = questions ? "lbxQuests" : "lbxAnswers";
        int& selected = questions ? m_expected.quest : m_expected.answer;
        const int rows = m_hands.list(name)->model()->rowCount();
        const bool down = selected < 0 || chance(50);
        steps << QStringLiteral("%1 in %2").arg(down ? "Down" : "Up", name);
        m_hands.pressAndRelease(QLatin1String(name), down ? Qt::Key_Down : Qt::Key_Up,
                                Qt::NoModifier, [] {});
        const int after = rows == 0 ? selected
                          : down    ? qMin(selected + 1, rows - 1)
                                    : qMax(selected - 1, 0);
        if (after == selected)
            return;
        selected = after;
        if (questions)
            m_expected.refresh();
        else
            m_expected.answerClick();
    }

    template <typename Effect> void trigger(const char* name, Effect effect)
    {
        steps << QStringLiteral("menu %1").arg(QLatin1String(name));
        m_hands.action(name)->trigger();
        effect();
    }

    void pickLanguage()
    {
        QList<QAction*> items;
        for (QAction* a : m_hands.menu("mmLang")->actions()) {
            if (!a->isSeparator())
                items << a;
        }
        QAction* item = items.at(pick(int(items.size())));
        steps << QStringLiteral("language %1").arg(item->text());
        item->trigger();
        m_captions.SetDefaults();
        if (item != m_hands.action("mmLangDefault")) {
            const QString name = QString(item->text()).remove(QLatin1Char('&'));
            const QString path =
                m_folder + QStringLiteral("/lang/") + name + QStringLiteral(".lng");
            if (QFileInfo(path).isFile())
                m_captions.LoadFromFile(path);
            else
                ++m_expected.messages;
        }
        m_expected.labelsBare = true;
    }

    void typeTitle()
    {
        if (chance(25)) {
            steps << QStringLiteral("clear the title");
            m_hands.clearTitle();
        } else {
            const QString word = QStringLiteral("T%1 &<").arg(pick(10));
            steps << QStringLiteral("type \"%1\" into the title").arg(word);
            m_hands.typeTitle(word);
        }
        m_expected.title = m_hands.titleText();
    }

    // Save, then Open of the same file: the test comes back as a file keeps it.
    void saveAndReopen()
    {
        steps << QStringLiteral("save and open again");
        const QString path = m_folder + QStringLiteral("/reopen.xtest");
        m_dialogs.saveAnswers.enqueue(path);
        m_hands.action("mmSave")->trigger();
        m_dialogs.openAnswers.enqueue(path);
        m_hands.action("mmOpen")->trigger();
        const QList<ExpectedQuest> saved = m_expected.quests;
        const QString title = m_expected.title;
        m_expected.newTest();
        if (saved.isEmpty()) {
            ++m_expected.messages; // no questions: the title is not taken
            return;
        }
        m_expected.title = title;
        for (const ExpectedQuest& q : saved) {
            if (q.answers.isEmpty()) {
                ++m_expected.messages; // the reading stops at a question without answers
                break;
            }
            m_expected.quests << q;
        }
    }

    bool differs(const QString& what, const QVariant& expected, const QVariant& actual)
    {
        if (expected == actual)
            return false;
        QDebug(&failure) << what << "\n   expected:" << expected << "\n   actual:  " << actual;
        return true;
    }

    bool check(int messagesBefore)
    {
        const ExpectedEditor& e = m_expected;
        const QStringList newMessages = m_dialogs.messages.mid(messagesBefore);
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
            differs("View list", m_hands.overviewShown(),
                    m_hands.action("mmViewList")->isChecked()))
            return false;
        if (e.box && differs("editing box", *e.box, m_hands.boxText()))
            return false;
        return true;
    }

    // The test as the program holds it: saved through File > Save, read back.
    bool checkSavedTest()
    {
        const QString path = m_folder + QStringLiteral("/check.xtest");
        m_dialogs.saveAnswers.enqueue(path);
        m_hands.action("mmSave")->trigger();
        const TestFileRead read = ReadTestFile(path);
        QList<ExpectedQuest> expected;
        for (const ExpectedQuest& q : m_expected.quests) {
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
            for (const auto& a : q->Answers)
                answers << (a->IsRight ? u'+' : u'-') + a->Text;
            got << q->Text + QStringLiteral(": ") + answers.join(QStringLiteral(" | "));
        }
        if (differs("saved test", want, got) ||
            differs("save errors", 0, int(m_dialogs.errors.size())))
            return false;
        if (!m_expected.quests.isEmpty() && differs("saved title", m_expected.title, read.title))
            return false;
        // With the option on, the shown question never keeps two right answers.
        if (m_expected.oneRight && m_expected.quest >= 0 &&
            m_expected.quest < int(read.quests.size())) {
            int right = 0;
            for (const auto& a : read.quests[size_t(m_expected.quest)]->Answers)
                right += a->IsRight ? 1 : 0;
            if (differs("right answers of the shown question", true, right <= 1))
                return false;
        }
        return true;
    }

    MonkeyHands m_hands;
    FakeDialogs& m_dialogs;
    QString m_folder;
    QRandomGenerator m_random;
    ExpectedEditor m_expected;
    TInterLang m_captions; // the texts of the language in force
    int m_mostQuests = 0;
    int m_mostAnswers = 0;
    int m_alerts = 0;
};

} // namespace

class TestGuiMonkey : public QObject
{
    Q_OBJECT
private slots:
    void randomCommandsKeepTheWindowTrue();
};

void TestGuiMonkey::randomCommandsKeepTheWindowTrue()
{
    const quint32 seed = EnvironmentNumber("VORKEL_MONKEY_SEED", kDefaultSeed);
    const int count = int(EnvironmentNumber("VORKEL_MONKEY_STEPS", kDefaultSteps));
    QTemporaryDir folder;
    QVERIFY(MakeProgramFolder(folder.path()));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, folder.path());
    QWidget* main = windows.main();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    Monkey monkey(main, dialogs, folder.path(), seed);
    for (int i = 0; i < count; ++i) {
        if (monkey.step())
            continue;
        qWarning().noquote() << "Monkey seed" << seed << "(VORKEL_MONKEY_SEED), steps:";
        for (int s = 0; s < monkey.steps.size(); ++s)
            qWarning().noquote() << QStringLiteral("%1: %2").arg(s + 1).arg(monkey.steps.at(s));
        QFAIL(qPrintable(QStringLiteral("seed %1, step %2 (%3): %4")
                             .arg(seed)
                             .arg(i + 1)
                             .arg(monkey.steps.constLast(), monkey.failure)));
    }
    qInfo().noquote() << "seed" << seed << "," << count << "steps:" << monkey.reach();
}

QTEST_MAIN(TestGuiMonkey)
#include "tst_gui_monkey.moc"
