#include "WordlistSession.h"

#include "FailureMessage.h"
#include "LessonFileWriter.h"
#include "LessonTable.h"
#include "Messages.h"
#include "WordlistMessages.h"
#include "WordlistName.h"

namespace {

WordlistSession::Reply say(const std::string &message)
{
    WordlistSession::Reply reply;
    reply.message = message;
    return reply;
}

// Blanks, tabs and no-break spaces only: nothing a user would call typed.
bool blank(const std::string &text)
{
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text.compare(k, 2, "\xC2\xA0") == 0)
            ++k;
        else if (text[k] != ' ' && text[k] != '\t' && text[k] != '\v' && text[k] != '\f')
            return false;
    }
    return true;
}

// Bytes of the line break at k (CR, LF, U+2028, U+2029), 0 for none.
std::size_t lineBreak(const std::string &text, std::size_t k)
{
    if (text[k] == '\r' || text[k] == '\n')
        return 1;
    return text.compare(k, 3, "\xE2\x80\xA8") == 0 || text.compare(k, 3, "\xE2\x80\xA9") == 0 ? 3 : 0;
}

std::string refusal(const std::string &word, const std::string &definition)
{
    using namespace WordlistMessages;
    if (blank(word))
        return typeWord;
    if (blank(definition))
        return typeDefinition;
    for (const auto &[text, subject] : {std::pair{&word, aWord}, std::pair{&definition, aDefinition}}) {
        switch (LessonFileWriter::fit(*text)) {
        case LessonFileWriter::Fit::Stored:
            break;
        case LessonFileWriter::Fit::TooLong:
            static_assert(LessonFile::longestField == 65536, "tooLong names the reader's limit");
            return std::string(subject) + tooLong;
        case LessonFileWriter::Fit::LeadingQuote:
            return std::string(subject) + leadingQuote;
        case LessonFileWriter::Fit::QuoteNeedingQuotes:
            return std::string(subject) + quoteNeedingQuotes;
        case LessonFileWriter::Fit::NotUtf8:
            return std::string(subject) + notUtf8;
        }
    }
    return {};
}

} // namespace

WordlistSession::WordlistSession(Kind kind, LessonStore &store) : kind(kind), store(store) {}

std::string WordlistSession::entryText(const std::string &box)
{
    std::string text;
    bool broken = false;
    for (std::size_t k = 0; k < box.size();) {
        if (const std::size_t size = lineBreak(box, k)) {
            broken = true;
            k += size;
            continue;
        }
        // Line breaks before the text are dropped, as those after it are.
        if (broken && !text.empty())
            text += ' ';
        broken = false;
        text += box[k++];
    }
    return text;
}

WordlistSession::Reply WordlistSession::nextWord(const std::string &name, const std::string &word,
                                                 const std::string &definition)
{
    const int lesson = WordlistName::lessonNumber(name);
    if (!lesson)
        return say(WordlistMessages::badName);
    if (kind == Kind::Adder) {
        // The adder never overwrites: a lesson with either file belongs to the editor.
        if (store.exists(lesson))
            return say(LessonTable::caption(lesson) + WordlistMessages::takenAfter);
        return take(lesson, word, definition);
    }
    // The wordlist shown goes on even if its files went meanwhile: the
    // save then asks.
    if (lesson == current) {
        currentName = name;
        return take(lesson, word, definition);
    }
    if (!store.exists(lesson))
        return say(Messages::noWordlist);
    return another(lesson, name, word, definition);
}

WordlistSession::Reply WordlistSession::nameLeft(const std::string &name, const std::string &word,
                                                 const std::string &definition)
{
    const int lesson = WordlistName::lessonNumber(name);
    if (kind == Kind::Adder || !lesson || !store.exists(lesson))
        return {};
    if (lesson != current)
        return another(lesson, name, word, definition);
    if (count > 0 || changed(word, definition))
        return {};
    return open(lesson, name);
}

