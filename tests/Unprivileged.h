#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Root writes into read-only folders and reads unreadable files, so the
// cases that need a refusing folder run once more as an ordinary user.
namespace Unprivileged {

// Whether this process is root and must hand the case to another user.
inline bool needed()
{
    return ::geteuid() == 0;
}

// Runs the current test function, for the current data row, as the user
// nobody, and passes its output on; true when it passed there.
inline bool rerun()
{
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLatin1(tag);
    // A copy of this program where nobody may run it, wherever the build tree is.
    QTemporaryDir folder(QStringLiteral("/tmp/larkspan-test-XXXXXX"));
    const QString program = folder.filePath(QStringLiteral("test"));
    const QFile::Permissions readAndRun = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!folder.isValid() || !QFile::setPermissions(folder.path(), readAndRun)
        || !QFile::copy(QCoreApplication::applicationFilePath(), program) || !QFile::setPermissions(program, readAndRun)) {
        qWarning("Cannot put a copy of the test where nobody may run it");
        return false;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Its temporary folders go where nobody may write.
    child.setWorkingDirectory(QStringLiteral("/tmp"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                            program, test});
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    qInfo("As nobody:\n%s", output.constData());
    static const QRegularExpression passed(QStringLiteral("Totals: [1-9][0-9]* passed, 0 failed, 0 skipped"));
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && QString::fromLocal8Bit(output).contains(passed);
}

} // namespace Unprivileged
