#pragma once

#include "LessonStore.h"

#include <string>

// The wordlist windows' wording of what the store says stopped a change or
// a read.
namespace FailureMessage {

// "Wordlist 7 could not be saved (wordlist7.txt: No space left on device).",
// from a lead such as "Wordlist 7 could not be saved", and what is left to
// finish after it.
std::string text(const std::string &lead, const LessonStore::Failure &failure);

} // namespace FailureMessage
