// Qt's own texts (the buttons of message boxes, the file dialogs) in the
// interface language, from Qt's translations installed on the system.
#pragma once

#include <QString>

// Puts Qt's translation for the locale (such as "de_DE") in force in place of
// the one before; an empty locale, or one Qt has no translation for, leaves
// Qt's texts in English. True when a translation was loaded.
bool UseQtTranslations(const QString& locale);
// The locale whose Qt translation is in force; empty for English.
QString QtTranslationsLocale();
