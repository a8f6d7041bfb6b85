package org.vdlauncher.maven;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/** Writes the manifest the plugin hands to vdpack. */
final class ManifestFiles {
  private ManifestFiles() {}

  static void write(File file, String text) throws IOException {
    Files.createDirectories(file.getParentFile().toPath());
    Files.write(file.toPath(), text.getBytes(StandardCharsets.UTF_8));
  }
}
