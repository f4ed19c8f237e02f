/*
 * Picks the sheet's fixed wording for a language, one complete PrintWords for each case. The
 * strings go into the struct by position, so their order here must follow the order of its fields.
 * All six fields are strings, so two swapped entries would still compile and show up only on
 * paper.
 */
#include "printwords.h"

PrintWords PrintWordsFor(QLocale::Language language)
{
    switch (language) {
    case QLocale::German:
        return {
            QStringLiteral("Name:"),           QStringLiteral("Mehrere Antworten sind richtig."),
            QStringLiteral("Lösungen"),        QStringLiteral("keine richtige Antwort"),
            QStringLiteral("keine Antworten"), QStringLiteral("Seite %1 von %2")};
    case QLocale::Spanish:
        return {QStringLiteral("Nombre:"),
                QStringLiteral("Hay varias respuestas correctas."),
                QStringLiteral("Clave de respuestas"),
                QStringLiteral("ninguna respuesta correcta"),
                QStringLiteral("sin respuestas"),
                QStringLiteral("Página %1 de %2")};
    // French typography puts a space before the colon, so the one in the name line belongs there.
    case QLocale::French:
        return {QStringLiteral("Nom :"),          QStringLiteral("Plusieurs réponses sont justes."),
                QStringLiteral("Corrigé"),        QStringLiteral("aucune réponse juste"),
                QStringLiteral("aucune réponse"), QStringLiteral("Page %1 sur %2")};
    case QLocale::Russian:
        return {QStringLiteral("Имя:"),        QStringLiteral("Верных ответов несколько."),
                QStringLiteral("Ответы"),      QStringLiteral("нет верного ответа"),
                QStringLiteral("нет ответов"), QStringLiteral("Страница %1 из %2")};
    // English has no case of its own and comes from here too, so each value of language gets a
    // full set.
    default:
        return {QStringLiteral("Name:"),      QStringLiteral("Several answers are right."),
                QStringLiteral("Answer key"), QStringLiteral("no right answer"),
                QStringLiteral("no answers"), QStringLiteral("Page %1 of %2")};
    }
}
