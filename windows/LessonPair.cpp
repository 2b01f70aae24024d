#include "LessonPair.h"

#include "LessonFile.h"
#include "LessonFileWriter.h"
#include "WordlistName.h"

#include <QFile>
#include <QSaveFile>

namespace LessonPair {
namespace {

QString wordFile(int lesson)
{
    return QString::fromStdString(WordlistName::wordFile(lesson));
}

QString definitionFile(int lesson)
{
    return QString::fromStdString(WordlistName::definitionFile(lesson));
}

QStringList readFields(const QString &path)
{
    std::array<std::string, LessonFile::fieldCount> fields;
    LessonFile::read(path.toStdString(), fields);
    QStringList out;
    for (const auto &field : fields)
        out << QString::fromStdString(field);
    return out;
}

QByteArray fileText(const QStringList &fields)
{
    std::array<std::string, LessonFile::fieldCount> text;
    for (int k = 0; k < LessonFile::fieldCount; ++k)
        text[k] = fields.value(k).toStdString();
    return QByteArray::fromStdString(LessonFileWriter::format(text));
}

// Writes the new text to a temporary file beside the old one, which stays
// until commit() puts the new one in its place.
bool prepare(QSaveFile &file, const QByteArray &text, QString &error)
{
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
        return true;
    error = file.errorString();
    return false;
}

// A file as it was before a write, so it can be put back.
struct OldFile
{
    explicit OldFile(const QString &path) : path(path)
    {
        QFile file(path);
        existed = file.open(QIODevice::ReadOnly);
        if (existed)
            text = file.readAll();
    }

    void putBack() const
    {
        if (!existed) {
            QFile::remove(path);
            return;
        }
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
            file.commit();
    }

    QString path;
    bool existed;
    QByteArray text;
};

} // namespace

bool exists(int lesson)
{
    return QFile::exists(wordFile(lesson)) || QFile::exists(definitionFile(lesson));
}

void read(int lesson, QStringList &words, QStringList &definitions)
{
    words = readFields(wordFile(lesson));
    definitions = readFields(definitionFile(lesson));
}

bool write(int lesson, const QStringList &words, const QStringList &definitions, QString &error)
{
    // Both new files are whole on disk before either replaces its old one,
    // so a full disk or a closed folder leaves the old pair as it was.
    QSaveFile definitionsOut(definitionFile(lesson));
    QSaveFile wordsOut(wordFile(lesson));
    if (!prepare(definitionsOut, fileText(definitions), error) || !prepare(wordsOut, fileText(words), error))
        return false;

    const OldFile oldDefinitions(definitionsOut.fileName());
    if (!definitionsOut.commit()) {
        error = definitionsOut.errorString();
        return false;
    }
    if (!wordsOut.commit()) {
        // Only a rename can fail here; the definitions go back to what they
        // were so the pair still matches.
        error = wordsOut.errorString();
        oldDefinitions.putBack();
        return false;
    }
    return true;
}

bool remove(int lesson, QString &error)
{
    // Stops at the first failure, so a wordlist whose word file stays keeps
    // its definitions too.
    for (const QString &path : {wordFile(lesson), definitionFile(lesson)}) {
        QFile file(path);
        if (file.exists() && !file.remove()) {
            error = file.errorString();
            return false;
        }
    }
    return true;
}

} // namespace LessonPair
