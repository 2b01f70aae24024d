#pragma once

#include <QListWidget>

// A single-selection list whose Click is the user's choice of an item: a
// left click on an item, the one already highlighted included, and every
// key that moves the highlight. Once an item is chosen the highlight cannot
// be taken away: a toggle on it (Ctrl+click, Ctrl+Space) counts as a click.
class LessonList : public QListWidget
{
    Q_OBJECT

public:
    explicit LessonList(QWidget *parent = nullptr);

signals:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void selectionMoved();

    // Between a press and its release the mouse has not chosen yet.
    bool pressing = false;
    bool movedWhilePressing = false;
    bool clickedItem = false;
    // Set when the list would have taken the highlight off the chosen item.
    mutable bool toggledChosen = false;
};
