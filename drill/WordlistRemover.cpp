/*
 * Turns a delete click into a confirmation question, then deletes the remembered lesson on Yes and
 * reports the outcome as a message.
 */
#include "WordlistRemover.h"

#include "FailureMessage.h"
#include "LessonTable.h"
#include "Messages.h"
#include "WordlistMessages.h"
#include "WordlistName.h"

WordlistRemover::Reply WordlistRemover::deleteClicked(const std::string &name)
{
    using namespace WordlistMessages;
    const int lesson = WordlistName::lessonNumber(name);
    if (!lesson)
        return {badName, {}};
    if (!store.exists(lesson))
        return {Messages::noWordlist, {}};
    // Only a valid lesson that exists is remembered for answer().
    asked = lesson;
    return {{}, deleteBefore + LessonTable::caption(lesson) + deleteAfter};
}

WordlistRemover::Reply WordlistRemover::answer(bool yes)
{
    using namespace WordlistMessages;
    const int lesson = asked;
    // Cleared before anything else, so a second answer, or one given with no question up, returns
    // an empty reply.
    asked = 0;
    if (!lesson || !yes)
        return {};
    const std::string caption = LessonTable::caption(lesson);
    LessonStore::Failure failure;
    switch (store.remove(lesson, failure)) {
    case LessonStore::Outcome::Done:
        break;
    case LessonStore::Outcome::Changed:
        // Another program deleted it while the question was up.
        return {Messages::noWordlist, {}};
    case LessonStore::Outcome::Failed:
        return {FailureMessage::text(caption + notDeletedAfter, failure), {}};
    }
    return {caption + deletedAfter, {}};
}
