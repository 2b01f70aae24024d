#include "LessonList.h"

#include <QKeyEvent>
#include <QMouseEvent>

LessonList::LessonList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the user moves the highlight, so every move is a choice.
    connect(this, &QListWidget::itemSelectionChanged, this, &LessonList::selectionMoved);
    connect(this, &QAbstractItemView::clicked, this, [this] { clickedItem = true; });
}

QItemSelectionModel::SelectionFlags LessonList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const auto command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        toggledChosen = true;
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

void LessonList::selectionMoved()
{
    if (selectedItems().isEmpty())
        return;
    // A press that moves the highlight chooses once, at its release.
    if (pressing)
        movedWhilePressing = true;
    else
        emit Click();
}

void LessonList::keyPressEvent(QKeyEvent *event)
{
    // Before the first choice the list puts its focus frame on the first item
    // without choosing it; the first Down chooses that item, not the next.
    if (event->key() == Qt::Key_Down && selectedItems().isEmpty())
        selectionModel()->clearCurrentIndex();
    toggledChosen = false;
    QListWidget::keyPressEvent(event);
    if (toggledChosen && !selectedItems().isEmpty())
        emit Click();
}

void LessonList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button chooses.
    if (event->button() != Qt::LeftButton)
        return;
    pressing = true;
    movedWhilePressing = false;
    QListWidget::mousePressEvent(event);
}

void LessonList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clickedItem = false;
    QListWidget::mouseReleaseEvent(event);
    const bool chose = movedWhilePressing || clickedItem;
    pressing = movedWhilePressing = clickedItem = false;
    if (chose && !selectedItems().isEmpty())
        emit Click();
}
