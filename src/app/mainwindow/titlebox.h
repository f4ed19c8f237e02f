// The title box shows the test's title and edits it: a title the test is
// given (opened, restored, imported, made new) shows in the box, and what the
// user types in the box becomes the test's title, with the line breaks typed
// made CR LF while what still stands as it was given keeps its characters.
// The box is never set again while the user types in it, so the cursor and
// the undo history stay.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class TestDocument;

class TitleBox final : public QObject
{
    Q_OBJECT
public:
    // Follows test from now on; a child of box.
    TitleBox(QLineEdit* box, TestDocument* test);

private:
    void typed(const QString& text);
    void titleChanged(const QString& title);

    QLineEdit* m_box;
    TestDocument* m_test;
    // The title as the test was last given it, not typed.
    QString m_given;
    // Set while one side tells the other, so that neither answers back.
    bool m_following = false;
};
