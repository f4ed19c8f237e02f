#include "aboutplugins.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace
{

// List lines 13 pixels high, as in the reference layout.
class LineHeightDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(13);
        return size;
    }
};

} // namespace

TfmPlugins::TfmPlugins(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmPlugins"));
    setWindowTitle(QStringLiteral("Installed Plugins"));
    setWindowModality(Qt::ApplicationModal);
    QFont windowFont;
    windowFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    windowFont.setPixelSize(11);
    setFont(windowFont);
    resize(337, 180);

    lbxPlugins = new QListWidget(this);
    lbxPlugins->setObjectName(QStringLiteral("lbxPlugins"));
    lbxPlugins->setUniformItemSizes(true);
    lbxPlugins->setItemDelegate(new LineHeightDelegate(lbxPlugins));
    lbxPlugins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbxPlugins);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
