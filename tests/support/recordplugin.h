// What the recording fixture plugin (record.xpl) writes beside itself when it
// exports a test: every field the editor passed, one per line.
#pragma once

#include "program/appinfo.h"
#include "puttest.h"
#include "vorkel/plugin.h"

#include <QByteArray>
#include <QString>

// A text as the record writes it: its UTF-8 length, a colon, its bytes.
inline QByteArray field(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return QByteArray::number(utf8.size()) + ':' + utf8;
}

// What the recording fixture writes for these arguments.
inline QByteArray expectedRecord(bool oneRight, const QString& title, const QString& alert,
                                 const Questions& questions)
{
    QByteArray r = "version=" + QByteArray::number(VORKEL_TEST_VERSION) + "\nhost=yes\n";
    r += "one_right=" + QByteArray(oneRight ? "1" : "0") + '\n';
    r += "title=" + field(title) + '\n';
    r += "alert=" + field(alert) + '\n';
    r += "app=" + field(ApplicationTitle()) + '\n';
    r += "questions=" + QByteArray::number(questions.size()) + '\n';
    for (const Question& q : questions) {
        r += "q=" + field(q.Text) + '\n';
        for (const Answer& a : q.Answers)
            r += "a=" + QByteArray(a.IsRight ? "1" : "0") + ',' + field(a.Text) + '\n';
    }
    return r;
}
