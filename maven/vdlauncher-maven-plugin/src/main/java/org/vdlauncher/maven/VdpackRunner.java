package org.vdlauncher.maven;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;
import org.apache.maven.plugin.MojoExecutionException;
import org.apache.maven.plugin.MojoFailureException;
import org.apache.maven.plugin.logging.Log;

/**
 * Runs {@code vdpack app MANIFEST}: its output goes into Maven's log as it comes (standard
 * output as info, standard error as warnings), and a failure fails the build with what vdpack
 * wrote on standard error, which names the manifest's file and line.
 */
final class VdpackRunner {
  private final Log log;

  VdpackRunner(Log log) {
    this.log = log;
  }

  void app(File vdpack, File manifest) throws MojoExecutionException, MojoFailureException {
    List<String> command = new ArrayList<>();
    command.add(vdpack.getAbsolutePath());
    command.add("app");
    command.add(manifest.getAbsolutePath());
    log.debug("vdlauncher: " + String.join(" ", command));
    List<String> errors = new ArrayList<>();
    int exitCode;
    try {
      Process process = new ProcessBuilder(command).start();
      process.getOutputStream().close();
      Thread errorReader = new Thread(() -> readLines(process.getErrorStream(), line -> {
        synchronized (errors) {
          errors.add(line);
        }
        log.warn(line);
      }), "vdpack stderr");
      errorReader.start();
      readLines(process.getInputStream(), log::info);
      exitCode = process.waitFor();
      errorReader.join();
    } catch (IOException e) {
      throw new MojoExecutionException("vdlauncher: cannot run " + vdpack + ": " + e.getMessage(), e);
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      throw new MojoExecutionException("vdlauncher: interrupted while vdpack ran", e);
    }
    if (exitCode != 0) {
      String said = errors.isEmpty() ? "(it wrote nothing on standard error)" : String.join("\n", errors);
      throw new MojoFailureException("vdpack app " + manifest + " failed (exit code " + exitCode
          + "; the manifest is written from the plugin's configuration):\n" + said);
    }
  }

  private static void readLines(InputStream stream, Consumer<String> sink) {
    try (BufferedReader reader =
             new BufferedReader(new InputStreamReader(stream, Charset.defaultCharset()))) {
      for (String line; (line = reader.readLine()) != null;) sink.accept(line);
    } catch (IOException e) {
      sink.accept("(reading vdpack's output failed: " + e.getMessage() + ")");
    }
  }
}
