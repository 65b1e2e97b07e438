#pragma once
// Checks that the movies a test wrote are well-formed: our own reader loads
// each one and gives every tag (also inside sprites) its tag object, with no
// raw tags, no warnings and no unparsed actions; and the independent oracle
// parser (../shared/tools/swf-oracle, installed into the build tree by the
// marvique_swf_oracle target) parses each one without error, with the same
// frame count and the same tags as our reader.
//
//   TempDir dir("movie");
//   movie.SaveToFile(dir / "a.swf");
//   ExpectMoviesReadBack(dir.path());  // every .swf of the folder
//
// Without the oracle (no shared folder, no node, npm install failed) only our
// reader checks the files and a note says why.

#include <filesystem>
#include <optional>
#include <source_location>
#include <string>

#include <gtest/gtest.h>

#include "project/Json.h"

namespace marvique::test {

// Our reader: loads, splits with tag objects and parsed actions; the failure
// names every raw tag, raw action and reader warning.
::testing::AssertionResult ReadsBackCleanly(const std::filesystem::path& swf);

// Where the installed oracle parser is, or why it cannot run.
struct OracleSetup {
  std::filesystem::path script;  // oracle.mjs, empty when unavailable
  std::string why;               // the reason when unavailable
  bool available() const { return !script.empty(); }
};
OracleSetup FindOracle();

// The oracle's report for the .swf files of a folder ("files" keyed by file
// name, see oracle.mjs), or nothing when it is unavailable; a run that fails
// throws std::runtime_error with its output.
std::optional<TJsonValue> RunOracle(const std::filesystem::path& dir);

// Our reader's and the oracle's view of one file agree, and the oracle read it
// without error (ok, End tag, no body it could not decode, no bytes left over).
::testing::AssertionResult OracleAgrees(const std::filesystem::path& swf, const TJsonValue& report);

// Both checks for every .swf of the folder (which must hold at least one).
void ExpectMoviesReadBack(const std::filesystem::path& dir,
                          std::source_location where = std::source_location::current());

}  // namespace marvique::test
