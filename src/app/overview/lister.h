// The answer overview window: every answer of the test beside its question.
#pragma once

#include <QWidget>

class FramePlacement;
class UniformListView;
class OverviewModel;
class TQuestList;

class TfmLister : public QWidget
{
    Q_OBJECT
public:
    // Created after the main window, as its child window; docks beside it.
    // quests: the test it lists; the list follows the test's changes.
    TfmLister(QWidget* main, const TQuestList* quests);

    // Top edge, left edge, then outer height, in screen pixels; the width stays.
    void PlaceBeside(int top, int left, int height);
    // The list's hint, shown in the main window's status bar.
    void SetListHint(const QString& hint);

signals:
    // The window was shown or hidden (FormShowHide); shown: it is visible now.
    void shownChanged(bool shown);

protected:
    // Hints go to the main window's status bar, the program's one status bar.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void FormShowHide();

    QWidget* m_main;
    OverviewModel* m_overview;
    UniformListView* lbxFull;
    // The last PlaceBeside, made again once the window manager has framed the window.
    FramePlacement* m_placement;
    int m_top = 0;
    int m_left = 0;
    int m_outerHeight = 0;
    // Whether the last PlaceBeside put the overview against the main window.
    bool m_docked = false;
};
