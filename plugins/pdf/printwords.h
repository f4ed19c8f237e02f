// The printed sheet's own words, in the languages the program ships.
#pragma once

#include <QLocale>
#include <QString>

struct PrintWords {
    QString name;         // the line the student writes a name on
    QString severalRight; // under a question with more than one right answer
    QString answerKey;    // heading of the answer key
    QString noRight;      // a key entry for a question without a right answer
    QString noAnswers;    // a key entry for a question without answers
    QString page;         // "%1" this page, "%2" the number of pages
};

// The words for language; English for a language the program does not ship.
PrintWords PrintWordsFor(QLocale::Language language);
