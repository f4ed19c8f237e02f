#include "plainmessagebox.h"

std::unique_ptr<QMessageBox> MakePlainMessageBox(QMessageBox::Icon icon, const QString& caption,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, QString(), buttons, parent);
    // The format first: setText() would otherwise decide it from the text.
    box->setTextFormat(Qt::PlainText);
    // Line breaks inside texts are CR LF; a plain-text label breaks the line at
    // the LF and would show the CR as a character of its own.
    box->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return box;
}