WordlistSession::Reply WordlistSession::answer(bool yes)
{
    const Question was = question;
    const int lesson = asked;
    question = Question::None;
    asked = 0;
    if (was == Question::SaveOver)
        return yes ? save(lesson, true) : Reply();
    if (was == Question::None)
        return {};
    if (yes)
        return open(lesson, askedName);
    Reply reply;
    reply.rename = true;
    reply.name = currentName;
    return reply;
}

WordlistSession::Reply WordlistSession::take(int lesson, const std::string &word, const std::string &definition)
{
    const std::string newWord = entryText(word);
    const std::string newDefinition = entryText(definition);
    const std::string refused = refusal(newWord, newDefinition);
    if (!refused.empty())
        return say(refused);

    words[count] = newWord;
    definitions[count] = newDefinition;
    if (count + 1 < entryCount)
        return offer(++count);

    // The tenth entry stays in the boxes, and untaken, until both files are written.
    return save(lesson, false);
}

WordlistSession::Reply WordlistSession::save(int lesson, bool overChanges)
{
    using namespace WordlistMessages;
    const std::string caption = LessonTable::caption(lesson);
    // The adder writes only where no file of the lesson is; the editor only
    // over the files it showed.
    LessonStore::Stamp stamp = kind == Kind::Adder ? LessonStore::Stamp() : fileStamp;
    LessonStore::Failure failure;
    switch (store.write(lesson, words, definitions, stamp, overChanges, failure)) {
    case LessonStore::Outcome::Done:
        break;
    case LessonStore::Outcome::Changed: {
        if (kind == Kind::Adder)
            return say(caption + takenAfter);
        question = Question::SaveOver;
        asked = lesson;
        Reply reply;
        reply.question = caption + (store.exists(lesson) ? changedAfter : goneAfter);
        return reply;
    }
    case LessonStore::Outcome::Failed:
        // A change left to finish is the editor's own: once finished, the
        // files are the ones its stamp now names, and the next save goes on.
        if (failure.unfinished && kind == Kind::Editor)
            fileStamp = stamp;
        return say(FailureMessage::text(caption + notSavedAfter, failure));
    }
    count = 0;
    fileWords = words;
    fileDefinitions = definitions;
    fileStamp = stamp;
    Reply reply = offer(0);
    reply.message = caption + savedAfter;
    return reply;
}

WordlistSession::Reply WordlistSession::another(int lesson, const std::string &name, const std::string &word,
                                                const std::string &definition)
{
    if (current && (count > 0 || changed(word, definition))) {
        using namespace WordlistMessages;
        question = Question::Drop;
        asked = lesson;
        askedName = name;
        Reply reply;
        reply.question = dropBefore + LessonTable::caption(current) + dropMiddle + LessonTable::caption(lesson)
            + dropAfter;
        return reply;
    }
    return open(lesson, name);
}

WordlistSession::Reply WordlistSession::open(int lesson, const std::string &name)
{
    LessonStore::Fields newWords;
    LessonStore::Fields newDefinitions;
    LessonStore::Stamp stamp;
    LessonStore::Failure failure;
    if (!store.read(lesson, newWords, newDefinitions, stamp, failure))
        return say(FailureMessage::text(LessonTable::caption(lesson) + WordlistMessages::notReadAfter, failure));
    current = lesson;
    currentName = name;
    fileWords = newWords;
    fileDefinitions = newDefinitions;
    fileStamp = stamp;
    count = 0;
    return offer(0);
}

WordlistSession::Reply WordlistSession::offer(int entry) const
{
    // The adder offers empty boxes; the editor the entry as the files hold it.
    Reply reply;
    reply.fill = true;
    if (kind == Kind::Editor) {
        reply.word = fileWords[entry];
        reply.definition = fileDefinitions[entry];
    }
    return reply;
}

bool WordlistSession::changed(const std::string &word, const std::string &definition) const
{
    // Compared as Next Word would take them, so a box that only gained a
    // line break at its end is no change.
    return entryText(word) != entryText(fileWords[count]) || entryText(definition) != entryText(fileDefinitions[count]);
}
