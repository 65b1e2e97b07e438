/*
 * Checks written SWF files two ways. ReadsBackCleanly parses a file with the project's own reader
 * and collects reader warnings, tags left without an object or left raw, raw action bytes in
 * DoAction tags and in PlaceObject2 clip actions (recursing into sprite sub-tags), and a missing
 * End tag. FindOracle and RunOracle find and run the Node oracle once for a whole folder.
 * OracleAgrees then compares one file's entry in that JSON report with the reader's frame count
 * and per-code tag counts. ExpectMoviesReadBack runs both checks and leaves out the oracle, with a
 * note, when its setup is unavailable.
 */
#include "tests/support/MovieCheck.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "swf/ActionTags.h"
#include "swf/DisplayList.h"
#include "swf/SWFStreams.h"
#include "swf/TagRegistry.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {

namespace {

using CodeCounts = std::map<int, int>;

// Actions with the byte-code action code are bytes the reader could not split into actions; each
// one becomes a problem that shows its argument text.
void CheckActions(const TSWFActionList& actions, const std::string& where, std::vector<std::string>& problems) {
  for (const auto& action : actions)
    if (action->ActionCode == TSWFActionByteCode::kCode)
      problems.push_back(where + ": raw action bytes (" + action->ArgumentsText() + ")");
}

void CheckTags(const TSWFTagInfoList& tags, const std::string& where, std::vector<std::string>& problems) {
  for (const auto& entry : tags) {
    // Builds a path such as "DefineSprite at byte 120 > ShowFrame at byte 140", because sub-tags
    // receive this text plus " > " as their prefix.
    std::string at = where + TagName(entry->FileTagID()) + " at byte " + std::to_string(entry->Position);
    if (!entry->Object) {
      problems.push_back(at + ": no tag object");
      continue;
    }
    // A raw tag is reported once and not examined further.
    if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(entry->Object)) {
      problems.push_back(at + ": raw tag (" + raw->Message + ")");
      continue;
    }
    if (auto* action = dynamic_cast<const TSWFDoAction*>(entry->Object)) CheckActions(action->Actions(), at, problems);
    // Clip actions are optional on PlaceObject2, so a null result is skipped.
    if (auto* place = dynamic_cast<const TSWFPlaceObject2*>(entry->Object); place && place->GetClipActions()) {
      for (const auto& record : place->GetClipActions()->Records) CheckActions(record->Actions, at, problems);
    }
    // Recurses into sprite contents with the same problem list.
    CheckTags(entry->SubTags, at + " > ", problems);
  }
}

// Tags of sprites up to their End tags, as the oracle counts them.
void CountSpriteTags(const TSWFTagInfoList& tags, CodeCounts& counts) {
  for (const auto& entry : tags) {
    // Stops at the End tag (code 0), so End tags and anything after them are not counted; nested
    // sprites add to the same map.
    if (entry->FileTagID() == 0) break;
    ++counts[entry->FileTagID()];
    CountSpriteTags(entry->SubTags, counts);
  }
}

CodeCounts OracleCounts(const TJsonValue& object) {
  CodeCounts counts;
  // Report keys are decimal tag codes as strings; std::stoi throws on a key that is not a number.
  for (const auto& [code, n] : object.AsObject()) counts[std::stoi(code)] = static_cast<int>(n.AsNumber());
  return counts;
}

std::string CountsText(const CodeCounts& counts) {
  std::ostringstream out;
  // Produces text such as " ShowFrame(1)x3", one entry per code in ascending order.
  for (const auto& [code, n] : counts) out << " " << TagName(static_cast<uint16_t>(code)) << "(" << code << ")x" << n;
  return out.str();
}

