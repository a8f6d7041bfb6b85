package org.vdlauncher.maven;

import java.io.File;
import java.io.IOException;
import java.util.jar.JarFile;
import java.util.jar.Manifest;
import org.apache.maven.model.Plugin;
import org.apache.maven.model.PluginExecution;
import org.apache.maven.plugin.MojoFailureException;
import org.apache.maven.project.MavenProject;
import org.codehaus.plexus.util.xml.Xpp3Dom;

/**
 * The class a launcher starts: the plugin's own mainClass, else the one the jar plugin writes
 * into the manifest ({@code <archive><manifest><mainClass>}), else the built jar's Main-Class.
 */
final class MainClassFinder {
  private static final String JAR_PLUGIN = "org.apache.maven.plugins:maven-jar-plugin";

  private final MavenProject project;

  MainClassFinder(MavenProject project) {
    this.project = project;
  }

  String find(String configured, File jar) throws MojoFailureException {
    if (notBlank(configured)) return configured.trim();
    String fromJarPlugin = jarPluginMainClass();
    if (notBlank(fromJarPlugin)) return fromJarPlugin.trim();
    String fromJar = jarMainClass(jar);
    if (notBlank(fromJar)) return fromJar.trim();
    throw new MojoFailureException("vdlauncher: no main class: " + jar.getName()
        + " names no Main-Class in its manifest; set <mainClass> in the configuration of "
        + "vdlauncher-maven-plugin (or <archive><manifest><mainClass> in maven-jar-plugin's)");
  }

  private String jarPluginMainClass() {
    Plugin plugin = project.getBuild().getPluginsAsMap().get(JAR_PLUGIN);
    if (plugin == null) return null;
    // The default-jar execution makes the project's jar; its configuration includes the plugin's.
    PluginExecution execution = plugin.getExecutionsAsMap().get("default-jar");
    String fromExecution = execution == null ? null : mainClassIn(execution.getConfiguration());
    return fromExecution != null ? fromExecution : mainClassIn(plugin.getConfiguration());
  }

  private static String mainClassIn(Object configuration) {
    if (!(configuration instanceof Xpp3Dom)) return null;
    Xpp3Dom node = (Xpp3Dom) configuration;
    for (String child : new String[] {"archive", "manifest", "mainClass"}) {
      node = node.getChild(child);
      if (node == null) return null;
    }
    return node.getValue();
  }

  private static String jarMainClass(File jar) throws MojoFailureException {
    try (JarFile file = new JarFile(jar)) {
      Manifest manifest = file.getManifest();
      return manifest == null ? null : manifest.getMainAttributes().getValue("Main-Class");
    } catch (IOException e) {
      throw new MojoFailureException("vdlauncher: cannot read " + jar + ": " + e.getMessage(), e);
    }
  }

  private static boolean notBlank(String text) {
    return text != null && !text.trim().isEmpty();
  }
}
