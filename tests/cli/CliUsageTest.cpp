/*
 * Runs the command-line program with no command and with an unknown one, expecting exit code 2 and
 * a usage or unknown-command message on standard error.
 */
#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

using namespace marvique::test;

TEST(CliUsage, UnknownCommandAndMissingCommandExitWithTwo) {
  auto none = RunCommand(ShellQuote(CliPath().string()));
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("usage: marvique-cli"), std::string::npos);

  auto unknown = RunCommand(ShellQuote(CliPath().string()) + " frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown command \"frobnicate\""), std::string::npos);
}
