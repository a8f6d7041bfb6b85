package org.vdlauncher.maven;

import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * A Windows file version from a Maven version: its leading dotted numbers, at most four
 * ("1.2.3-SNAPSHOT" gives "1.2.3"). A number above 65535, which a version resource cannot
 * hold, ends it there.
 */
final class NumericVersion {
  private static final Pattern LEADING_NUMBERS = Pattern.compile("^[0-9]+(\\.[0-9]+){0,3}");
  private static final long MAX_NUMBER = 65535;

  private NumericVersion() {}

  /** The numeric version, or null when the version does not start with a usable number. */
  static String of(String mavenVersion) {
    if (mavenVersion == null) return null;
    Matcher matcher = LEADING_NUMBERS.matcher(mavenVersion);
    if (!matcher.find()) return null;
    StringBuilder numeric = new StringBuilder();
    for (String number : matcher.group().split("\\.")) {
      if (number.length() > 5 || Long.parseLong(number) > MAX_NUMBER) break;
      if (numeric.length() > 0) numeric.append('.');
      numeric.append(Long.parseLong(number));
    }
    return numeric.length() == 0 ? null : numeric.toString();
  }
}
