#pragma once

#include <QPlainTextEdit>

// A multi-line box whose text comes back exactly as it was set: tabs,
// non-breaking spaces and line breaks included.
class DefinitionBox : public QPlainTextEdit
{
public:
    explicit DefinitionBox(QWidget *parent = nullptr);

    QString exactText() const;
};
