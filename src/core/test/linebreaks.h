// A line break inside a question, answer or title is CR LF, however it was
// typed or pasted: the test file, the plugins and the overview all see one
// convention (crlflines.h holds the rule, for the plugins too).
#pragma once

#include <QString>
#include <QStringView>

// `text` with every line break made CR LF: a lone LF, a lone CR and the
// Unicode line and paragraph separators (what a multi-line box holds between
// its lines) become CR LF; a CR LF pair stays one break.
QString WithCrLfLineBreaks(QStringView text);

// The text of a box that was given `read` and now holds `now`: what still
// stands as it was read keeps its characters (a lone LF, a lone CR, a line or
// paragraph separator), and only what was typed in between has its line
// breaks made CR LF. The typed part is what lies between the longest common
// start and the longest common end of the two.
QString WithTypedLineBreaks(QStringView read, QStringView now);
