/*
 * Passes the title both ways between the box and the test; the shared m_following flag makes the
 * echo of either direction return at once, so typing leaves m_given alone.
 */
#include "mainwindow/titlebox.h"

#include "test/document.h"
#include "test/linebreaks.h"

#include <QLineEdit>

#include <utility>

TitleBox::TitleBox(QLineEdit* box, TestDocument* test)
    : QObject(box), m_box(box), m_test(test), m_given(test->title())
{
    // Filled before the connections exist, so this first text does not reach typed.
    box->setText(m_given);
    connect(box, &QLineEdit::textChanged, this, &TitleBox::typed);
    connect(test, &TestDocument::titleChanged, this, &TitleBox::titleChanged);
}

void TitleBox::typed(const QString& text)
{
    if (m_following)
        return;
    const bool was = std::exchange(m_following, true);
    m_test->setTitle(WithTypedLineBreaks(m_given, text));
    m_following = was;
}

void TitleBox::titleChanged(const QString& title)
{
    if (m_following)
        return;
    m_given = title;
    if (m_box->text() == title)
        return;
    const bool was = std::exchange(m_following, true);
    m_box->setText(title);
    m_following = was;
}
