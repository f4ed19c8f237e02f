// `vorkel-tool check`: reads test files as File > Open does and reports on each.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextStream;

// The line reported for one file, named by its bytes as given on the command
// line: the name, then "ok" with the title and the counts, or the message the
// editor would show for it; always one line (see lineescape.h). Sets complete
// when the file read to its end.
QString CheckTestFile(const QByteArray& name, bool* complete);

// Checks every file, one line each on out; true when every file read to its end.
bool CheckTestFiles(const QList<QByteArray>& names, QTextStream& out);
