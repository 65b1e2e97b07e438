// marvique-cli swf dump and swf roundtrip.

#include <gtest/gtest.h>

#include <set>

#include "project/Json.h"
#include "tests/support/TestPaths.h"
#include "tests/swf/StreamTestSupport.h"

using namespace marvique;
using namespace marvique::test;

namespace {

// Quotes the CLI's path too, so a build directory with spaces in its name still runs as one word.
std::string Cli(const std::string& args) { return ShellQuote(CliPath().string()) + " " + args; }

// Copies the bytes one for one into a string, the form WriteFileBytes takes and that compares
// against ReadFileBytes.
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A movie with a background colour, a sprite (a label, a frame end, an End)
// under a long header, a frame end and the End tag.
Bytes SampleMovie(char signature = 'F', uint8_t version = 8) {
  // The sprite's body is its header bytes followed by its own tags: a FrameLabel whose name is the
  // null-terminated "go", a ShowFrame and an End.
  Bytes sprite = Concat({{3, 0, 1, 0}, Tag(43, {'g', 'o', 0}), Tag(1), Tag(0)});
  // Passing true to Tag gives the sprite the long tag header even though it is short, which the
  // dump reports as "long". The top level holds four tags: background, sprite, frame end, End.
  return SwfFile(Concat({Tag(9, {0x10, 0x20, 0x30}), Tag(39, sprite, true), Tag(1), Tag(0)}), signature, version);
}

// Gathers the keys into a set, so the checks ignore key order but fail on any missing or extra
// key.
std::set<std::string> Keys(const TJsonValue& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.AsObject()) keys.insert(key);
  return keys;
}

}  // namespace

TEST(SwfCommand, DumpJsonHasTheHeaderAndTheTagTree) {
  TempDir dir("swf-cli");
  WriteFileBytes(dir / "movie.swf", AsString(SampleMovie()));
  auto result = RunCommand(Cli("swf dump --json " + ShellQuote((dir / "movie.swf").string())));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  TJsonValue json = TJsonValue::Parse(result.out);
  // The top level must hold exactly these seven keys and no others.
  EXPECT_EQ(Keys(json), (std::set<std::string>{"signature", "version", "fileLength", "rect", "frameRate",
                                                "frameCount", "tags"}));
  EXPECT_EQ(json["signature"].AsString(), "FWS");
  EXPECT_EQ(json["version"].AsNumber(), 8);
  // For an uncompressed movie the reported length equals the whole file's size.
  EXPECT_EQ(json["fileLength"].AsNumber(), SampleMovie().size());
  const auto& rect = json["rect"].AsArray();
  ASSERT_EQ(rect.size(), 4u);
  // Only xmax and ymax are checked here.
  EXPECT_EQ(rect[1].AsNumber(), 11000);  // xmin, xmax, ymin, ymax
  EXPECT_EQ(rect[3].AsNumber(), 8000);
  EXPECT_EQ(json["frameRate"].AsNumber(), 12);
  EXPECT_EQ(json["frameCount"].AsNumber(), 1);
  const auto& tags = json["tags"].AsArray();
  // Nested tags are not counted here: the sprite's three tags appear under its own "tags" array.
  ASSERT_EQ(tags.size(), 4u);
  EXPECT_EQ(Keys(tags[0]), (std::set<std::string>{"code", "name", "length", "long", "crc32"}));
  EXPECT_EQ(tags[0]["code"].AsNumber(), 9);
  EXPECT_EQ(tags[0]["name"].AsString(), "SetBackgroundColor");
  EXPECT_EQ(tags[0]["length"].AsNumber(), 3);
  EXPECT_FALSE(tags[0]["long"].AsBool());
  EXPECT_EQ(tags[0]["crc32"].AsNumber(), 0x503A6E6Cu);  // CRC-32 of 10 20 30
  EXPECT_EQ(tags[1]["name"].AsString(), "DefineSprite");
  // The flag follows the header form the tag was written with, not its size.
  EXPECT_TRUE(tags[1]["long"].AsBool());
  const auto& inner = tags[1]["tags"].AsArray();
  ASSERT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner[0]["name"].AsString(), "FrameLabel");
  // The sprite's own End tag is listed as an inner tag, with code 0.
  EXPECT_EQ(inner[2]["code"].AsNumber(), 0);
  EXPECT_EQ(tags[3]["name"].AsString(), "End");
}

