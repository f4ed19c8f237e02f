#include "overview/lister.h"

#include "application/windowfonts.h"
#include "frameplacement.h"
#include "lineheightdelegate.h"
#include "program/appinfo.h"
#include "test/overview.h"
#include "uniformlistview.h"

#include <QCoreApplication>
#include <QVBoxLayout>

TfmLister::TfmLister(QWidget* main, const TQuestList* quests)
    : QWidget(main, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_main(main)
{
    setObjectName(QStringLiteral("fmLister"));
    setFont(WindowFont());
    setFixedSize(270, 430);

    m_overview = new OverviewModel(quests, this);
    lbxFull = new UniformListView(this);
    lbxFull->setObjectName(QStringLiteral("lbxFull"));
    lbxFull->setModel(m_overview);
    lbxFull->setItemDelegate(new LineHeightDelegate(12, lbxFull));
    lbxFull->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbxFull->setFont(ListFont(12));
    lbxFull->setStatusTip(
        QStringLiteral("Here displayed all answers with pointing of their questions"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbxFull);

    // While the window manager frames the two windows, the main window's frame
    // may still move or grow after PlaceBeside docked the overview against it;
    // a docked overview then docks again against the frame as it ends up.
    m_placement = new FramePlacement(
        this,
        [this] {
            if (m_docked) {
                const QRect outer = m_main->frameGeometry();
                m_top = outer.top();
                m_left = outer.left() + outer.width();
                m_outerHeight = outer.height();
            }
            MoveOuterFrame(this, QPoint(m_left, m_top));
            // The client height follows the outer height; otherwise the size stays fixed.
            const QMargins frame = FrameMarginsOf(this);
            setFixedHeight(qMax(1, m_outerHeight - frame.top() - frame.bottom()));
        },
        [this] { return m_docked ? m_main->frameGeometry() : QRect(); });
    FormCreate();
}

void TfmLister::FormCreate()
{
    const QRect outer = m_main->frameGeometry();
    PlaceBeside(outer.top(), outer.left() + outer.width(), outer.height());
    setWindowTitle(ApplicationTitle());
    // The main window's ListerReady holds from here on: it reads whether
    // this window exists.
}

void TfmLister::PlaceBeside(int top, int left, int height)
{
    m_top = top;
    m_left = left;
    m_outerHeight = height;
    const QRect main = m_main->frameGeometry();
    m_docked = top == main.top() && left == main.left() + main.width() && height == main.height();
    m_placement->apply();
}

void TfmLister::SetListHint(const QString& hint)
{
    lbxFull->setStatusTip(hint);
}

void TfmLister::FormShowHide()
{
    emit shownChanged(isVisible());
}

bool TfmLister::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return QCoreApplication::sendEvent(m_main, event);
    return QWidget::event(event);
}

void TfmLister::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShowHide();
}

void TfmLister::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormShowHide();
}
