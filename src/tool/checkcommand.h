// `vorkel-tool check`: reads test files as File > Open does and reports on each.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The line reported for one file: its name, then "ok" with the title and the
// counts, or the message the editor would show for it. Sets complete when the
// file read to its end.
QString CheckTestFile(const QString& path, bool* complete);

// Checks every file, one line each on out; true when every file read to its end.
bool CheckTestFiles(const QStringList& paths, QTextStream& out);
