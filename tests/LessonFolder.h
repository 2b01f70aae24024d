#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

// A temporary working folder holding lesson files, the current directory
// for as long as it lives.
class LessonFolder
{
public:
    LessonFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~LessonFolder() { QDir::setCurrent(previous); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(name));
    }

    // Lesson n's pair: words "<tag>w1".."<tag>w10", definitions "<tag>d1".."<tag>d10".
    void writeLesson(int n, const QString &tag, bool words = true, bool definitions = true) const
    {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        QByteArray w, d;
        for (int k = 1; k <= 10; ++k) {
            w += (tag + "w" + QString::number(k) + "\n").toUtf8();
            d += (tag + "d" + QString::number(k) + "\n").toUtf8();
        }
        if (words)
            write("wordlist" + suffix + ".txt", w);
        if (definitions)
            write("definitions" + suffix + ".txt", d);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    QString previous;
};

// Every file and folder in the working folder, hidden ones too, with the files' bytes.
inline QMap<QString, QByteArray> folderContents()
{
    QMap<QString, QByteArray> contents;
    for (const QFileInfo &info : QDir().entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(info.filePath());
        contents[info.fileName()] = info.isDir()                     ? QByteArray("(folder)")
                                    : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                     : QByteArray("(unreadable)");
    }
    return contents;
}
