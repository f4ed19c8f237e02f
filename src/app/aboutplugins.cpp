#include "aboutplugins.h"

#include "frameplacement.h"
#include "lineheightdelegate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TfmPlugins::TfmPlugins(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmPlugins"));
    setWindowTitle(QStringLiteral("Installed Plugins"));
    QFont windowFont;
    windowFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    windowFont.setPixelSize(11);
    setFont(windowFont);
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

void TfmPlugins::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    connect(this, &TfmPlugins::closed, &loop, &QEventLoop::quit);
    if (isVisible())
        loop.exec();
}

bool TfmPlugins::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), event);
    return QWidget::event(event);
}

void TfmPlugins::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window minimised with its owner is hidden but still open.
    if (!isVisible())
        emit closed();
}

void TfmPlugins::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
