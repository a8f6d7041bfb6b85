/*
 * Picks the translation table for the user's message language. messagesLocale reads the first
 * non-empty of LC_ALL, LC_MESSAGES and LANG. languageTableForLocale compares that name with the
 * tables' lower-cased tags, first by full tag, then by language alone, and otherwise falls back to
 * the first table.
 */
#include "os/text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "os/process.h"

namespace vd::os {
namespace {

std::string lowered(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isUtf8Codeset(const std::string& locale) {
  size_t dot = locale.find('.');
  if (dot == std::string::npos) return false;
  // The codeset runs from after the dot to an '@' or the end: "pt_BR.utf8@euro" gives "utf8", and
  // without an '@' the npos-based count takes the rest.
  std::string codeset = lowered(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
  return codeset == "utf-8" || codeset == "utf8";
}

// "pt_BR.UTF-8@euro" -> "pt-br"; the tags compare the same way, lower-cased.
std::string tagOfLocale(const std::string& locale) {
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  std::replace(name.begin(), name.end(), '_', '-');
  return lowered(name);
}

std::string languageOf(const std::string& tag) { return tag.substr(0, tag.find('-')); }

}  // namespace

const LanguageTable& languageTableForLocale(const std::string& locale,
                                            const LanguageTable* tables, int count) {
  // A locale with no dot, such as "C", or an empty one also gets the first table, so tables must
  // hold at least one entry.
  if (!isUtf8Codeset(locale)) return tables[0];
  std::string wanted = tagOfLocale(locale);
  for (int i = 0; i < count; ++i)
    if (lowered(tables[i].tag) == wanted) return tables[i];
  // Second pass: "pt_PT.UTF-8" finds no "pt-pt" tag but matches "pt-BR" through the shared
  // language "pt".
  for (int i = 0; i < count; ++i)
    if (languageOf(lowered(tables[i].tag)) == languageOf(wanted)) return tables[i];
  return tables[0];
}

std::string messagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = getEnvironmentVariable(name);
    // A variable that is set but empty counts as unset, so the search goes on to the next name.
    if (value && !value->empty()) return *value;
  }
  return std::string();
}

}  // namespace vd::os
