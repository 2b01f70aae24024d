#pragma once

#include "AppMessageBox.h"
#include "ClockRandom.h"
#include "Drill.h"
#include "DrillFields.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class DefinitionBox;
class Form2;
class Form4;
class Form5;
class Form6;
class Form7;
class LessonList;
class PictureBox;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: the lesson list, the definition, answer and score boxes,
// the menu bar, and the drill it runs.
class Form1 : public QMainWindow, public DrillFields
{
    Q_OBJECT

public:
    // How the program ends; tests put an observer in its place.
    using EndProgram = std::function<void()>;
    explicit Form1(EndProgram endProgram = defaultEnd());
    ~Form1() override;

    Drill &state() { return drill; }

    // The secondary windows, while they exist.
    Form2 *hintWindow() const;
    Form4 *adderWindow() const;
    Form5 *editorWindow() const;
    Form6 *removerWindow() const;
    Form7 *helpWindow() const;

    // Drill fields.
    void setText1(const std::string &text) override;
    std::string text1() const override;
    std::string text2() const override;
    void clearText2() override;
    void setText3(const std::string &text) override;
    void setLabel7(const std::string &caption) override;
    std::int16_t list1Index() const override;

    static EndProgram defaultEnd();
    static const char aboutText[];

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void about_Click();
    void add_Click();
    void delete_Click();
    void edit_Click();
    void Exit_Click();
    void how_Click();
    void Picture1_Click();
    static bool typesCarriageReturn(const QKeyEvent &key);

    LessonList *List1;
    DefinitionBox *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QLineEdit *Text3;
    PictureBox *Picture1;
    QLabel *Label7;

    AppMessageBox msgBox;
    ClockRandom random;
    Drill drill;
    EndProgram endProgram;

    QPointer<Form2> form2;
    QPointer<Form4> form4;
    QPointer<Form5> form5;
    QPointer<Form6> form6;
    QPointer<Form7> form7;
};
