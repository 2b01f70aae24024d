#include "LessonList.h"

#include <QApplication>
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
        choose();
}

void LessonList::choose()
{
    chosen = selectionModel()->selectedIndexes().value(0);
    emit Click();
}

void LessonList::endPress()
{
    pressing = movedWhilePressing = clickedItem = false;
    setAutoScroll(true);
    qApp->removeEventFilter(this);
}

// The press ended out of the list's sight: its release went to a menu or
// another widget, or the focus left. It chose nothing, and the highlight
// goes back to the lesson chosen last. Left pending, the press would keep
// every key from choosing.
void LessonList::dropPress()
{
    if (!pressing)
        return;
    // Still pressing, so moving the highlight back is no choice.
    if (chosen.isValid())
        selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    endPress();
    setState(NoState);
}

bool LessonList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() && watched != viewport()
        && watched != this && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        dropPress();
    return QListWidget::eventFilter(watched, event);
}

void LessonList::focusOutEvent(QFocusEvent *event)
{
    dropPress();
    QListWidget::focusOutEvent(event);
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
        choose();
}

void LessonList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button chooses.
    if (event->button() != Qt::LeftButton)
        return;
    pressing = true;
    movedWhilePressing = false;
    // The two rows on show are all of the list, inside its scrolling
    // margins: scrolling under a held button would carry the highlight off
    // the row the user pressed. Keys still scroll to the highlight.
    setAutoScroll(false);
    // A menu or a widget that grabbed the mouse can take the release.
    qApp->installEventFilter(this);
    QListWidget::mousePressEvent(event);
}

void LessonList::mouseMoveEvent(QMouseEvent *event)
{
    // Off the list the pointer is over no row, only over rows scrolled out
    // of sight: the highlight stays on the last row it pointed at.
    if (pressing && !viewport()->rect().contains(event->position().toPoint()))
        return;
    QListWidget::mouseMoveEvent(event);
}

void LessonList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clickedItem = false;
    QListWidget::mouseReleaseEvent(event);
    // The release of a press already dropped chooses nothing.
    const bool chose = pressing && (movedWhilePressing || clickedItem);
    endPress();
    if (chose && !selectedItems().isEmpty())
        choose();
}
