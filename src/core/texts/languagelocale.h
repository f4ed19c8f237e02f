// Which locale a language file is written for, so that the texts Qt supplies
// itself (standard buttons, file dialogs) can follow the interface language.
#pragma once

#include <QString>

// The key of the language section that may name the file's locale, such as
// "de" or "pt_BR"; it is not one of the interface texts.
inline constexpr char LanguageLocaleKey[] = "Locale";

// The locale of the language file at path whose language name is languageName:
// the locale its Locale key names, when that names a language; otherwise the
// language whose own or English name is languageName, in any letter case
// ("Deutsch", "German", "русский"); otherwise empty, for English.
QString LanguageFileLocale(const QString& path, const QString& languageName);

// The locale for a language name alone, by the rule above; empty when none.
QString LocaleForLanguageName(const QString& languageName);
