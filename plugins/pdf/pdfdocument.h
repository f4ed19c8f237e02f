// The printable test as a PDF document: A4 pages with the questions, or with
// the answer key, and page numbers counting that document's pages.
#pragma once

#include "printsheet.h"
#include "printwords.h"
#include "vorkel/plugin.h"

#include <QString>

class QIODevice;

// Writes the PDF of part (the test or its key) to out. title has its line breaks as
// QChar::LineSeparator (SheetText). creator names the program in the document's properties. False,
// with the cause in *error, when nothing could be drawn.
bool WritePrintableTest(QIODevice* out, const VorkelTest& test, const QString& title,
                        const QString& creator, const PrintWords& words, SheetPart part,
                        QString* error);
