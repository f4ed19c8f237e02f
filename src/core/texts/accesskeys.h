// Access keys for menu captions.
//
// A caption may mark its access key with "&" ("&&" is a literal ampersand).
// Captions without a mark get one of their own, on the first letter or digit
// not yet taken by another caption of the same menu level, so that every item
// can be reached from the keyboard without changing the text it shows.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The access key of a caption (upper case), or a null QChar when it has none.
QChar AccessKeyOf(const QString& caption);

// The captions of one menu level, each given a mark unless it has one already
// or none of its letters is free.
QStringList AssignAccessKeys(const QStringList& captions);

// A caption with its marks removed: "&" dropped, "&&" kept as one "&".
QString StripAccessMarks(const QString& caption);

// A text shown as a caption exactly as it is (a language or plugin name):
// every "&" doubled, so that none is taken for a mark.
QString EscapeAccessMarks(const QString& text);
