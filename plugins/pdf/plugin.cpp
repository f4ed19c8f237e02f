// pdf.xpl: the test as an A4 sheet to print and hand out, with boxes to tick,
// and its answer key on pages of its own at the end.
#include "vorkel/plugin.h"
#include "guiapp.h"
#include "pdfdocument.h"
#include "printsheet.h"
#include "printwords.h"

#include <QSaveFile>

namespace
{

void tell(const VorkelHostServices* host, const QString& text)
{
    host->show_message(host->context, text.toUtf8().constData());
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
    // Written beside the target and put in its place only when complete, so
    // a failed export never leaves half a document behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
        return;
    }
    QString error;
    if (!WritePrintableTest(&file, *questions, SheetText(title), QString::fromUtf8(app_title),
                            PrintWordsFor(QLocale::system().language()), &error)) {
        file.cancelWriting();
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, error));
        return;
    }
    if (!file.commit())
        tell(host, QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
}
