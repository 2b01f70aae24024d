#pragma once

#include <QString>
#include <QStringList>

// A lesson's word file and definition file in the working folder, taken
// together: a wordlist exists while either file does.
namespace LessonPair {

bool exists(int lesson);

// The ten words and ten definitions; those the files lack are empty.
void read(int lesson, QStringList &words, QStringList &definitions);

// Replaces both files with ten entries each, or on failure leaves both as
// they were and gives the reason. Every field must be one the file can store.
bool write(int lesson, const QStringList &words, const QStringList &definitions, QString &error);

// Deletes both files; on failure gives the reason.
bool remove(int lesson, QString &error);

} // namespace LessonPair
