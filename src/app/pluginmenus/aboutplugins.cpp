/*
 * Fills a list with provisional file names, then replaces each line as a PluginNameQuery on the
 * stack of ShowInstalledPlugins reports an answer. exec() keeps that function, and so the query,
 * alive while the window is open. m_query lends the query to AllNamesShown for just that time.
 */
#include "pluginmenus/aboutplugins.h"

#include "application/windowfonts.h"
#include "frameplacement.h"
#include "lineheightdelegate.h"
#include "plugins/pluginnamequery.h"
#include "test/onelinetext.h"

#include <QCoreApplication>
#include <QFileInfo>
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
    // The list outlives a showing, so the lines of an earlier one go first.
    lbxPlugins->clear();
    // The window shows at once; each line shows its plugin's file name,
    // marked as provisional, until the plugin has named itself (or has run
    // out of time, when the file name stays). Closing the window stops the
    // plugins still being asked.
    PluginNameQuery query(program, paths);
    m_query = &query;
    for (const QString& path : paths)
        lbxPlugins->addItem(QFileInfo(path).fileName() + QStringLiteral("…"));
    // An index of the query is also a row, since the lines were added in the order of paths;
    // item() gives null for a row that does not exist.
    auto showName = [this, &query](int index) {
        if (QListWidgetItem* line = lbxPlugins->item(index))
            line->setText(OneLineText(query.name(index)));
    };
    // An answer that came before the connection below sends no signal to this window, so it is
    // picked up here.
    for (int i = 0; i < query.count(); ++i) {
        if (query.isAnswered(i))
            showName(i);
    }
    connect(&query, &PluginNameQuery::nameAnswered, this, showName);
    exec();
    // The query ends with this function, so the pointer to it must not stay.
    m_query = nullptr;
}

bool TfmPlugins::AllNamesShown() const
{
    // False as well when no query is running.
    return m_query && m_query->isFinished();
}

bool TfmPlugins::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), event);
    return QDialog::event(event);
}
