// The monkey's commands on the editing box, the buttons, the keys and the
// menus, and what each should do to the expected editor.
#include "monkey.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>
#include <numeric>

Monkey::Monkey(QWidget* main, FakeDialogs& dialogs, const QString& folder,
               const QString& saveFolder, quint32 seed)
    : m_hands(main), m_dialogs(dialogs), m_folder(folder), m_saveFolder(saveFolder),
      m_random(seed)
{
    m_captions.SetDefaults();
    m_expected.oneRight = m_hands.action("mmOneRight")->isChecked();
}

QString Monkey::reach() const
{
    return QStringLiteral("at most %1 questions, %2 answers to one question; %3 messages")
        .arg(m_mostQuests)
        .arg(m_mostAnswers)
        .arg(m_alerts);
}

// An index into `weights`, each as likely as its weight.
int Monkey::pickWeighted(const QList<int>& weights)
{
    int roll = pick(std::accumulate(weights.cbegin(), weights.cend(), 0));
    int i = 0;
    while (roll >= weights.at(i))
        roll -= weights.at(i++);
    return i;
}

template <typename Effect> void Monkey::trigger(const char* name, Effect effect)
{
    steps << QStringLiteral("menu %1").arg(QLatin1String(name));
    m_hands.action(name)->trigger();
    effect();
}

void Monkey::runRandomCommand()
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
void Monkey::actOnAnswer()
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
QString Monkey::randomText()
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

void Monkey::typeInBox()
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
void Monkey::apply(const QString& command, const QString& t)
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

void Monkey::clickButton()
{
    const QString& name = kButtons.at(pickWeighted(kButtonWeights));
    steps << QStringLiteral("click %1").arg(name);
    const QString t = m_hands.boxText();
    m_hands.click(name);
    apply(name, t);
}

void Monkey::keyCommand()
{
    const QString& control = kKeyControls.at(pick(int(kKeyControls.size())));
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
    const bool acts = control == QLatin1String("moText") || control == QLatin1String("lbxQuests") ||
                      (inAnswers && key.inAnswerList);
    if (acts)
        apply(QLatin1String(key.command), t);
}

void Monkey::pickLanguage()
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
        const QString path = m_folder + QStringLiteral("/lang/") + name + QStringLiteral(".lng");
        if (QFileInfo(path).isFile())
            m_captions.LoadFromFile(path);
        else
            ++m_expected.messages;
    }
    m_expected.labelsBare = true;
}

void Monkey::typeTitle()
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
void Monkey::saveAndReopen()
{
    steps << QStringLiteral("save and open again");
    const QString path = m_saveFolder + QStringLiteral("/reopen.xtest");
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
