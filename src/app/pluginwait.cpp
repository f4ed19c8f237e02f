/*
 * Runs one export in the helper process while a local event loop keeps the windows painting. An
 * application-wide event filter drops input to them, and the helper's replies decide when the
 * cancel box may show and what the outcome is. The loop ends on the run's finished signal alone,
 * so a cancelled export also waits for that signal. The outcome is then read in a fixed order:
 * cancellation, a missing result, and last the status the helper sent.
 */
#include "pluginwait.h"

#include "globals.h"
#include "interlang.h"
#include "pluginhost.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace
{

// An export that is done within this time never shows the cancel box.
constexpr int kCancelBoxDelay = 500;

bool isUserInput(QEvent::Type type)
{
    // Shortcut events are listed beside the key events because Qt delivers them separately:
    // without them a menu shortcut could still run a command during the export. Painting and timer
    // events take the default and pass.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

QDialog* makeCancelBox(QWidget* owner)
{
    auto* box = new QDialog(owner, Qt::Dialog | Qt::WindowTitleHint);
    box->setObjectName(QStringLiteral("fmPluginWait"));
    box->setWindowTitle(owner ? owner->windowTitle() : QString());
    box->setWindowModality(Qt::ApplicationModal);
    // Its text follows the interface language like every message; a
    // translator's text is shown as written.
    auto* label = new QLabel(box);
    label->setTextFormat(Qt::PlainText);
    label->setText(Lang ? Lang->TextExportWorking : QString());
    auto* bar = new QProgressBar(box);
    bar->setRange(0, 0); // busy, no known end
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, box);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    // The Cancel button and Escape both end in rejected(), which RunPluginExport connects to the
    // cancelling of the run.
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
    return box;
}

} // namespace

InputBlocker::InputBlocker()
{
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type()))
        return false;
    // Window-level events reach the widgets next, and are judged there.
    if (watched->isWindowType())
        return false;
    // A click on the Cancel button is addressed to the button, so the button's window is compared,
    // not the button itself. Until allow() is called m_allowed is null and no widget gets input.
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        if (m_allowed && widget->window() == m_allowed)
            return false;
    }
    // A close event that is merely swallowed would count as accepted.
    event->ignore();
    return true;
}

PluginExportOutcome RunPluginExport(QWidget* owner, const PluginHostRequest& request)
{
    using Kind = PluginExportOutcome::Kind;
    // Declared first and so destroyed last: input stays blocked until the box and the run are
    // gone, on every return below.
    InputBlocker blocker;
    PluginHostRun run;
    QString error;
    if (!run.start(request, &error))
        return {Kind::Failed, error};

    std::unique_ptr<QDialog> box(makeCancelBox(owner));
    blocker.allow(box.get());
    std::optional<PluginCallStatus> result;
    int helperDialogs = 0;
    QTimer delay;
    delay.setSingleShot(true);
    delay.setInterval(kCancelBoxDelay);
    QObject::connect(&delay, &QTimer::timeout, box.get(), [&] {
        // The helper may have ended, or opened a dialog, by the time the delay is over.
        if (helperDialogs == 0 && run.isRunning())
            box->show();
    });
    QObject::connect(&run, &PluginHostRun::replyReceived, box.get(),
                     [&](const PluginHostReply& reply) {
                         switch (reply.kind) {
                         case PluginHostReply::Kind::ExportResult:
                             result = reply.status;
                             break;
                         case PluginHostReply::Kind::DialogOpened:
                             ++helperDialogs;
                             delay.stop();
                             // hide() does not emit rejected(), so hiding the box does not cancel
                             // the run.
                             box->hide();
                             break;
                         case PluginHostReply::Kind::DialogClosed:
                             // Dialogs may overlap: after two opened and one closed the count is 1
                             // and the box stays away; the second close brings it to 0 and starts
                             // a fresh delay of 500 ms. A close without an open leaves the count
                             // at 0.
                             if (helperDialogs > 0 && --helperDialogs == 0)
                                 delay.start();
                             break;
                         case PluginHostReply::Kind::Name:
                         case PluginHostReply::Kind::Message: // batch exports only
                             break;
                         }
                     });
    QObject::connect(box.get(), &QDialog::rejected, &run, &PluginHostRun::cancel);
    QEventLoop loop;
    QObject::connect(&run, &PluginHostRun::finished, &loop, &QEventLoop::quit);
    delay.start();
    loop.exec();
    box->hide();

    // Asked before the result, so a cancelled run counts as cancelled even when a result had
    // already arrived.
    if (run.wasCancelled())
        return {Kind::Cancelled, {}};
    // The run ended without an ExportResult reply, so the reason comes from the run itself.
    if (!result)
        return {Kind::Failed, run.failure()};
    switch (*result) {
    case PluginCallStatus::Done:
        return {Kind::Done, {}};
    case PluginCallStatus::NotLoaded:
        return {Kind::NotLoaded, {}};
    case PluginCallStatus::NoExport:
        return {Kind::Failed, QStringLiteral("the plugin has no ExportTest")};
    case PluginCallStatus::Exception:
        return {Kind::Failed, QStringLiteral("the plugin raised an exception")};
    }
    // Reached only with a status that is none of the enumerators above.
    return {Kind::Failed, run.failure()};
}
