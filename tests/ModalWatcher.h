#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Reads every message box the program puts up, as the user would see it,
// and dismisses it with the button a test names (OK unless told otherwise),
// or with a key when the test sets one.
class ModalWatcher : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        // Shown as it reads, markup and all.
        bool plain;
    };

    ModalWatcher()
    {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, &ModalWatcher::poll);
        timer.start();
    }

    // The button to press on the next boxes, by its text; "" presses OK.
    QStringList answers;
    // A key to press on every box instead of a button, as Enter or Esc.
    Qt::Key key = Qt::Key_unknown;

    QList<Seen> seen;

    QStringList texts() const
    {
        QStringList out;
        for (const Seen &box : seen)
            out << box.text;
        return out;
    }

    QStringList take()
    {
        const QStringList out = texts();
        seen.clear();
        return out;
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == last)
            return;
        last = box;
        Seen entry{box->windowTitle(), box->text(), box->icon(), {}, {}, false};
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            entry.plain = label->textFormat() == Qt::PlainText
                || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        }
        for (QAbstractButton *button : box->buttons())
            entry.buttons << button->text().remove(QLatin1Char('&'));
        if (box->defaultButton())
            entry.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
        seen << entry;
        if (key != Qt::Key_unknown) {
            QTimer::singleShot(0, box, [box, this] { QTest::keyClick(box, key); });
            return;
        }
        const QString wanted = answers.isEmpty() ? QString() : answers.takeFirst();
        QAbstractButton *press = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            if (wanted.isEmpty() ? box->buttonRole(button) == QMessageBox::AcceptRole
                                 : button->text().remove(QLatin1Char('&')) == wanted)
                press = button;
        }
        if (!press)
            press = box->buttons().value(0);
        // Clicked from the event loop, as a user would, once exec() has started.
        QTimer::singleShot(0, press, [press] { QTest::mouseClick(press, Qt::LeftButton); });
    }

    QTimer timer;
    QPointer<QMessageBox> last;
};
