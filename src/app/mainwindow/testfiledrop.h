// Dropping a test file (.xtest) on the main window opens it: the window and
// its children that take drops of their own (the text boxes) hand such a drop
// to open, and take every other drop as before.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// The local .xtest file a drag carries (the first, when it carries several),
// or an empty text.
QString DroppedTestFile(const QMimeData* data);

class TestFileDrop : public QObject
{
public:
    // Watches window and its children; open is called with the file's path.
    TestFileDrop(QWidget* window, std::function<void(const QString&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_open;
};
