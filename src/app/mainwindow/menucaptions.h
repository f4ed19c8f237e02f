// Menu captions and their access keys. A caption is kept as it was set; the
// text shown adds an access key to every item that lacks one, unique among
// the items of its menu.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;

// Sets an item's caption; the access key follows with AssignMenuAccessKeys.
void SetMenuCaption(QAction* action, const QString& caption);
// Assigns the access keys of these items and of the items of their submenus.
void AssignMenuAccessKeys(const QList<QAction*>& items);
void AssignMenuAccessKeys(const QMenu* menu);
