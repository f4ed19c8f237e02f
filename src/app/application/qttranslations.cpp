/*
 * Keeps at most one Qt translator installed, held with its locale in one static record that both
 * public functions go through.
 */
#include "application/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace
{

struct InForce {
    std::unique_ptr<QTranslator> translator;
    QString locale;
};

InForce& inForce()
{
    static InForce current;
    return current;
}

} // namespace

bool UseQtTranslations(const QString& locale)
{
    InForce& current = inForce();
    // The old translator is taken out before the new one is tried, so a failed load ends in
    // English with an empty locale, not in the previous language.
    if (current.translator) {
        QCoreApplication::removeTranslator(current.translator.get());
        current.translator.reset();
        current.locale.clear();
    }
    if (locale.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of the widgets the program uses.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The application holds only a pointer, so the record must own the translator beyond this
    // call.
    current.translator = std::move(translator);
    current.locale = locale;
    return true;
}

QString QtTranslationsLocale()
{
    return inForce().locale;
}
