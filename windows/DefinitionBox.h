#pragma once

#include <QPlainTextEdit>

#include <string>

// A multi-line box whose text comes back exactly as it was set: tabs,
// non-breaking spaces and line breaks included.
class DefinitionBox : public QPlainTextEdit
{
public:
    explicit DefinitionBox(QWidget *parent = nullptr);

    // What the box shows, line breaks as "\n".
    QString exactText() const;

    // While the box shows what it showed right after setText(), text()
    // gives back the very bytes set, whatever the document made of them;
    // once the user has changed what it shows, what it shows.
    void setText(const std::string &text);
    std::string text() const;

private:
    std::string setBytes;
    QString shownAfterSet;
};
