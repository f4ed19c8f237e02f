// What the main window should hold after each command, worked out from the
// commands' rules alone: the test, the selections, the labels' form, the
// editing box, the messages. The monkey test runs the same commands on the
// real window and compares.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ExpectedAnswer {
    QString text;
    bool right = false;
};

struct ExpectedQuest {
    QString text;
    QList<ExpectedAnswer> answers;
};

class ExpectedEditor
{
public:
    QList<ExpectedQuest> quests;
    QString title;
    int quest = -1;  // selected question, -1 for none
    int answer = -1; // selected answer line, -1 for none
    bool oneRight = true;
    // The labels show their bare captions (after New, Open, a language pick)
    // until the next question view refresh.
    bool labelsBare = true;
    // What the editing box must show now, when a command has said so.
    std::optional<QString> box;
    // Plain messages the last command should have shown.
    int messages = 0;

    // The question view refresh, with the one-right rule.
    void refresh()
    {
        labelsBare = false;
        answer = -1;
        if (quest < 0)
            return;
        ExpectedQuest& q = quests[quest];
        box = q.text;
        bool seenRight = false;
        bool cleared = false;
        for (ExpectedAnswer& a : q.answers) {
            if (seenRight && a.right && oneRight) {
                a.right = false;
                cleared = true;
            }
            seenRight = seenRight || a.right;
        }
        if (cleared)
            ++messages;
    }

    // The answer click; nothing when no answer is selected.
    void answerClick()
    {
        if (quest >= 0 && answer >= 0)
            box = quests[quest].answers[answer].text;
    }

    // `t` is the editing box's content at the moment the command runs.
    void addQuest(const QString& t)
    {
        if (t.isEmpty())
            return;
        quests.append({t, {}});
        quest = int(quests.size()) - 1;
        refresh();
    }
    void delQuest()
    {
        if (quest < 0)
            return;
        quests.removeAt(quest);
        quest = -1;
        refresh();
    }
    void saveQuest(const QString& t)
    {
        if (t.isEmpty() || quest < 0)
            return;
        quests[quest].text = t;
        refresh();
    }
    void addAnswer(const QString& t)
    {
        if (quest < 0 || t.isEmpty())
            return;
        quests[quest].answers.append({t, false});
        refresh();
    }
    void delAnswer()
    {
        if (quest < 0 || answer < 0)
            return;
        quests[quest].answers.removeAt(answer);
        refresh();
    }
    // Keeps the answer selected and runs no refresh: labels and marks stay.
    void saveAnswer(const QString& t)
    {
        if (t.isEmpty() || quest < 0 || answer < 0)
            return;
        quests[quest].answers[answer].text = t;
        answerClick();
    }
    void toggleRight()
    {
        if (quest < 0 || answer < 0)
            return;
        ExpectedAnswer& a = quests[quest].answers[answer];
        a.right = !a.right;
        refresh();
    }
    void toggleOneRight()
    {
        oneRight = !oneRight;
        refresh();
    }
    void newTest()
    {
        quests.clear();
        title.clear();
        quest = answer = -1;
        labelsBare = true;
        box = QString();
    }

    // Lines as the lists show them.
    QStringList answerLines() const
    {
        QStringList lines;
        if (quest >= 0) {
            for (const ExpectedAnswer& a : quests[quest].answers)
                lines << (a.right ? QStringLiteral("+ ") : QStringLiteral("- ")) + a.text;
        }
        return lines;
    }
    QStringList questLines() const
    {
        QStringList lines;
        for (const ExpectedQuest& q : quests)
            lines << q.text;
        return lines;
    }
    // First 15 characters of the question, " -> ", first 15 of the answer.
    QStringList overviewLines() const
    {
        QStringList lines;
        for (const ExpectedQuest& q : quests) {
            for (const ExpectedAnswer& a : q.answers)
                lines << q.text.left(15) + QStringLiteral(" -> ") + a.text.left(15);
        }
        return lines;
    }
    QString questLabel(const QString& caption) const
    {
        if (labelsBare)
            return caption;
        return QStringLiteral("%1: %2 / %3").arg(caption).arg(quest + 1).arg(quests.size());
    }
    QString answerLabel(const QString& caption) const
    {
        if (labelsBare)
            return caption;
        if (quest < 0)
            return caption + QLatin1Char(':');
        return QStringLiteral("%1: %2").arg(caption).arg(quests[quest].answers.size());
    }
};
