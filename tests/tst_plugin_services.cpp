// The shipped learning-platform plugins loaded as the helper loads them, with
// a host whose services a test answers: the plugin's own filter and default
// extension, cancel, an empty test, and a write that fails.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "vorkel/plugin.h"

#include <dlfcn.h>
#include <string>
#include <vector>

namespace
{

const QString kPlugins = QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/");

// A host that answers the file-name request with `answer` (null: cancel) and
// records what the plugin asked and said.
struct FakeHost {
    const char* answer = nullptr;
    int asked = 0;
    std::string filter;
    std::string extension;
    std::vector<std::string> messages;
    VorkelHostServices table{};

    FakeHost()
    {
        table.version = VORKEL_HOST_SERVICES_VERSION;
        table.context = this;
        table.ask_export_file_name = [](void* c, const char* pattern, const char* ext) {
            auto* self = static_cast<FakeHost*>(c);
            ++self->asked;
            self->filter = pattern ? pattern : "(null)";
            self->extension = ext ? ext : "(null)";
            return self->answer;
        };
        table.show_message = [](void* c, const char* text) {
            static_cast<FakeHost*>(c)->messages.push_back(text ? text : "(null)");
        };
    }
};

// One right question: nothing to leave out, nothing to refuse.
struct OneQuestion {
    VorkelAnswer answers[2] = {{"right", 1}, {"wrong", 0}};
    VorkelQuestion question{"Question?", 2, answers};
};

class Plugin
{
public:
    explicit Plugin(const QString& file)
        : m_handle(dlopen(QFile::encodeName(kPlugins + file).constData(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~Plugin()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    VorkelExportTestFunc exportTest() const
    {
        return m_handle ? reinterpret_cast<VorkelExportTestFunc>(dlsym(m_handle, "ExportTest"))
                        : nullptr;
    }

private:
    void* m_handle;
};

void callExport(VorkelExportTestFunc exportTest, FakeHost& host, bool empty)
{
    OneQuestion one;
    const VorkelQuestion* questions = empty ? nullptr : &one.question;
    const VorkelTest test{1, empty ? 0u : 1u, questions, &host.table, nullptr, nullptr};
    exportTest(&test, 0, "Title", "alert", "Vorkel 1.0 beta 3");
}

} // namespace

class TestPluginServices : public QObject
{
    Q_OBJECT

private slots:
    void services_data();
    void services();
};

void TestPluginServices::services_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::newRow("GIFT") << QStringLiteral("gift.xpl")
                          << QStringLiteral("Moodle GIFT (*.txt);;All files (*)")
                          << QStringLiteral("txt");
    QTest::newRow("Moodle XML") << QStringLiteral("moodlexml.xpl")
                                << QStringLiteral("Moodle XML (*.xml);;All files (*)")
                                << QStringLiteral("xml");
    QTest::newRow("Aiken") << QStringLiteral("aiken.xpl")
                           << QStringLiteral("Aiken (*.txt);;All files (*)")
                           << QStringLiteral("txt");
    QTest::newRow("QTI") << QStringLiteral("qti.xpl")
                         << QStringLiteral("QTI 2.1 package (*.zip);;All files (*)")
                         << QStringLiteral("zip");
    QTest::newRow("QTI 1.2") << QStringLiteral("qti12.xpl")
                             << QStringLiteral("QTI 1.2 package (*.zip);;All files (*)")
                             << QStringLiteral("zip");
}

void TestPluginServices::services()
{
    QFETCH(QString, file);
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    const Plugin plugin(file);
    const VorkelExportTestFunc exportTest = plugin.exportTest();
    QVERIFY2(exportTest, dlerror());
    QTemporaryDir dir;
    const auto folderEntries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };

    // Cancel: asked once with the plugin's own filter and extension; nothing
    // written, nothing said.
    FakeHost cancel;
    callExport(exportTest, cancel, false);
    QCOMPARE(cancel.asked, 1);
    QCOMPARE(QString::fromStdString(cancel.filter), filter);
    QCOMPARE(QString::fromStdString(cancel.extension), extension);
    QVERIFY(cancel.messages.empty());
    QVERIFY(folderEntries().isEmpty());

    // An empty test: said so, never asked.
    FakeHost empty;
    callExport(exportTest, empty, true);
    QCOMPARE(empty.asked, 0);
    QCOMPARE(empty.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(empty.messages[0]).contains(QStringLiteral("no questions")));

    // A write that fails: one message with the path and the reason.
    FakeHost failing;
    const QByteArray missing = dir.filePath(QStringLiteral("missing/out")).toUtf8();
    failing.answer = missing.constData();
    callExport(exportTest, failing, false);
    QCOMPARE(failing.messages.size(), size_t(1));
    const QString message = QString::fromStdString(failing.messages[0]);
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write ") + QString::fromUtf8(missing)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("No such file or directory")), qPrintable(message));
    QVERIFY(folderEntries().isEmpty());

    // The chosen file written whole, nothing beside it.
    FakeHost writing;
    const QByteArray out = dir.filePath(QStringLiteral("out.") + extension).toUtf8();
    writing.answer = out.constData();
    callExport(exportTest, writing, false);
    QVERIFY(writing.messages.empty());
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("out.") + extension});
    QVERIFY(QFileInfo(QString::fromUtf8(out)).size() > 0);
}

QTEST_GUILESS_MAIN(TestPluginServices)
#include "tst_plugin_services.moc"
