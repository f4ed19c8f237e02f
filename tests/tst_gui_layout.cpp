// The main window's components keep the reference layout's bounds to the
// pixel: as soon as the window is built, once it shows, and whatever texts its
// labels and buttons carry (a long caption in a language file must not push a
// component out of its place).
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include <QStatusBar>
#include <QtTest>

namespace
{

// The bounds within the client area (left, top, width, height), as the
// reference layout gives them: the window's components and the status bar.
struct Bounds {
    const char* name;
    QRect rect;
};
const Bounds kReferenceBounds[] = {
    {"edTitle", {8, 8, 431, 21}},        {"lbQuests", {8, 35, 193, 16}},
    {"lbAnswers", {216, 35, 223, 16}},   {"Bevel1", {207, 35, 3, 322}},
    {"lbxQuests", {8, 54, 193, 272}},    {"lbxAnswers", {216, 54, 223, 272}},
    {"btAddQuest", {8, 332, 70, 25}},    {"btDelQuest", {84, 332, 70, 25}},
    {"btSaveQuest", {160, 332, 41, 25}}, {"btAddAnswer", {216, 332, 65, 25}},
    {"btDelAnswer", {287, 332, 65, 25}}, {"btSaveAnswer", {358, 332, 40, 25}},
    {"btSetRight", {404, 332, 35, 25}},  {"moText", {8, 363, 431, 89}},
    {"StatusBar1", {0, 456, 447, 19}},
};

// Every named component's bounds within the client area (the central widget's
// top left corner, where the reference layout counts from), the client area
// itself included as "client".
QMap<QString, QRect> namedBounds(const TfmMain* window)
{
    const auto* client = window->findChild<QWidget*>(QStringLiteral("client"));
    if (!client)
        return {};
    QMap<QString, QRect> bounds;
    bounds.insert(QStringLiteral("client"), QRect(QPoint(0, 0), client->size()));
    for (const Bounds& reference : kReferenceBounds) {
        const auto* part = window->findChild<QWidget*>(QLatin1String(reference.name));
        if (part)
            bounds.insert(
                QLatin1String(reference.name),
                QRect(part->mapTo(window, QPoint(0, 0)) - client->mapTo(window, QPoint(0, 0)),
                      part->size()));
    }
    return bounds;
}

QMap<QString, QRect> referenceBounds()
{
    QMap<QString, QRect> bounds;
    bounds.insert(QStringLiteral("client"), QRect(0, 0, 447, 456));
    for (const Bounds& reference : kReferenceBounds)
        bounds.insert(QLatin1String(reference.name), reference.rect);
    return bounds;
}

// Each differing bound on a line of its own, so that a failure names them.
QString differences(const QMap<QString, QRect>& shown, const QMap<QString, QRect>& expected)
{
    QString text;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QRect got = shown.value(it.key());
        if (got != it.value())
            text += QStringLiteral("\n%1: %2,%3 %4x%5, expected %6,%7 %8x%9")
                        .arg(it.key())
                        .arg(got.x())
                        .arg(got.y())
                        .arg(got.width())
                        .arg(got.height())
                        .arg(it.value().x())
                        .arg(it.value().y())
                        .arg(it.value().width())
                        .arg(it.value().height());
    }
    return text;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void referenceBoundsOnceBuilt();
    void referenceBoundsWhenShown();
    void referenceBoundsWithLongTexts_data();
    void referenceBoundsWithLongTexts();
};

// The components have their places before the window first shows (the status
// bar gets its own from the window when it shows).
void TestLayout::referenceBoundsOnceBuilt()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    QMap<QString, QRect> shown = namedBounds(windows.main());
    QMap<QString, QRect> expected = referenceBounds();
    shown.remove(QStringLiteral("StatusBar1"));
    expected.remove(QStringLiteral("StatusBar1"));
    QCOMPARE(differences(shown, expected), QString());
}

void TestLayout::referenceBoundsWhenShown()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    windows.main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.main()));
    QCOMPARE(differences(namedBounds(windows.main()), referenceBounds()), QString());
}

void TestLayout::referenceBoundsWithLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line, far wider than the window")
        << QStringLiteral("Questions and their answers, counted: ").repeated(8);
    QTest::newRow("several lines") << QStringLiteral("Questions\nof the test\n(12)\n\n.");
    QTest::newRow("one long word") << QStringLiteral("W").repeated(300);
}

// The labels and buttons carry texts from language files; none of them may
// move or size a component. Shown, so that the layouts run as on screen.
void TestLayout::referenceBoundsWithLongTexts()
{
    QFETCH(QString, text);
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    TfmMain* window = windows.main();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QLabel* label : {lbQuests(window), lbAnswers(window)})
        label->setText(text);
    for (QPushButton* button :
         {btAddQuest(window), btDelQuest(window), btSaveQuest(window), btAddAnswer(window),
          btDelAnswer(window), btSaveAnswer(window), btSetRight(window)})
        button->setText(text);
    edTitle(window)->setText(text);
    moText(window)->setPlainText(text);
    window->statusBar()->showMessage(text);
    // The layouts redo their work in posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(differences(namedBounds(window), referenceBounds()), QString());
}

QTEST_MAIN(TestLayout)
#include "tst_gui_layout.moc"
