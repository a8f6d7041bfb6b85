/*
 * Tests a stream that appends a child's output to a caller's string but keeps only a given number
 * of leading and trailing bytes, putting a marker where the middle was dropped. Each test starts
 * from a reset process-wide state and logs to a file in its own scratch directory, so log()
 * returns only what that test logged.
 */
#include "launch/captured_stream.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/process_wide.h"
#include "scratch_directory.h"

namespace vd {
namespace {

class CapturedStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessWide();
    setLogFile(scratch_.file("launcher.log"));
  }
  void TearDown() override { resetProcessWide(); }
  std::string log() const { return testing::ScratchDirectory::read(scratch_.file("launcher.log")); }

  testing::ScratchDirectory scratch_;
};

TEST_F(CapturedStreamTest, KeepsShortOutputWhole) {
  std::string sink = "earlier|";
  // The arguments are the sink, the stream name used in the warning, and the head and tail sizes
  // (8 and 4). The 11 bytes written fit within them, so they are appended after the sink's earlier
  // text unchanged.
  CapturedStream stream(&sink, "standard output", 8, 4);
  stream.append("abc");
  stream.append("defghijk");  // exactly head + tail
  stream.finish();
  EXPECT_EQ("earlier|abcdefghijk", sink);
  EXPECT_EQ(0u, stream.droppedBytes());
  EXPECT_EQ("", log());
}

TEST_F(CapturedStreamTest, KeepsBeginningAndEndAroundAMarker) {
  std::string sink;
  CapturedStream stream(&sink, "standard error", 4, 3);
  std::string written;
  for (int i = 0; i < 100; ++i) {
    std::string chunk = std::to_string(i) + ",";
    stream.append(chunk);
    written += chunk;
  }
  stream.finish();
  // Only 4 head and 3 tail bytes are kept, so every other byte counts as dropped. The marker goes
  // between "0,1," and the last three bytes "99,".
  size_t dropped = written.size() - 7;
  EXPECT_EQ(dropped, stream.droppedBytes());
  EXPECT_EQ(written.substr(0, 4) + droppedOutputMarker(dropped) + written.substr(written.size() - 3),
            sink);
  std::string text = log();
  EXPECT_NE(std::string::npos, text.find("WARNING: The standard error of the child process"))
      << text;
  EXPECT_NE(std::string::npos, text.find(std::to_string(dropped) + " bytes")) << text;
}

TEST_F(CapturedStreamTest, WithoutSinkDropsSilently) {
  // With no sink nothing is kept, yet the drop count stays 0 and nothing is logged.
  CapturedStream stream(nullptr, "standard output", 2, 2);
  stream.append("a long text that would not fit");
  stream.finish();
  EXPECT_EQ(0u, stream.droppedBytes());
  EXPECT_EQ("", log());
}

}  // namespace
}  // namespace vd
