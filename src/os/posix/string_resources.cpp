// Apart from the other texts so that a program that needs only error texts (the JVM installer
// stub) does not link the compiled-in tables of every language.
#include "os/text.h"

namespace vd::os {

// The user's language is looked up for every text, as the Windows resource loader does.
std::string loadStringResource(unsigned id) {
  const LanguageTable& table =
      languageTableForLocale(messagesLocale(), kLanguageTables, kLanguageTableCount);
  for (int i = 0; i < table.count; ++i)
    if (table.entries[i].id == id) return table.entries[i].text;
  return std::string();
}

}  // namespace vd::os
