// The floor for Larkspan's main window: the same controls, fonts, menu and
// pictures in a QMainWindow, written the plain way, with nothing behind them.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QFont sansSerif(qreal points, bool bold = false)
{
    QFont font;
    // Qt takes the first family in this list that is installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Twips to pixels at 96 dpi.
QRect twips(int left, int top, int width, int height)
{
    // Fifteen twips make one pixel at 96 dpi; adding 7 before dividing rounds to the nearest
    // pixel: 3360 gives 3367 / 15 = 224, and 2055 gives 2062 / 15 = 137.
    return QRect((left + 7) / 15, (top + 7) / 15, (width + 7) / 15, (height + 7) / 15);
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry)
{
    // The parent owns the label and deletes it along with itself.
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The label fills its own background, so the picture behind it does not show through.
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain"));
    window.setWindowIcon(QIcon(QStringLiteral(":/form1.ico")));
    window.setFont(sansSerif(8.25));

    // The central widget is a label holding the background picture; every control is its child,
    // placed at a fixed position, with no layout.
    auto *client = new QLabel;
    client->setPixmap(QPixmap(QStringLiteral(":/background.gif")));
    client->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(client);

    auto *list = new QListWidget(client);
    list->setGeometry(twips(3360, 360, 2055, 450));
    // Thirty items, "Wordlist 1" through "Wordlist 30".
    for (int n = 1; n <= 30; ++n)
        list->addItem(QStringLiteral("Wordlist %1").arg(n));

    label(client, QStringLiteral("Select Lesson"), twips(1440, 360, 1815, 450))->setFont(sansSerif(9.75, true));
    auto *definition = new QPlainTextEdit(client);
    definition->setGeometry(twips(120, 1800, 6975, 2415));
    definition->setFont(sansSerif(12));
    auto *answer = new QLineEdit(client);
    answer->setGeometry(twips(2640, 4800, 2175, 420));
    answer->setFont(sansSerif(12));
    answer->setAlignment(Qt::AlignCenter);
    (new QPushButton(QStringLiteral("Ok"), client))->setGeometry(twips(3120, 5280, 1215, 495));
    label(client, QStringLiteral("Type the Word Below:"), twips(2760, 4440, 1935, 255));
    label(client, QStringLiteral("Definition"), twips(2400, 1440, 2295, 255));
    label(client, QStringLiteral("Score"), twips(5520, 4800, 1455, 255));
    auto *score = new QLineEdit(client);
    score->setGeometry(twips(5640, 5160, 1215, 375));
    score->setFont(sansSerif(9.75));
    score->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(client);
    hint->setPixmap(QPixmap(QStringLiteral(":/hint.bmp")));
    hint->setGeometry(twips(120, 360, 495, 375));
    label(client, QStringLiteral("Click on the Lesson in the Listbox"), twips(1560, 0, 3735, 255));
    label(client, QStringLiteral("Hint"), twips(120, 840, 495, 255));
    // An empty boxed label with its own font size.
    label(client, QString(), twips(2760, 960, 1575, 375))->setFont(sansSerif(9.75));

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    // Exit is the only action connected to anything; Ctrl+X triggers it.
    file->addAction(QStringLiteral("Exit"), &app, &QApplication::quit)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu *wordlist = window.menuBar()->addMenu(QStringLiteral("&Wordlist"));
    wordlist->addAction(QStringLiteral("&Add"));
    wordlist->addAction(QStringLiteral("&Edit"));
    wordlist->addAction(QStringLiteral("&Delete"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&How To...."));
    help->addAction(QStringLiteral("&About"));

    // The menu bar's height is taken off the top and added to the height, so the area below it
    // stays 480 by 417 at y 118: with a 22-pixel bar, the geometry is (99, 96, 480, 439).
    const int menuHeight = window.menuBar()->sizeHint().height();
    window.setGeometry(99, 118 - menuHeight, 480, 417 + menuHeight);
    window.show();
    return app.exec();
}
