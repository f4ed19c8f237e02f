/*
 * Works out the locale for a language file in two steps: the file's own Locale entry is tried
 * first, and the language name is looked up among Qt's locales when that entry is missing or names
 * no language. Both steps return an empty string for no answer, so a caller can tell that from a
 * real name such as de_DE.
 */
#include "texts/languagelocale.h"

#include "texts/interlangfile.h"
#include "texts/profile.h"

#include <QLocale>

namespace
{

QString localeNamed(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QLocale locale(trimmed);
    // An unknown name gives the C locale.
    return locale.language() == QLocale::C ? QString() : locale.name();
}

} // namespace

QString LocaleForLanguageName(const QString& languageName)
{
    const QString wanted = languageName.trimmed();
    if (wanted.isEmpty())
        return {};
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : all) {
        // The unrestricted query can also list the C locale, which belongs to no language and must
        // not be matched.
        if (locale.language() == QLocale::C)
            continue;
        if (locale.nativeLanguageName().compare(wanted, Qt::CaseInsensitive) == 0 ||
            QLocale::languageToString(locale.language()).compare(wanted, Qt::CaseInsensitive) == 0)
            // The language's main locale: "Deutsch" is de_DE, not de_AT.
            return QLocale(locale.language()).name();
    }
    return {};
}

QString LanguageFileLocale(const QString& path, const QString& languageName)
{
    const ProfileFile file = ProfileFile::load(path);
    if (const auto named = file.value(QString::fromLatin1(LanguageSection),
                                      QString::fromLatin1(LanguageLocaleKey))) {
        QString locale = localeNamed(*named);
        if (!locale.isEmpty())
            return locale;
    }
    return LocaleForLanguageName(languageName);
}
