// The windows' fonts: each names the first installed family of its list, and
// so shows the very face the font database would pick from the whole list.
#include "application/windowfonts.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "overview/lister.h"
#include "windowsfixture.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QtTest>

namespace
{

// Compares resolved fonts rather than requested ones: QFontInfo reports what the platform really
// picked, so the checks hold whichever family of a list is installed. Data rows pair WindowFont or
// ListFont with a font built here from a whole family list, and a second test reads the fonts of
// live widgets.
QFont fromList(const QStringList& families, int pixelSize, QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

// Qt tries families from left to right, so reordering a list can change the expected face.
const QStringList kWindowFamilies = {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Sans Serif")};
const QStringList kListFamilies = {QStringLiteral("Lucida Console"),
                                   QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")};

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void sameFaceAsTheFamilyList_data();
    void sameFaceAsTheFamilyList();
    void windowsShowThem();
};

void TestFonts::sameFaceAsTheFamilyList_data()
{
    // Column names and types must match the QFETCH calls in the test, which runs once for each
    // row.
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QFont>("listed");
    QTest::newRow("window") << WindowFont() << fromList(kWindowFamilies, 11, QFont::AnyStyle);
    QTest::newRow("main window lists")
        << ListFont(13) << fromList(kListFamilies, 13, QFont::TypeWriter);
    QTest::newRow("overview list")
        << ListFont(12) << fromList(kListFamilies, 12, QFont::TypeWriter);
}

void TestFonts::sameFaceAsTheFamilyList()
{
    QFETCH(QFont, font);
    QFETCH(QFont, listed);
    const QFontInfo shown(font);
    const QFontInfo expected(listed);
    // Without this, two fonts that resolve to no family would compare equal as empty names.
    QVERIFY(!expected.family().isEmpty());
    QCOMPARE(shown.family(), expected.family());
    QCOMPARE(shown.styleName(), expected.styleName());
    QCOMPARE(shown.pixelSize(), expected.pixelSize());
    QCOMPARE(shown.fixedPitch(), expected.fixedPitch());
}

void TestFonts::windowsShowThem()
{
    // Declared before the fixture that receives it, so it is destroyed after it.
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    const QFontInfo window(WindowFont());
    const QFontInfo list(ListFont(13));
    for (const QWidget* part : {static_cast<const QWidget*>(edTitle(windows.main())),
                                static_cast<const QWidget*>(btAddQuest(windows.main()))}) {
        QCOMPARE(QFontInfo(part->font()).family(), window.family());
        // The literal size also catches a change inside WindowFont, which comparing with window
        // would miss.
        QCOMPARE(QFontInfo(part->font()).pixelSize(), 11);
    }
    for (const QWidget* part : {static_cast<const QWidget*>(lbxQuests(windows.main())),
                                static_cast<const QWidget*>(lbxAnswers(windows.main())),
                                static_cast<const QWidget*>(moText(windows.main()))}) {
        QCOMPARE(QFontInfo(part->font()).family(), list.family());
        QCOMPARE(QFontInfo(part->font()).pixelSize(), 13);
    }
    const auto* overview =
        windows.lister()->findChild<QAbstractItemView*>(QStringLiteral("lbxFull"));
    // Ends the test on a null pointer, before the lines below dereference it.
    QVERIFY(overview);
    // The list font was made at 13 pixels and the overview uses 12, so only the family is taken
    // from it.
    QCOMPARE(QFontInfo(overview->font()).family(), list.family());
    QCOMPARE(QFontInfo(overview->font()).pixelSize(), 12);
    QCOMPARE(QFontInfo(windows.lister()->font()).family(), window.family());
    QCOMPARE(QFontInfo(windows.plugins()->font()).family(), window.family());
}

QTEST_MAIN(TestFonts)
#include "tst_gui_fonts.moc"
