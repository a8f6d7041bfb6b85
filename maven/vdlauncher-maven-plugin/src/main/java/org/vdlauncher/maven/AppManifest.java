package org.vdlauncher.maven;

import java.io.File;
import java.util.List;
import org.apache.maven.plugin.MojoFailureException;

/**
 * The text of a {@code vdpack app} manifest. Every value is written quoted (a double quote
 * inside doubled), so blanks and quotes come through as given; a list is a block, one value a
 * line. Unset (null) values and empty lists are left out, so vdpack's defaults apply.
 */
final class AppManifest {
  private final StringBuilder text = new StringBuilder();

  void single(String key, String value) throws MojoFailureException {
    if (value == null) return;
    text.append(key).append(": ").append(quoted(key, value)).append('\n');
  }

  void path(String key, File file) throws MojoFailureException {
    if (file != null) single(key, file.getAbsolutePath());
  }

  void list(String key, List<String> values) throws MojoFailureException {
    if (values == null || values.isEmpty()) return;
    text.append(key).append(":\n");
    for (String value : values) text.append("  ").append(quoted(key, value)).append('\n');
    text.append("/:\n");
  }

  String text() {
    return text.toString();
  }

  private static String quoted(String key, String value) throws MojoFailureException {
    if (value.indexOf('\n') >= 0 || value.indexOf('\r') >= 0)
      throw new MojoFailureException("vdlauncher: the value of " + key
          + " holds a line break, which a manifest line cannot: [" + value + "]");
    return '"' + value.replace("\"", "\"\"") + '"';
  }
}
