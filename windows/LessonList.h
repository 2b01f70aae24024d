#pragma once

#include <QListWidget>
#include <QPersistentModelIndex>

// A single-selection list whose Click is the user's choice of an item: a
// left click on an item, the one already highlighted included, and every
// key that moves the highlight. Once an item is chosen the highlight cannot
// be taken away: a toggle on it (Ctrl+click, Ctrl+Space) counts as a click.
// While the left button is down the highlight follows the row under the
// pointer and the list does not scroll; the release chooses the highlighted
// row. A press whose release the list never sees chooses nothing.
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
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectionMoved();
    void choose();
    void endPress();
    void dropPress();

    // Between a press and its release the mouse has not chosen yet.
    bool pressing = false;
    bool movedWhilePressing = false;
    bool clickedItem = false;
    // Set when the list would have taken the highlight off the chosen item.
    mutable bool toggledChosen = false;
    // The item of the last Click: a dropped press puts the highlight back on it.
    QPersistentModelIndex chosen;
};
