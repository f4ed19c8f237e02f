#include "pluginmenus/pluginwait.h"

#include "plugins/pluginclient.h"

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

#include <optional>

namespace
{

// An export that is done within this time never shows the cancel box.
constexpr int kCancelBoxDelay = 500;

bool isUserInput(QEvent::Type type)
{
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

// The box that offers to cancel a plugin that takes long.
class PluginWaitBox final : public QDialog
{
public:
    PluginWaitBox(QWidget* owner, const QString& text)
        : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("fmPluginWait"));
        setWindowTitle(owner ? owner->windowTitle() : QString());
        setWindowModality(Qt::ApplicationModal);
        // Its text follows the interface language like every message; a
        // translator's text is shown as written.
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 0); // busy, no known end
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(bar);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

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
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        if (m_allowed && widget->window() == m_allowed)
            return false;
    }
    // A close event that is merely swallowed would count as accepted.
    event->ignore();
    return true;
}

PluginExportOutcome RunPluginExport(const ProgramPaths& program, QWidget* owner,
                                    const PluginExportRequest& request, const QString& workingText)
{
    using Kind = PluginExportOutcome::Kind;
    InputBlocker blocker;
    PluginHostRun run(program);
    QString error;
    if (!run.start(request, &error))
        return {Kind::Failed, error};

    // Owned by this scope alone: the owner only places it.
    PluginWaitBox box(owner, workingText);
    blocker.allow(&box);
    std::optional<PluginExportReply> result;
    int helperDialogs = 0;
    QTimer delay;
    delay.setSingleShot(true);
    delay.setInterval(kCancelBoxDelay);
    QObject::connect(&delay, &QTimer::timeout, &box, [&] {
        if (helperDialogs == 0 && run.isRunning())
            box.show();
    });
    QObject::connect(&run, &PluginHostRun::replyReceived, &box, [&](const PluginHostReply& reply) {
        if (const auto* exported = std::get_if<PluginExportReply>(&reply)) {
            result = *exported;
        } else if (const auto* dialog = std::get_if<PluginDialogReply>(&reply)) {
            if (dialog->open) {
                ++helperDialogs;
                delay.stop();
                box.hide();
            } else if (helperDialogs > 0 && --helperDialogs == 0) {
                delay.start();
            }
        }
    });
    QObject::connect(&box, &QDialog::rejected, &run, &PluginHostRun::cancel);
    // The box may be hidden for most of the wait, so the wait is the helper's
    // run, not the box's own modal loop.
    QEventLoop loop;
    QObject::connect(&run, &PluginHostRun::finished, &loop, &QEventLoop::quit);
    delay.start();
    loop.exec();
    box.hide();

    if (run.wasCancelled())
        return {Kind::Cancelled, {}};
    if (!result)
        return {Kind::Failed, run.failure()};
    switch (result->status) {
    case PluginCallStatus::Done:
        return {Kind::Done, {}};
    case PluginCallStatus::NotLoaded:
        return {Kind::NotLoaded, result->detail};
    case PluginCallStatus::NoExport:
    case PluginCallStatus::Exception:
        return {Kind::Failed, result->detail};
    }
    return {Kind::Failed, run.failure()};
}
