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

    // Until the user edits the box, text() gives back these very bytes,
    // whatever the document made of them; after an edit, what it shows.
    void setText(const std::string &text);
    std::string text() const;

private:
    std::string setBytes;
    bool edited = false;
};
