// The printable test as a PDF document: A4 pages with the questions, the
// answer key on pages of its own at the end, and page numbers.
#pragma once

#include "printwords.h"
#include "vorkel/plugin.h"

#include <QString>

class QIODevice;

// Writes the PDF to out. title has its line breaks as QChar::LineSeparator
// (SheetText). creator names the program in the document's
// properties. False, with the cause in *error, when nothing could be drawn.
bool WritePrintableTest(QIODevice* out, const VorkelTest& test, const QString& title,
                        const QString& creator, const PrintWords& words, QString* error);
