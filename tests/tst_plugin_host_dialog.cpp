// The export dialog's settings: the editor's file dialog with the filter and
// extension a plugin chose, or the editor's own where the plugin gave none.
#include "plugins/exportdialog.h"

#include <QtTest>

// Checks how WithPluginChoice merges a plugin's filter and extension into the editor's own dialog
// settings. Each data row holds the two plugin texts, a flag for each that says whether to pass
// null instead, and the filter list and suffix that must come out. The test function runs once per
// row and starts from the same editor settings each time, so a row shows just what the plugin's
// texts change. Title and initial folder must come through untouched.
class TestPluginHostDialog : public QObject
{
    Q_OBJECT
private slots:
    void exportDialogSettings_data();
    void exportDialogSettings();
};

void TestPluginHostDialog::exportDialogSettings_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QByteArray>("extension");
    // A null QByteArray still returns a non-null pointer from constData(), so these flags are what
    // makes the test pass a real nullptr.
    QTest::addColumn<bool>("nullFilter");
    QTest::addColumn<bool>("nullExtension");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");

    // Keep this equal to the filters of the editor settings in the test function: rows where the
    // plugin gave no usable filter compare against it.
    const QStringList editor = {QStringLiteral("HTML File (*.html *.htm)"),
                                QStringLiteral("JavaScript (*.js)"),
                                QStringLiteral("All files (*)")};
    QTest::newRow("nothing given")
        << QByteArray() << QByteArray() << true << true << editor << QStringLiteral("html");
    QTest::newRow("empty texts") << QByteArray("") << QByteArray("") << false << false << editor
                                 << QStringLiteral("html");
    // The suffix comes out without the dot the plugin wrote: ".js" gives "js".
    QTest::newRow("extension only")
        << QByteArray() << QByteArray(".js") << true << false << editor << QStringLiteral("js");
    QTest::newRow("own filter and extension")
        << QByteArray("Text file (*.txt);;All files (*)") << QByteArray("text") << false << false
        << QStringList{QStringLiteral("Text file (*.txt)"), QStringLiteral("All files (*)")}
        << QStringLiteral("text");
    // The suffix is taken from the first pattern of the first filter: csv, neither tsv nor the
    // editor's html.
    QTest::newRow("own filter, extension from it")
        << QByteArray("CSV (*.csv *.tsv);;All files (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("CSV (*.csv *.tsv)"), QStringLiteral("All files (*)")}
        << QStringLiteral("csv");
    // A bare * holds no extension, and the suffix then stays empty instead of falling back to the
    // editor's html.
    QTest::newRow("own filter without a plain extension")
        << QByteArray("Anything (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("Anything (*)")} << QString();
    // Splitting at ";;" leaves no filter at all, so this counts as nothing given.
    QTest::newRow("only separators")
        << QByteArray(";;;;") << QByteArray() << false << true << editor << QStringLiteral("html");
}

void TestPluginHostDialog::exportDialogSettings()
{
    QFETCH(QByteArray, filter);
    QFETCH(QByteArray, extension);
    QFETCH(bool, nullFilter);
    QFETCH(bool, nullExtension);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);

    const FileDialogSpec editor{QStringLiteral("Export Test to..."),
                                {QStringLiteral("HTML File (*.html *.htm)"),
                                 QStringLiteral("JavaScript (*.js)"),
                                 QStringLiteral("All files (*)")},
                                QStringLiteral("html"),
                                QStringLiteral("/program/")};
    const FileDialogSpec s = WithPluginChoice(editor, nullFilter ? nullptr : filter.constData(),
                                              nullExtension ? nullptr : extension.constData());
    QCOMPARE(s.filters, filters);
    QCOMPARE(s.defaultSuffix, suffix);
    QCOMPARE(s.title, editor.title);
    QCOMPARE(s.initialFolder, editor.initialFolder);
}

QTEST_GUILESS_MAIN(TestPluginHostDialog)
#include "tst_plugin_host_dialog.moc"
