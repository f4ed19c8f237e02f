/*
 * Fills a modal window with the names that a PluginNameQuery reports for the given paths. The list
 * is cleared and asked for again at each showing, so the window can be reused.
 */
#include "aboutplugins.h"

#include "frameplacement.h"
#include "lineheightdelegate.h"
#include "plugins/pluginnamequery.h"
#include "pluginwait.h"
#include "test/onelinetext.h"
#include "windowfonts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QVBoxLayout>

TfmPlugins::TfmPlugins(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmPlugins"));
    setWindowTitle(QStringLiteral("Installed Plugins"));
    setWindowModality(Qt::ApplicationModal);
    setFont(WindowFont());
    resize(337, 180);

    lbxPlugins = new QListWidget(this);
    lbxPlugins->setObjectName(QStringLiteral("lbxPlugins"));
    lbxPlugins->setUniformItemSizes(true);
    lbxPlugins->setItemDelegate(new LineHeightDelegate(13, lbxPlugins));
    lbxPlugins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbxPlugins);

    (new FramePlacement(this, [this] { CentreOuterFrame(this); }))->apply();
}

void TfmPlugins::ShowInstalledPlugins(const ProgramPaths& program, const QStringList& paths)
{
    lbxPlugins->clear();
    {
        // The block ends the query and the input blocker before exec(), as the window shown next
        // needs the user's input.
        PluginNameQuery query(program, paths);
        InputBlocker blocker;
        QEventLoop loop;
        connect(&query, &PluginNameQuery::finished, &loop, &QEventLoop::quit);
        // A query that has already finished would not signal again, and the loop would then wait
        // without end.
        if (!query.isFinished())
            loop.exec();
        QStringList names = query.names();
        for (QString& name : names)
            name = OneLineText(name);
        lbxPlugins->addItems(names);
    }
    exec();
}

bool TfmPlugins::event(QEvent* event)
{
    // Without a parent the hint takes the dialog's usual path.
    if (event->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), event);
    return QDialog::event(event);
}
