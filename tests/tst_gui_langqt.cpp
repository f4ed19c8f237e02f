// The interface language reaches the texts Qt supplies itself (standard
// buttons, file dialogs), and the shipped languages' captions fit their buttons.
#include "application/qttranslations.h"
#include "fakedialogs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowparts.h"
#include "plainmessagebox.h"
#include "testfiles.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QDir>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

namespace
{

// The Yes button's text as Qt's own translation for the language has it.
QString translatedYes(const QString& language)
{
    // An empty language stands for English, where Qt shows its source text, access mark included.
    if (language.isEmpty())
        return QStringLiteral("&Yes");
    // This translator is never installed. It only reads Qt's own file, so the expected text is not
    // spelled out here and follows the Qt in use.
    QTranslator translator;
    // When the file cannot be loaded, the returned text matches no button, and the failed
    // comparison then names the missing translation.
    if (!translator.load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QStringLiteral("(no Qt translation for %1)").arg(language);
    // Qt keeps the texts of its standard buttons under this context; a lookup under another one
    // would find nothing.
    return translator.translate("QPlatformTheme", "&Yes");
}

QString yesButtonText()
{
    // The box is made anew on each call, because a button gets its text when it is created; one
    // kept from before a language change would show the old text. It is never shown.
    const auto box = MakePlainMessageBox(QMessageBox::NoIcon, QString(), QStringLiteral("?"),
                                         QMessageBox::Yes | QMessageBox::No);
    return box->button(QMessageBox::Yes)->text();
}

} // namespace

// Every data row builds its own program folder and starts a window on it, so no language file or
// remembered choice passes from one row to the next.
class TestGuiLangQt : public QObject
{
    Q_OBJECT
private slots:
    void qtTextsFollowTheLanguage_data();
    void qtTextsFollowTheLanguage();
    void shippedCaptionsFitTheirButtons_data();
    void shippedCaptionsFitTheirButtons();
};

void TestGuiLangQt::qtTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("language"); // Qt's translation expected; empty: English
    // Has no Locale key, so in the rows that use it only the file name can tell the language.
    const QByteArray plain = "[language]\nCaptionAddQuest=x\n";
    QTest::newRow("native name") << QStringLiteral("Русский") << plain << "ru";
    QTest::newRow("native name, other case") << QStringLiteral("deutsch") << plain << "de";
    QTest::newRow("accented name") << QStringLiteral("Français") << plain << "fr";
    QTest::newRow("English name") << QStringLiteral("Spanish") << plain << "es";
    QTest::newRow("unknown name") << QStringLiteral("Klingonisch") << plain << "";
    // The name says nothing about the language, so the key decides. The region is left out of the
    // comparison: de_AT is expected as "de".
    QTest::newRow("key names the locale")
        << QStringLiteral("Meine Sprache") << QByteArray("[language]\nLocale=de_AT\n") << "de";
    QTest::newRow("key beats the name")
        << QStringLiteral("Deutsch") << QByteArray("[language]\nLocale=ru\n") << "ru";
    // A key that names no locale is passed over, and the name Deutsch still leads to "de".
    QTest::newRow("unusable key, name counts")
        << QStringLiteral("Deutsch") << QByteArray("[language]\nLocale=??\n") << "de";
}

void TestGuiLangQt::qtTextsFollowTheLanguage()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, language);
    FakeDialogs dialogs;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang")));
    // Written before the window is built, so that the menu can list it.
    QVERIFY(WriteFileBytes(folder.filePath(QStringLiteral("lang/") + fileName + ".lng"), content));
    WindowsFixture windows(dialogs, folder.path());
    TfmMain* m = windows.main();
    // The starting point is English; without this check a translation left over from elsewhere
    // could pass for the effect of the choice below.
    QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));

    ChooseLanguage(m, fileName);
    // Two letters are enough to tell the languages apart. For the unknown name both sides are
    // empty.
    QCOMPARE(QtTranslationsLocale().left(2), language);
    QCOMPARE(yesButtonText(), translatedYes(language));
    // Guards against an empty success: if Qt's file had no other text for Yes, the comparison
    // above could hold without any translation at work.
    if (!language.isEmpty())
        QVERIFY(yesButtonText() != QStringLiteral("&Yes"));

    // Back to English: Qt's texts too.
    mmLangDefault(m)->trigger();
    QCOMPARE(QtTranslationsLocale(), QString());
    QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
}

void TestGuiLangQt::shippedCaptionsFitTheirButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    for (const char* name : {"Deutsch", "Русский", "Español", "Français"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestGuiLangQt::shippedCaptionsFitTheirButtons()
{
    QFETCH(QString, language);
    FakeDialogs dialogs;
    // The program folder as built: the shipped language files beside the program.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang")));
    // English is built in and has no file to copy.
    if (!language.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(VORKEL_PROGRAM_DIR "/lang/") + language + ".lng",
                            folder.filePath(QStringLiteral("lang/") + language + ".lng")));
    WindowsFixture windows(dialogs, folder.path());
    TfmMain* m = windows.main();
    if (!language.isEmpty())
        ChooseLanguage(m, language);
    QVERIFY(dialogs.messages.isEmpty());

    // Captions that do not fit are gathered first and reported together at the end, so one run
    // shows all of them for a language.
    QStringList tooWide;
    for (QPushButton* button : {btAddQuest(m), btDelQuest(m), btSaveQuest(m), btAddAnswer(m),
                                btDelAnswer(m), btSaveAnswer(m), btSetRight(m)}) {
        QStyleOptionButton option;
        // Takes over the button's size, state and font but not its caption, which is therefore set
        // separately.
        option.initFrom(button);
        option.text = button->text();
        // Inside the frame, the space the style leaves for the caption.
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The font the button really draws with, not the one asked for.
        const QFontMetrics metrics(button->font());
        // With 100 pixels inside the frame, a caption of 96 passes, since 96 + 4 is not above 100,
        // and one of 97 is reported as having 96 to fit in.
        const int width = metrics.horizontalAdvance(button->text());
        // At least two pixels clear of the frame on either side.
        if (width + 4 > contents.width())
            tooWide << QStringLiteral("%1: \"%2\" is %3 pixels wide, %4 pixels fit (%5)")
                           .arg(button->objectName(), button->text())
                           .arg(width)
                           .arg(contents.width() - 4)
                           .arg(QFontInfo(button->font()).family());
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestGuiLangQt)
#include "tst_gui_langqt.moc"
