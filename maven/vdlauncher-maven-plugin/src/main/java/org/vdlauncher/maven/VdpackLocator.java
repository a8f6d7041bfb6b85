package org.vdlauncher.maven;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import org.apache.maven.plugin.MojoFailureException;

/** Finds the vdpack program: the one configured, else the first on PATH. */
final class VdpackLocator {
  private VdpackLocator() {}

  static File find(File configured) throws MojoFailureException {
    if (configured != null) {
      if (configured.isFile() && configured.canExecute()) return configured;
      throw new MojoFailureException("vdlauncher: no vdpack program at " + configured
          + " (the vdpack parameter, property vdlauncher.vdpack)");
    }
    List<String> looked = new ArrayList<>();
    String path = System.getenv("PATH");
    for (String directory : (path == null ? "" : path).split(File.pathSeparator)) {
      if (directory.isEmpty()) continue;
      for (String program : programNames()) {
        File candidate = new File(directory, program);
        if (candidate.isFile() && candidate.canExecute()) return candidate;
      }
      looked.add(directory);
    }
    throw new MojoFailureException("vdlauncher: no vdpack program: set the vdpack parameter "
        + "(property vdlauncher.vdpack) or put vdpack on PATH; looked in PATH: "
        + (looked.isEmpty() ? "(empty)" : String.join(File.pathSeparator, looked)));
  }

  private static String[] programNames() {
    boolean windows = System.getProperty("os.name", "").startsWith("Windows");
    return windows ? new String[] {"vdpack.exe", "vdpack"} : new String[] {"vdpack"};
  }
}
