#pragma once
// JAVA_VERSION of an application manifest: a range over Java feature versions (8, 11, 17),
// written for jvm files over java.specification.version, which is "1.8" for Java 8 and older.
#include <string>

namespace vd::pack {

struct JavaVersionRequirement {
  std::string specificationRange;  // for JVM_PROPERTIES: "[1.8,)", "[11,22)", "[17]"
  std::string description;         // for people: "Java 8 or newer", "Java 11 to 21"
};

// Reads "[11,)", "[11,22)", "(,17]", "[1.8]"-free forms, unions ("[8,9),[11,)") and a bare
// feature version ("17", meaning exactly 17). Bounds are whole feature versions; every bound at
// or below 8 is written 1.N. Raises UsageError with the reason.
JavaVersionRequirement parseJavaVersion(const std::string& text);

}  // namespace vd::pack
