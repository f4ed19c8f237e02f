/*
 * Keeps each caption in a dynamic property of its action beside the shown text, and computes
 * access keys from that stored copy, so a repeated run does not build on marks added earlier.
 * Submenus are handled by recursion, each as a key group of its own.
 */
#include "mainwindow/menucaptions.h"

#include "texts/accesskeys.h"

#include <QAction>
#include <QMenu>

namespace
{

const char kCaptionProperty[] = "vorkelCaption";

QString captionOf(const QAction* action)
{
    const QVariant stored = action->property(kCaptionProperty);
    return stored.isValid() ? stored.toString() : action->text();
}

} // namespace

void SetMenuCaption(QAction* action, const QString& caption)
{
    action->setProperty(kCaptionProperty, caption);
    action->setText(caption);
}

void AssignMenuAccessKeys(const QList<QAction*>& actions)
{
    QList<QAction*> items;
    QStringList captions;
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        items << a;
        captions << captionOf(a);
    }
    const QStringList marked = AssignAccessKeys(captions);
    // Results are matched by position, so marked needs one entry per caption, in order.
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setText(marked[i]);
        if (const QMenu* sub = items[i]->menu())
            AssignMenuAccessKeys(sub);
    }
}

void AssignMenuAccessKeys(const QMenu* menu)
{
    AssignMenuAccessKeys(menu->actions());
}