TEST(SwfCommand, DumpRecordsAndText) {
  TempDir dir("swf-cli");
  // 'C' makes a compressed movie, so the dump must unpack it before reading any tag.
  WriteFileBytes(dir / "movie.swf", AsString(SampleMovie('C')));
  std::string file = ShellQuote((dir / "movie.swf").string());
  // The file comes before the options here, so the argument order is free.
  auto json = RunCommand(Cli("swf dump " + file + " --json --records"));
  ASSERT_EQ(json.exitCode, 0) << json.err;
  TJsonValue doc = TJsonValue::Parse(json.out);
  const TJsonValue& color = doc["tags"].AsArray()[0]["records"]["color"];
  EXPECT_EQ(color["r"].AsNumber(), 0x10);
  EXPECT_EQ(color["b"].AsNumber(), 0x30);
  // The FrameLabel's record holds its name without the terminating zero byte.
  EXPECT_EQ(doc["tags"].AsArray()[1]["tags"].AsArray()[0]["records"]["name"].AsString(), "go");
  auto text = RunCommand(Cli("swf dump --records " + file));
  ASSERT_EQ(text.exitCode, 0) << text.err;
  // The text form shows the signature of the file as given, so the compressed input prints CWS.
  EXPECT_NE(text.out.find("CWS version 8"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("DefineSprite"), std::string::npos);
  EXPECT_NE(text.out.find("name: \"go\""), std::string::npos) << text.out;
}

TEST(SwfCommand, RoundtripKeepsSignatureVersionAndBytes) {
  TempDir dir("swf-cli");
  struct Case {
    char signature;
    uint8_t version;
    std::string expected;
  };
  // Each case gives the input signature, version and expected output signature. A 'Z' input is
  // written back as CWS, while the version byte passes through unchanged.
  for (const Case& c : {Case{'F', 8, "FWS"}, Case{'C', 5, "CWS"}, Case{'Z', 13, "CWS"}}) {
    Bytes movie = SampleMovie(c.signature, c.version);
    WriteFileBytes(dir / "in.swf", AsString(movie));
    auto result = RunCommand(Cli("swf roundtrip " + ShellQuote((dir / "in.swf").string()) + " " +
                                 ShellQuote((dir / "out.swf").string())));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string out = ReadFileBytes(dir / "out.swf");
    EXPECT_EQ(out.substr(0, 3), c.expected);
    EXPECT_EQ(static_cast<uint8_t>(out[3]), c.version);
    std::string plain = AsString(SampleMovie('F', c.version));
    // Only an uncompressed input must come back byte for byte. Compressed bytes may differ and are
    // checked through the dump instead.
    if (c.signature == 'F') {
      EXPECT_EQ(out, plain);
    }
    // Compressed output holds the same file once unpacked: compare through a dump.
    auto before = RunCommand(Cli("swf dump --json " + ShellQuote((dir / "in.swf").string())));
    auto after = RunCommand(Cli("swf dump --json " + ShellQuote((dir / "out.swf").string())));
    TJsonValue a = TJsonValue::Parse(before.out), b = TJsonValue::Parse(after.out);
    // For compressed files the reported length is the unpacked length, so it must match across the
    // roundtrip.
    EXPECT_EQ(a["fileLength"].AsNumber(), b["fileLength"].AsNumber());
    EXPECT_EQ(a["tags"].AsArray().size(), b["tags"].AsArray().size());
    // Only top-level tags are compared, by count and by each tag's CRC-32. A sprite's inner tags
    // are covered through the sprite's own checksum.
    for (size_t i = 0; i < a["tags"].AsArray().size(); ++i)
      EXPECT_EQ(a["tags"].AsArray()[i]["crc32"].AsNumber(), b["tags"].AsArray()[i]["crc32"].AsNumber());
  }
}

TEST(SwfCommand, BadInputGivesAClearErrorAndExitCode) {
  TempDir dir("swf-cli");
  WriteFileBytes(dir / "notes.txt", "just text");
  Bytes movie = SampleMovie('C');
  // The first 20 bytes of a compressed movie: the header is whole, but the body ends early.
  WriteFileBytes(dir / "cut.swf", AsString(Bytes(movie.begin(), movie.begin() + 20)));
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  std::string missing = ShellQuote((dir / "missing.swf").string());
  // File errors exit with 1, and usage errors exit with 2. The "--frobnicate" case expects 2 even
  // though a.swf does not exist, so options are checked before any file is opened.
  for (const Case& c : {Case{"swf dump " + missing, 1, "cannot open"},
                        Case{"swf dump " + ShellQuote((dir / "notes.txt").string()), 1, "is not a SWF file"},
                        Case{"swf dump " + ShellQuote((dir / "cut.swf").string()), 1, "cut.swf: the compressed body is cut short"},
                        Case{"swf roundtrip " + missing + " " + ShellQuote((dir / "o.swf").string()), 1, "cannot open"},
                        Case{"swf dump", 2, "needs a file"},
                        Case{"swf dump a.swf --frobnicate", 2, "unknown option"},
                        Case{"swf roundtrip only-one.swf", 2, "IN and OUT"},
                        Case{"swf frobnicate", 2, "unknown swf subcommand"}}) {
    auto result = RunCommand(Cli(c.args));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.args << ": " << result.err;
    // No case may print anything to standard output, not even a partial dump.
    EXPECT_TRUE(result.out.empty()) << c.args;
  }
  // A roundtrip whose input cannot be opened must not create the output file.
  EXPECT_FALSE(fs::exists(dir / "o.swf"));
}
