// Texts shown where only one line fits: menu items, list rows.
#pragma once

#include <QString>

// The text with every line break (CR LF, CR, LF, the line and paragraph
// separators) and every tab or other control character turned into one space.
QString OneLineText(const QString& text);

// The mark a list row shows for a line break: a row is one line high, and a
// text cut at its first break would hide the rest of the row.
inline constexpr char16_t kLineBreakMark = u'\u21B5';

// The text as a list row shows it: every line break (CR LF, CR, LF, the line
// and paragraph separators) as kLineBreakMark, every tab or other control
// character as a space.
QString ListRowText(const QString& text);
