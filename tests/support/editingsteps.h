// The small steps of the editing tests on the main window: what goes into the
// editing box, which answer is selected, and what the answer view and the
// overview show, line for line.
#pragma once

#include "editorinput.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringList>

inline QStringList answerLines(const QObject* m)
{
    QStringList lines;
    lines << RowTexts(lbxAnswers(m));
    return lines;
}

inline QStringList overviewLines()
{
    QStringList lines;
    lines << RowTexts(lbxFull(FindLister()));
    return lines;
}

inline void type(const QObject* m, const QString& text)
{
    moText(m)->setPlainText(text);
}

inline void selectAnswer(const QObject* m, int row)
{
    SelectRow(lbxAnswers(m), row);
}

// A key release alone, as the key commands act on it: the scan code says which
// key was pressed whatever the keyboard layout.
inline void sendKeyRelease(QWidget* target, int key, Qt::KeyboardModifiers mods, quint32 scanCode)
{
    QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, QString());
    QApplication::sendEvent(target, &release);
}
