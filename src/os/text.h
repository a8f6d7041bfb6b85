#pragma once
// Text from the system: error codes and their text, the launcher's string resources in the
// user's language, and the system message formatter.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vd::os {

// The calling thread's last system error code (GetLastError / errno).
uint32_t lastErrorCode();
// The system's text for an error code, empty when the system has none.
std::string systemErrorText(uint32_t code);

// A numbered string resource of the launcher in the user's language; empty when missing.
std::string loadStringResource(unsigned id);

// The compiled-in table used where there are no native string resources.
struct StringEntry {
  unsigned id;
  const char* text;
};
extern const StringEntry kStringTable[];  // English
extern const int kStringTableSize;

// Every language's table, English first; `tag` is "de", "pt-BR" and the like.
struct LanguageTable {
  const char* tag;
  const StringEntry* entries;
  int count;
};
extern const LanguageTable kLanguageTables[];
extern const int kLanguageTableCount;

// The table for a POSIX locale name such as "de_DE.UTF-8" or "pt_BR.utf8": the one of the
// same language and region, else the first of the same language, else English (the first
// table). The translations are UTF-8, so a locale of another character set gets English.
const LanguageTable& languageTableForLocale(const std::string& locale,
                                            const LanguageTable* tables, int count);

// The locale that names the language of messages: LC_ALL, LC_MESSAGES or LANG, the first set.
std::string messagesLocale();

// Formats a pattern with the system message formatter's inserts ("%1!s!", "%2", "%%", "%n").
// nullopt when the formatter fails (an insert without an argument, a bad insert spec);
// the caller then reports lastErrorCode().
std::optional<std::string> formatMessage(const std::string& pattern,
                                         const std::vector<std::string>& inserts);

}  // namespace vd::os
