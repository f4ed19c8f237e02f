// The installed plugins window: the display names of the plugins found at start-up.
#pragma once

#include <QWidget>

class QListWidget;

class TfmPlugins : public QWidget
{
    Q_OBJECT
public:
    explicit TfmPlugins(QWidget* owner);

    QListWidget* lbxPlugins;
};
