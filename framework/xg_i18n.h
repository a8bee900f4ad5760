// The game's texts in the player's language, through gettext in the domain
// "kavelune". Texts are written in English in the code and translated where
// they are drawn; the catalogue template is extracted from these calls
// (po/update-pot knows their names).
#pragma once

#include <string>

// Marks a text for the catalogue where a table defines it; Tr translates it
// where it is used.
#define N_(text) text

// A text with the context that tells it apart from the same English words
// used elsewhere ("PRACTICE" the mode, "PRACTICE" the verb).
struct TMessage
{
    const char* Context;
    const char* Id;
};
// Marks a text with its context for the catalogue: TMessage{context, text}.
#define NC_(context, text)                                                                         \
    TMessage                                                                                       \
    {                                                                                              \
        context, text                                                                              \
    }

const char* Tr(const char* msgid) __attribute__((format_arg(1)));
const char* TrC(const char* context, const char* msgid) __attribute__((format_arg(2)));
const char* TrC(const TMessage& message);
// The form of a text that goes with the number n, as the language counts.
const char* TrN(const char* singular, const char* plural, unsigned long n)
    __attribute__((format_arg(1))) __attribute__((format_arg(2)));

// printf into a string. A translation may take the numbers in its own order
// ("%2$d ... %1$d"), as printf allows.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
