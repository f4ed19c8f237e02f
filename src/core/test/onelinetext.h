// Texts shown where only one line fits: menu items, list rows.
#pragma once

#include <QString>

// The text with every line break (CR LF, CR, LF, the line and paragraph
// separators) and every tab or other control character turned into one space.
QString OneLineText(const QString& text);
