package org.vdlauncher.maven;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import org.apache.maven.artifact.Artifact;
import org.apache.maven.plugin.AbstractMojo;
import org.apache.maven.plugin.MojoExecutionException;
import org.apache.maven.plugin.MojoFailureException;
import org.apache.maven.plugins.annotations.LifecyclePhase;
import org.apache.maven.plugins.annotations.Mojo;
import org.apache.maven.plugins.annotations.Parameter;
import org.apache.maven.plugins.annotations.ResolutionScope;
import org.apache.maven.project.MavenProject;

/**
 * Makes launchers of the project's jar with {@code vdpack app}: the jar is the application
 * archive, the runtime dependencies (in Maven's order) are the class path, and the launchers
 * go to {@code target/vdlauncher/linux/NAME}, {@code win64/NAME.exe} and {@code win32/NAME.exe}.
 */
@Mojo(name = "app", defaultPhase = LifecyclePhase.PACKAGE, threadSafe = true,
    requiresDependencyResolution = ResolutionScope.RUNTIME)
public class AppMojo extends AbstractMojo {
  @Parameter(defaultValue = "${project}", readonly = true, required = true)
  private MavenProject project;

  /** The vdpack program; by default the one on PATH. */
  @Parameter(property = "vdlauncher.vdpack")
  private File vdpack;

  /** Where the manifest and the launchers are written. */
  @Parameter(defaultValue = "${project.build.directory}/vdlauncher", required = true)
  private File outputDirectory;

  /** Skips the goal. */
  @Parameter(property = "vdlauncher.skip", defaultValue = "false")
  private boolean skip;

  /** The launcher's file name. */
  @Parameter(defaultValue = "${project.artifactId}", required = true)
  private String name;

  /** The class to start; by default the jar plugin's manifest mainClass, else the jar's Main-Class. */
  @Parameter
  private String mainClass;

  /** Java feature versions as a Maven range: 17, [11,), [11,22); vdpack's default is [8,). */
  @Parameter
  private String javaVersion;

  /** true for a command-line tool, false for a GUI application (the default). */
  @Parameter
  private Boolean console;

  /** Java options, in order. */
  @Parameter
  private List<String> jvmOptions;

  /** Arguments before the user's, in order. */
  @Parameter
  private List<String> arguments;

  /** Shown when no suitable Java is found. */
  @Parameter
  private String message;

  /** Which launchers to make: linux, win64, win32 (all three by default). */
  @Parameter
  private List<String> targets;

  /** Runtime directories (jlink images) bundled for one target each. */
  @Parameter
  private File runtimeLinux;

  @Parameter
  private File runtimeWin64;

  @Parameter
  private File runtimeWin32;

  /** The Windows launchers' icon (.ico). */
  @Parameter
  private File icon;

  /** The Windows launchers' version: 1 to 4 dotted numbers; by default the project's, made numeric. */
  @Parameter
  private String version;

  @Parameter
  private String product;

  @Parameter
  private String company;

  @Parameter
  private String description;

  @Parameter
  private String copyright;

  @Override
  public void execute() throws MojoExecutionException, MojoFailureException {
    if (skip) {
      getLog().info("vdlauncher: skipped");
      return;
    }
    File jar = projectJar();
    File manifestFile = new File(outputDirectory, "app.tag");
    String text = manifest(jar).text();
    try {
      ManifestFiles.write(manifestFile, text);
    } catch (IOException e) {
      throw new MojoExecutionException("cannot write " + manifestFile + ": " + e.getMessage(), e);
    }
    getLog().debug("vdlauncher: " + manifestFile + ":\n" + text);
    new VdpackRunner(getLog()).app(VdpackLocator.find(vdpack), manifestFile);
  }

  private AppManifest manifest(File jar) throws MojoFailureException {
    AppManifest manifest = new AppManifest();
    manifest.single("NAME", name);
    manifest.single("JAR", jar.getAbsolutePath());
    manifest.single("MAIN_CLASS", new MainClassFinder(project).find(mainClass, jar));
    manifest.list("CLASS_PATH", classPath());
    manifest.single("JAVA_VERSION", javaVersion);
    if (console != null) manifest.single("CONSOLE", console ? "1" : "0");
    manifest.list("JVM_OPTIONS", jvmOptions);
    manifest.list("ARGUMENTS", arguments);
    manifest.single("MESSAGE", message);
    manifest.list("TARGETS", targets);
    manifest.path("RUNTIME_LINUX", runtimeLinux);
    manifest.path("RUNTIME_WIN64", runtimeWin64);
    manifest.path("RUNTIME_WIN32", runtimeWin32);
    manifest.path("ICON", icon);
    manifest.single("VERSION", version != null ? version : NumericVersion.of(project.getVersion()));
    manifest.single("PRODUCT", product);
    manifest.single("COMPANY", company);
    manifest.single("DESCRIPTION", description);
    manifest.single("COPYRIGHT", copyright);
    manifest.single("OUT", outputDirectory.getAbsolutePath());
    return manifest;
  }

  // The jar plugin attaches the jar it made earlier in the same phase.
  private File projectJar() throws MojoFailureException {
    File file = project.getArtifact().getFile();
    if (file != null && file.isFile() && file.getName().endsWith(".jar")) return file;
    File built = new File(project.getBuild().getDirectory(), project.getBuild().getFinalName() + ".jar");
    if (built.isFile()) return built;
    throw new MojoFailureException("vdlauncher: the project has no jar (looked for " + built
        + "): run the goal in the package phase of a project with jar packaging");
  }

  // Every runtime dependency a class path takes, in the order Maven resolved them.
  private List<String> classPath() {
    List<String> jars = new ArrayList<>();
    for (Artifact artifact : project.getArtifacts()) {
      if (artifact.getFile() == null || !artifact.getArtifactHandler().isAddedToClasspath()) continue;
      if (!artifact.getFile().isFile()) continue;  // a sibling module's classes directory
      jars.add(artifact.getFile().getAbsolutePath());
    }
    return jars;
  }
}
