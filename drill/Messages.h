/*
 * Fixed texts for the drill's message boxes, some of them pieces that are shown joined to other
 * text.
 */
#pragma once

// Every text the drill shows in a message box.
namespace Messages {

inline constexpr char noWordlist[] = "Sorry No Such Wordlist.";
inline constexpr char noDefinitionList[] = "Sorry No Such Definition List.";
inline constexpr char goodJob[] = "Good Job!";
inline constexpr char notCorrect[] = "Oops, Not Correct!";
// This and wordWasAfter are the two halves of one sentence around a word, with their spaces kept
// exactly as written.
inline constexpr char wordWasBefore[] = "The word was ";
inline constexpr char wordWasAfter[] = " .";
inline constexpr char notOnList[] = "That word isnt even on the list!";
inline constexpr char nowOnBefore[] = "You are now on ";
inline constexpr char allDone[] = "You are done with all the Wordlists!!!";
inline constexpr char outOf10[] = " out of 10";

} // namespace Messages
