// Message boxes that show their text exactly as it is.
//
// A message may carry text the program did not write: a file name, a cause
// reported by the system, a plugin's message, a translator's text. Qt would
// take such text for markup as soon as it looks like HTML ("a<b c>d", "<i>"),
// and parts of it would vanish; these boxes never interpret it.
#pragma once

#include <QMessageBox>

#include <memory>

// A modal box with the given icon, caption, text and buttons; its text is plain.
std::unique_ptr<QMessageBox> MakePlainMessageBox(QMessageBox::Icon icon, const QString& caption,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QWidget* parent = nullptr);