std::vector<std::filesystem::path> SwfFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string ext = entry.path().extension().string();
    // The extension is lowercased so ".SWF" also matches; sorting keeps the check order the same
    // between runs.
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    if (entry.is_regular_file() && ext == ".swf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

::testing::AssertionResult ReadsBackCleanly(const std::filesystem::path& swf) {
  TSWFStreamReader reader;
  try {
    reader.LoadFromFile(swf);
    if (!reader.IsSWF) return ::testing::AssertionFailure() << swf << " is not a SWF file";
    // A load or parse exception becomes a failure that carries its message instead of escaping the
    // test.
    reader.ParseTags(true, true);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << swf << " does not read back: " << e.what();
  }
  // Reader warnings come first in the failure, followed by per-tag problems in file order.
  std::vector<std::string> problems = reader.Warnings;
  CheckTags(reader.TagList, "", problems);
  // The last top-level tag must be End (code 0); an empty list also fails.
  if (reader.TagList.empty() || reader.TagList.back()->FileTagID() != 0) problems.push_back("no End tag at the end");
  if (problems.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << swf << " reads back with problems:";
  for (const std::string& p : problems) failure << "\n  " << p;
  return failure;
}

OracleSetup FindOracle() {
  OracleSetup setup;
  std::filesystem::path dir = BinaryDir() / "swf-oracle";
  std::error_code ec;
  // The first unmet requirement sets why and leaves script empty, which makes available() false.
  if (!SharedDir()) {
    setup.why = "the shared reference folder (../shared) is absent";
  } else if (!std::filesystem::exists(dir / "node_modules" / ".marvique-npm-install.stamp", ec)) {
    setup.why = "the oracle parser is not installed in " + dir.string() + " (build target marvique_swf_oracle)";
  } else if (RunCommand("command -v node >/dev/null").exitCode != 0) {
    setup.why = "node is not installed";
  } else {
    setup.script = dir / "oracle.mjs";
  }
  return setup;
}

std::optional<TJsonValue> RunOracle(const std::filesystem::path& dir) {
  OracleSetup setup = FindOracle();
  if (!setup.available()) return std::nullopt;
  // Both paths are shell-quoted; with --stdout the JSON report is read from the command's standard
  // output.
  CommandResult run = RunCommand("node " + ShellQuote(setup.script.string()) + " " + ShellQuote(dir.string()) +
                                 " --stdout");
  // A failing run throws with its exit status and standard error, so the caller sees why the
  // oracle stopped.
  if (run.exitCode != 0)
    throw std::runtime_error("the oracle parser failed on " + dir.string() + " (exit " +
                             std::to_string(run.exitCode) + "): " + run.err);
  return TJsonValue::Parse(run.out);
}

::testing::AssertionResult OracleAgrees(const std::filesystem::path& swf, const TJsonValue& report) {
  std::string name = swf.filename().string();
  // The report's "files" object is keyed by bare file name.
  const TJsonValue* o = report["files"].Find(name);
  if (!o) return ::testing::AssertionFailure() << "the oracle did not report " << name;
  // When the oracle could not parse the file, the other fields are not read.
  if (!(*o)["ok"].AsBool())
    return ::testing::AssertionFailure() << "the oracle cannot parse " << name << ": " << (*o)["error"].AsString();

  std::vector<std::string> problems;
  if (!(*o)["endTag"].AsBool()) problems.push_back("no End tag");
  if ((*o)["bytesAfterEnd"].AsNumber() != 0) problems.push_back("bytes after the End tag");
  if ((*o)["truncatedTagBytes"].AsNumber() != 0) problems.push_back("a tag runs past the data");
  if (!(*o)["unparsedBodies"].AsObject().empty())
    problems.push_back("bodies it could not decode:" + CountsText(OracleCounts((*o)["unparsedBodies"])));
  // walkMismatch is optional; when present, its text is reported as-is.
  if (o->Find("walkMismatch")) problems.push_back((*o)["walkMismatch"].AsString());

  TSWFStreamReader reader;
  reader.LoadFromFile(swf);
  // Unlike ReadsBackCleanly, exceptions from loading or parsing propagate out of this function.
  reader.ParseTags(true, false);
  if (reader.SWFHeader.FrameCount != (*o)["frameCount"].AsNumber())
    problems.push_back("frame count " + std::to_string(static_cast<int>((*o)["frameCount"].AsNumber())) +
                       ", ours " + std::to_string(reader.SWFHeader.FrameCount));
  CodeCounts top, sprites;
  // Top-level counts stop at End, and sprite tags are summed over all sprites, matching how the
  // oracle's tagCodes and spriteTagCodes are compared.
  for (const auto& entry : reader.TagList) {
    if (entry->FileTagID() == 0) break;
    ++top[entry->FileTagID()];
    CountSpriteTags(entry->SubTags, sprites);
  }
  CodeCounts oracleTop = OracleCounts((*o)["tagCodes"]), oracleSprites = OracleCounts((*o)["spriteTagCodes"]);
  // Map equality needs the same codes with the same counts; messages list the oracle's counts
  // first, then ours.
  if (top != oracleTop) problems.push_back("tags:" + CountsText(oracleTop) + "; ours:" + CountsText(top));
  if (sprites != oracleSprites)
    problems.push_back("sprite tags:" + CountsText(oracleSprites) + "; ours:" + CountsText(sprites));
  if (problems.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "the oracle disagrees on " << name << ":";
  for (const std::string& p : problems) failure << "\n  " << p;
  return failure;
}

// The trace carries the caller's source location, so failures point at the test that called this.
void ExpectMoviesReadBack(const std::filesystem::path& dir, std::source_location where) {
  ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "movies of " + dir.string());
  std::vector<std::filesystem::path> files = SwfFiles(dir);
  // ASSERT_FALSE returns from this function when the folder holds no .swf.
  ASSERT_FALSE(files.empty()) << "no .swf file in " << dir;
  // Every file goes through our reader before the oracle is tried, so these failures appear even
  // without the oracle.
  for (const auto& file : files) EXPECT_TRUE(ReadsBackCleanly(file));
  OracleSetup setup = FindOracle();
  if (!setup.available()) {
    // The note goes to stderr and is also recorded as a test property, so the skip shows in the
    // output and in the XML report.
    std::cerr << "[  NOTE    ] oracle check left out: " << setup.why << "\n";
    ::testing::Test::RecordProperty("oracle", "left out: " + setup.why);
    return;
  }
  std::optional<TJsonValue> report;
  // ASSERT_NO_THROW returns from this function if the oracle run throws.
  ASSERT_NO_THROW(report = RunOracle(dir));
  for (const auto& file : files) EXPECT_TRUE(OracleAgrees(file, *report));
}

}  // namespace marvique::test
