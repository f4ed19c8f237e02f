// Keeping each report of vorkel-tool on one line, whatever the file names and
// texts hold.
#pragma once

#include <QByteArray>
#include <QString>

// A file name as given on the command line (its bytes), shown on one line:
// valid UTF-8 is shown as it is, except that a backslash is doubled and control
// characters are written as C escapes (\n, \r, \t, \xHH; \u2028 and the like for
// the non-ASCII ones); a byte that is not part of valid UTF-8 is written \xHH.
QString EscapeFileName(const QByteArray& name);

// A title or message shown on one line: line breaks (CR LF, CR or LF) become
// " | ", other control characters C escapes as in EscapeFileName. Backslashes are
// shown as they are.
QString OneLineText(const QString& text);
