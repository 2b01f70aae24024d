#include "FailureMessage.h"

#include "WordlistMessages.h"

#include <cstring>

namespace FailureMessage {

std::string text(const std::string &lead, const LessonStore::Failure &failure)
{
    using namespace WordlistMessages;
    const std::string reason = failure.error == LessonFile::notRegular     ? notAFile
                               : failure.error == LessonFile::fieldTooLong ? fieldTooLong
                               : failure.error == LessonStore::lockBusy    ? lockBusy
                                                                           : std::strerror(failure.error);
    std::string message = lead + reasonBefore + failure.file + ": " + reason + reasonAfter;
    if (!failure.unfinished)
        return message;
    message += std::string(" ") + unfinished;
    if (!failure.hidden.empty())
        message += untilThenBefore + failure.file + untilThenMiddle + failure.hidden;
    return message + unfinishedEnd;
}

} // namespace FailureMessage
