// pdf.xpl: the test as an A4 sheet to print and hand out, with boxes to tick,
// and its answer key in a file of its own beside it ("NAME (answer key).pdf"),
// so that printing the test never hands out the key.
#include "vorkel/plugin.h"
#include "printfont.h"
#include "guiapp.h"
#include "pdfdocument.h"
#include "printsheet.h"
#include "printwords.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

void tell(const VorkelHostServices* host, const QString& text)
{
    host->show_message(host->context, text.toUtf8().constData());
}

// "NAME (answer key).pdf" beside "NAME.pdf", its name cut short where it
// would pass the 255 bytes a file name may have.
QString keyPathFor(const QString& path)
{
    const QFileInfo info(path);
    QString base = info.fileName();
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    const QString suffix = QStringLiteral(" (answer key).pdf");
    while (!base.isEmpty() && (base + suffix).toUtf8().size() > 255)
        base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
    return info.dir().filePath(base + suffix);
}

// Writes one part to path, whole or not at all; false after telling why.
bool writePart(const VorkelTest& test, const QString& path, const char* title, const char* appTitle,
               SheetPart part)
{
    const VorkelHostServices* host = test.host;
    // Written beside the target and put in its place only when complete, so
    // a failed export never leaves half a document behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    QString error;
    if (!WritePrintableTest(&file, test, SheetText(title), QString::fromUtf8(appTitle),
                            PrintWordsFor(QLocale::system().language()), part, &error)) {
        file.cancelWriting();
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, error));
        return false;
    }
    if (!file.commit()) {
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Printable test (PDF)";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char* app_title)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelHostServices* host = questions->host;
    if (questions->question_count == 0) {
        tell(host, QStringLiteral("The test has no questions: there is nothing to print."));
        return;
    }
    const char* chosen =
        host->ask_export_file_name(host->context, "PDF document (*.pdf);;All files (*)", "pdf");
    if (!chosen)
        return;
    const QString path = QString::fromUtf8(chosen);

    GuiForPrinting gui;
    if (!gui.ready()) {
        tell(host, QStringLiteral("Cannot write %1:\nthe program that runs this plugin offers "
                                  "no text layout.")
                       .arg(path));
        return;
    }
    const QString keyPath = keyPathFor(path);
    if (!writePart(*questions, path, title, app_title, SheetPart::Test))
        return;
    if (!writePart(*questions, keyPath, title, app_title, SheetPart::Key))
        return;
    QString message;
    const std::vector<unsigned> undrawable = QuestionsWithoutFont(*questions);
    if (!undrawable.empty()) {
        message = QStringLiteral("No font on this computer can draw some characters of these "
                                 "questions; they print as empty boxes:");
        for (unsigned i : undrawable)
            message += QStringLiteral("\n- ") + NamedQuestion(*questions, i);
        message += QStringLiteral("\n\n");
    }
    tell(host,
         message + QStringLiteral("The answer key is in a file of its own, so that the test can "
                                  "be printed for the class without it:\n%1")
                       .arg(keyPath));
}
