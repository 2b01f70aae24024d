#pragma once

// Every text the wordlist windows show in a message box. A lesson caption
// ("Wordlist 7") comes before a piece named "...After" and after one named
// "...Before".
namespace WordlistMessages {

inline constexpr char badName[] = "Please type a wordlist name from Wordlist 1 to Wordlist 30.";
inline constexpr char takenAfter[] = " already exists. Please type another wordlist name.";
inline constexpr char typeWord[] = "Please type a word.";
inline constexpr char typeDefinition[] = "Please type a definition.";

// After "A word" or "A definition".
inline constexpr char leadingQuote[] = " cannot begin with a double quote (\").";
inline constexpr char quoteNeedingQuotes[] =
    " that holds a comma, or begins or ends with a blank or a tab, cannot hold a double quote (\").";
inline constexpr char notUtf8[] = " must be UTF-8 text.";
inline constexpr char tooLong[] = " cannot be longer than 65,536 bytes.";
inline constexpr char aWord[] = "A word";
inline constexpr char aDefinition[] = "A definition";

inline constexpr char savedAfter[] = " was saved.";
// Then the file and the system's reason in brackets: "Wordlist 7 could not
// be saved (wordlist7.txt: No space left on device)."
inline constexpr char notSavedAfter[] = " could not be saved";
inline constexpr char notReadAfter[] = " could not be read";
inline constexpr char deletedAfter[] = " was deleted.";
inline constexpr char notDeletedAfter[] = " could not be deleted";
// The reason given for a pipe, a device or a socket in a lesson file's place.
inline constexpr char notAFile[] = "Not a regular file";
inline constexpr char reasonBefore[] = " (";
inline constexpr char reasonAfter[] = ").";

inline constexpr char deleteBefore[] = "Do you really want to delete ";
inline constexpr char deleteAfter[] = "?";

// "Your changes to Wordlist 7 are not saved. Drop them and show Wordlist 8?"
inline constexpr char dropBefore[] = "Your changes to ";
inline constexpr char dropMiddle[] = " are not saved. Drop them and show ";
inline constexpr char dropAfter[] = "?";

// The reason given for a lesson file with a field the reader refuses.
inline constexpr char fieldTooLong[] = "A field is longer than 65,536 bytes";
// The reason given for the lock file when another program held it too long.
inline constexpr char lockBusy[] = "Another program is using the folder";

// Added, after a blank, when a change stopped after it was recorded:
// "Larkspan finishes this change at the next save, delete or start in this
// folder; until then the new wordlist7.txt is .larkspan-Ab12Cd."
inline constexpr char unfinished[] = "Larkspan finishes this change";
// Every save, delete and start in the folder first finishes what is recorded.
inline constexpr char whenFinished[] = " at the next save, delete or start in this folder";
inline constexpr char untilThenBefore[] = "; until then the new ";
inline constexpr char untilThenMiddle[] = " is ";
inline constexpr char unfinishedEnd[] = ".";

// In place of the reason, when a change was not begun because a recorded
// one could not be finished: "Wordlist 7 could not be saved: an earlier
// change to Wordlist 3 could not be finished (definitions3.txt: Is a
// directory). Larkspan tries that change again at the next save, delete or
// start in this folder."
inline constexpr char earlierBefore[] = ": an earlier change to ";
inline constexpr char earlierAfter[] = " could not be finished";
inline constexpr char earlierAgain[] = "Larkspan tries that change again";

// When the editor is about to save over a wordlist whose files someone
// else changed or deleted since it showed them.
inline constexpr char changedAfter[] = " has been changed since it was shown. Save over it?";
inline constexpr char goneAfter[] = " has been deleted since it was shown. Save it again?";

} // namespace WordlistMessages
