/*
 * Turns a lead and a store failure into one message: the error number becomes a reason, fixed
 * wording for the three program codes and strerror otherwise, put after the failing file's name.
 * Further sentences tell what is left to finish.
 */
#include "FailureMessage.h"

#include "LessonTable.h"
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
    const std::string cause = reasonBefore + failure.file + ": " + reason + reasonAfter;
    // A failure with an earlier lesson set takes this wording alone; unfinished and hidden are not
    // looked at then.
    if (failure.earlier)
        return lead + earlierBefore + LessonTable::caption(failure.earlier) + earlierAfter + cause + " " + earlierAgain
            + whenFinished + unfinishedEnd;
    std::string message = lead + cause;
    if (!failure.unfinished)
        return message;
    message += std::string(" ") + unfinished + whenFinished;
    if (!failure.hidden.empty())
        message += untilThenBefore + failure.file + untilThenMiddle + failure.hidden;
    return message + unfinishedEnd;
}

} // namespace FailureMessage
