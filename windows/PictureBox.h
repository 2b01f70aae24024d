#pragma once

#include <QPixmap>
#include <QWidget>

// A picture at its natural size at the box's top left, which takes clicks.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(const QPixmap &picture, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap picture;
    bool pressed = false;
};
