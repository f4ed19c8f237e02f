// Waiting for the plugin host process without freezing the editor: the
// windows keep painting while user input to them is held back, and a plugin
// that takes long can be cancelled from a small modal box.
#pragma once

#include "plugins/pluginwire.h"

#include <QObject>
#include <QPointer>
#include <QString>

struct ProgramPaths;

class QWidget;

// While it exists, mouse, keyboard, shortcut and close input to every window
// of the program is dropped, except input to the one window allowed.
class InputBlocker final : public QObject
{
public:
    InputBlocker();
    ~InputBlocker() override;
    void allow(QWidget* window) { m_allowed = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_allowed;
};

struct PluginExportOutcome {
    enum class Kind { Done, NotLoaded, Failed, Cancelled };
    Kind kind = Kind::Failed;
    // Why it failed (Failed) or did not load (NotLoaded).
    QString cause;
};

// Runs an export request in the helper and waits for it. After a short delay
// a box "fmPluginWait" offers to cancel; it stays away while the helper shows
// a dialog of its own. program: where the helper is. owner: the window the
// box belongs to. workingText: the box's text.
PluginExportOutcome RunPluginExport(const ProgramPaths& program, QWidget* owner,
                                    const PluginExportRequest& request, const QString& workingText);
