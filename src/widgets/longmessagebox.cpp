/*
 * Builds a dialog on the stack from a wrapping label, a read-only text field and an OK button,
 * then blocks in exec() until the user closes it.
 */
#include "longmessagebox.h"

#include "program/appinfo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ShowLongMessage(QWidget* parent, const QString& intro, const QString& text)
{
    QDialog box(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("fmLongMessage"));
    box.setWindowTitle(ApplicationTitle());
    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("lbIntro"));
    // Set before the text, since a label's default format guesses from the text whether it is
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(intro);
    auto* lines = new QPlainTextEdit(&box);
    lines->setObjectName(QStringLiteral("moLines"));
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setPlainText(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOk"));
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    // Stretch 1 gives the text field the spare height when the box is resized.
    layout->addWidget(lines, 1);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    box.resize(560, 320);
    box.exec();
}
