// Template assets: the packed form, the frame box of stored movies, the
// order of the three stores with names in any letter case, component files,
// the errors for names that exist nowhere, and import as a sprite.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compose/TemplateAssets.h"
#include "swf/SWFStreams.h"
#include "tests/compose/TemplateAssetsTestKit.h"
#include "tests/support/MovieCheck.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using ::testing::AllOf;
using ::testing::HasSubstr;

// The message of the ETemplateAssetError a call raises ("" when none).
template <typename F>
std::string AssetError(F&& call) {
  try {
    call();
  } catch (const ETemplateAssetError& e) {
    return e.what();
  }
  return "";
}

// ---------------------------------------------------------------- packed form

TEST(PackedTemplate, NibblesSplitHighFirstAndJoinModulo256DroppingAnUnpairedLastByte) {
  EXPECT_EQ(SplitNibbles(Bytes{0xAB, 0x01, 0xF0}), (Bytes{0x0A, 0x0B, 0x00, 0x01, 0x0F, 0x00}));
  struct Case {
    Bytes nibbles, bytes;
  };
  const Case cases[] = {
      {{0x0A, 0x0B, 0x00, 0x01}, {0xAB, 0x01}},
      {{0x0A, 0x0B, 0x07}, {0xAB}},              // odd count: the last byte is lost
      {{0x07}, {}},                              // a lone byte gives nothing
      {{0x1F, 0x12}, {0x02}},                    // (31 * 16 + 18) mod 256
      {{0xFF, 0xFF, 0x10, 0x00}, {0xEF, 0x00}},  // (255 * 16 + 255) mod 256, 256 mod 256
  };
  for (const Case& c : cases) EXPECT_EQ(JoinNibbles(c.nibbles), c.bytes);
}

TEST(PackedTemplate, RoundTripOfUncompressedAndCompressedMoviesAndAnOddByteCount) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "CWS" : "FWS");
    Bytes swf = BoxMovie(120, 80, compressed, 3);
    Bytes packed = PackTemplate(swf);
    ASSERT_EQ(packed.size() % 2, 0u);
    EXPECT_TRUE(std::all_of(packed.begin(), packed.end(), [](uint8_t b) { return b <= 15; }));
    // A zlib stream at the fastest level: header 78 01.
    EXPECT_EQ(JoinNibbles(std::span(packed).first(4)), (Bytes{0x78, 0x01}));
    EXPECT_EQ(UnpackTemplate(packed, "clip.avi"), swf);

    // An odd byte count: the unpaired last byte is dropped before inflating.
    Bytes odd = packed;
    odd.push_back(0x0C);
    EXPECT_EQ(JoinNibbles(odd), JoinNibbles(packed));
    EXPECT_EQ(UnpackTemplate(odd, "clip.avi"), swf);
  }
}

TEST(PackedTemplate, ChecksumCutShortIsAcceptedDamageIsReportedWithTheSource) {
  Bytes swf = BoxMovie(50, 50, false);
  Bytes packed = PackTemplate(swf);

  // The stream's last byte (part of its checksum) lost: the movie is whole.
  Bytes shortTrailer(packed.begin(), packed.end() - 2);
  EXPECT_EQ(UnpackTemplate(shortTrailer, "a.avi"), swf);
  shortTrailer.push_back(0x03);  // and an unpaired byte after it
  EXPECT_EQ(UnpackTemplate(shortTrailer, "a.avi"), swf);

  Bytes cut(packed.begin(), packed.begin() + packed.size() / 2);
  EXPECT_THAT(AssetError([&] { UnpackTemplate(cut, "mc_thumb/cut.avi"); }),
              AllOf(HasSubstr("mc_thumb/cut.avi"), HasSubstr("ends early")));

  Bytes wrongSum = packed;
  wrongSum[wrongSum.size() - 1] ^= 0x01;  // low nibble of the checksum's last byte
  EXPECT_THAT(AssetError([&] { UnpackTemplate(wrongSum, "sum.avi"); }),
              AllOf(HasSubstr("sum.avi"), HasSubstr("checksum")));

  // A loose SWF file is not a packed form.
  EXPECT_THAT(AssetError([&] { UnpackTemplate(swf, "loose.avi"); }),
              AllOf(HasSubstr("loose.avi"), HasSubstr("not zlib data")));
}

TEST(PackedTemplate, LooseOverridesArePackedAndTheirSourcesRemoved) {
  TestProgramFolder p;
  Bytes swf = BoxMovie(64, 48, true);

  // A loose X.swf goes through X.ddt into X.avi; only the packed file stays.
  WriteBytes(p / "mc_thumb/Spider.swf", swf);
  auto packed = PackLooseOverride(p.workspace, "spider");
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->filename(), "Spider.avi");
  EXPECT_FALSE(fs::exists(p / "mc_thumb/Spider.swf"));
  EXPECT_FALSE(fs::exists(p / "mc_thumb/Spider.ddt"));
  EXPECT_EQ(UnpackTemplateFile(*packed), swf);
  Bytes packedBytes = ReadBytes(*packed);
  EXPECT_EQ(JoinNibbles(std::span(packedBytes).first(4)), (Bytes{0x78, 0x01}));

  // X.dat holds zlib data already: it is only split.
  Bytes other = BoxMovie(30, 30, false);
  Bytes zipped = JoinNibbles(PackTemplate(other));
  WriteBytes(p / "mc_thumb/cloud.dat", zipped);
  packed = PackLooseOverride(p.workspace, "cloud");
  ASSERT_TRUE(packed);
  EXPECT_FALSE(fs::exists(p / "mc_thumb/cloud.dat"));
  EXPECT_EQ(ReadBytes(*packed), SplitNibbles(zipped));
  EXPECT_EQ(OpenTemplate(p.workspace, "cloud").Data, other);

  // Nothing to pack, nothing packed.
  EXPECT_FALSE(PackLooseOverride(p.workspace, "radial"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(p / "mc_thumb")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Spider.avi", "cloud.avi"}));
}

// ---------------------------------------------------------------- frame box

TEST(TemplateFrameBox, CompressedTemplateOf11000By8000TwipsIs550By400) {
  TestProgramFolder p;
  // Stage given in twips, without the pixel factor; content makes the
  // compressed body far longer than the rectangle at its start.
  TFlashMovie movie(0, 0, 11000, 8000, 12, false);
  movie.SetVersion(8);
  movie.SetCompressed(true);
  for (uint16_t depth = 1; depth <= 5; ++depth) {
    TFlashShape& box = movie.AddRectangle(depth * 100, depth * 50, depth * 1000, depth * 700);
    box.SetSolidFill(uint8_t(depth * 40), 0, 0);
    movie.PlaceObject(&box, depth);
    movie.ShowFrame();
  }
  WriteBytes(p / "templates/America_Map.swf", SaveToBytes(movie));

  TTemplateAsset asset = OpenTemplate(p.workspace, "AMERICA_MAP");
  ASSERT_EQ(std::string(asset.Data.begin(), asset.Data.begin() + 3), "CWS");
  EXPECT_EQ(asset.FrameBox, (TSWFFrameBox{0, 0, 550, 400}));
  EXPECT_EQ(asset.FrameBox.Width(), 550);
  EXPECT_EQ(asset.FrameBox.Height(), 400);
}

TEST(TemplateFrameBox, TwipsTruncateTowardZeroAndOtherDataIs100By100) {
  TestProgramFolder p;
  struct Case {
    int32_t xmin, ymin, xmax, ymax;
    bool compressed;
    TSWFFrameBox box;
  };
  const Case cases[] = {
      {-20, 0, 2000, 1000, false, {-1, 0, 100, 50}},
      {-30, -39, 1010, 1019, true, {-1, -1, 50, 50}},  // -1.5 -> -1, 50.5 -> 50
      {0, 0, 19, 21, false, {0, 0, 0, 1}},
  };
  int n = 0;
  for (const Case& c : cases) {
    TFlashMovie movie(c.xmin, c.ymin, c.xmax, c.ymax, 12, false);
    movie.SetVersion(8);
    movie.SetCompressed(c.compressed);
    movie.ShowFrame();
    std::string name = "box" + std::to_string(n++);
    WriteBytes(p / ("mc_thumb/" + name + ".swf"), SaveToBytes(movie));
    EXPECT_EQ(OpenTemplate(p.workspace, name).FrameBox, c.box) << name;
  }

  // Not a movie: 100 x 100, and the import adds an empty clip.
  WriteBytes(p / "mc_thumb/notes.swf", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
  TTemplateAsset junk = OpenTemplate(p.workspace, "notes");
  EXPECT_EQ(junk.FrameBox, (TSWFFrameBox{0, 0, 100, 100}));
  auto host = NewPixelMovie(100, 100);
  TFlashExternalMovie& clip = ImportAsSprite(*host, junk);
  EXPECT_FALSE(clip.IsSWF());
  EXPECT_EQ(clip.Sprite->FrameCount(), 0);
}

// ---------------------------------------------------------------- lookup

TEST(TemplateLookup, OverrideFileThenPackedFileThenTemplateFolderIgnoringLetterCase) {
  TestProgramFolder p;
  Bytes loose = BoxMovie(100, 40, false), packed = BoxMovie(200, 40, true), stored = BoxMovie(300, 40, true);
  WriteBytes(p / "mc_thumb/Snow.swf", loose);
  WriteBytes(p / "mc_thumb/SNOW.avi", PackTemplate(packed));
  WriteBytes(p / "templates/snow.swf", stored);

  struct Step {
    const char* removeBefore;  // file removed before this lookup
    TTemplateStore store;
    const char* file;
    Bytes* data;
    int width;
  };
  const Step steps[] = {
      {nullptr, TTemplateStore::OverrideFile, "Snow.swf", &loose, 100},
      {"mc_thumb/Snow.swf", TTemplateStore::PackedFile, "SNOW.avi", &packed, 200},
      {"mc_thumb/SNOW.avi", TTemplateStore::TemplateFolder, "snow.swf", &stored, 300},
  };
  for (const Step& step : steps) {
    if (step.removeBefore) fs::remove(p / step.removeBefore);
    for (const char* name : {"snow", "SNOW", "sNoW"}) {
      SCOPED_TRACE(std::string(step.file) + " as " + name);
      TTemplateAsset asset = OpenTemplate(p.workspace, name);
      EXPECT_EQ(asset.Name, name);
      EXPECT_EQ(asset.Store, step.store);
      EXPECT_EQ(asset.File.filename(), step.file);
      EXPECT_EQ(asset.Data, *step.data);  // the packed file unpacked
      EXPECT_EQ(asset.FrameBox.Width(), step.width);
    }
  }
}

TEST(TemplateLookup, EmbeddedLookupSkipsTheOverrides) {
  TestProgramFolder p;
  Bytes override = BoxMovie(10, 10, false), stored = BoxMovie(20, 20, false);
  WriteBytes(p / "mc_thumb/fireeffect7.swf", override);
  WriteBytes(p / "templates/FIREEFFECT7.swf", stored);
  EXPECT_EQ(OpenTemplate(p.workspace, "fireeffect7").Data, override);
  TTemplateAsset embedded = OpenEmbeddedTemplate(p.workspace, "FireEffect7");
  EXPECT_EQ(embedded.Store, TTemplateStore::TemplateFolder);
  EXPECT_EQ(embedded.Data, stored);
}

TEST(TemplateLookup, ANameThatExistsNowhereIsAnErrorNamingIt) {
  TestProgramFolder p;
  WriteBytes(p / "templates/rain_x.swf", BoxMovie(10, 10, false));  // a near name is no match
  EXPECT_FALSE(FindTemplate(p.workspace, "rain"));
  EXPECT_THAT(
      AssetError([&] { OpenTemplate(p.workspace, "rain"); }),
      AllOf(HasSubstr("Template \"rain\" not found"), HasSubstr("mc_thumb/rain.swf"),
            HasSubstr("mc_thumb/rain.avi"), HasSubstr("templates/rain.swf"), HasSubstr(p.program.string())));
  EXPECT_THAT(AssetError([&] { OpenEmbeddedTemplate(p.workspace, "panel0_p"); }),
              AllOf(HasSubstr("Template \"panel0_p\" not found"), HasSubstr("templates/panel0_p.swf")));

  // A name is one file name: paths do not lead out of the stores.
  WriteBytes(p / "albumboader/menu.swf", BoxMovie(10, 10, false));
  for (const char* name : {"../albumboader/menu", "..\\albumboader\\menu", "..", ""}) {
    EXPECT_FALSE(FindTemplate(p.workspace, name)) << name;
    EXPECT_THAT(AssetError([&] { OpenTemplate(p.workspace, name); }), HasSubstr("is not a template name"))
        << name;
  }

  // A packed file that cannot be unpacked names the file.
  WriteBytes(p / "mc_thumb/broken.avi", Bytes{7, 8, 0, 1, 1, 2});
  EXPECT_THAT(AssetError([&] { OpenTemplate(p.workspace, "broken"); }), HasSubstr("broken.avi"));
}

TEST(TemplateLookup, ComponentFilesByStoredPathIgnoringLetterCase) {
  TestProgramFolder p;
  Bytes menu = BoxMovie(180, 30, true, 2);
  WriteBytes(p / "albumboader/Menu_H.swf", menu);

  TTemplateAsset asset = OpenComponentFile(p.workspace, "albumboader\\menu_h.swf");
  EXPECT_EQ(asset.Store, TTemplateStore::ComponentFile);
  EXPECT_EQ(asset.Data, menu);
  EXPECT_EQ(asset.FrameBox, (TSWFFrameBox{0, 0, 180, 30}));

  auto host = NewPixelMovie(400, 300);
  TFlashExternalMovie& clip = ImportComponent(*host, p.workspace, "albumboader\\MENU_H.swf");
  EXPECT_EQ(clip.FrameBox(), (TSWFFrameBox{0, 0, 180, 30}));
  EXPECT_EQ(clip.Sprite->FrameCount(), 2);

  for (const char* missing : {"albumboader\\cube.swf", "albumboader/cube.swf"}) {
    EXPECT_THAT(
        AssetError([&] { ImportComponent(*host, p.workspace, missing); }),
        AllOf(HasSubstr("Component file \"albumboader/cube.swf\" not found"), HasSubstr(p.program.string())));
    EXPECT_THAT(AssetError([&] { OpenComponentFile(p.workspace, missing); }),
                HasSubstr("albumboader/cube.swf"));
  }
  EXPECT_THAT(AssetError([&] { OpenComponentFile(p.workspace, "..\\bin\\albumboader\\Menu_H.swf"); }),
              HasSubstr("is not a file of the program folder"));
}

// ---------------------------------------------------------------- import

TEST(TemplateImport, EveryStoreImportsAsASpriteWithRenumberedIds) {
  TestProgramFolder p;
  WriteBytes(p / "mc_thumb/a.swf", BoxMovie(40, 30, false, 2));
  WriteBytes(p / "mc_thumb/b.avi", PackTemplate(BoxMovie(50, 30, true, 3)));
  WriteBytes(p / "templates/c.swf", BoxMovie(60, 30, true, 4));

  auto host = NewPixelMovie(300, 100);
  uint16_t depth = 1;
  int x = 0;
  for (const char* name : {"a", "b", "c"}) {
    TTemplateAsset asset = OpenTemplate(p.workspace, name);
    uint32_t before = host->NextCharacterId;
    TFlashExternalMovie& clip = ImportAsSprite(*host, asset);
    ASSERT_TRUE(clip.Sprite) << name;
    // The clip takes the next id, its one shape the id after it, one id stays free.
    EXPECT_EQ(clip.GetCharacterId(), before) << name;
    EXPECT_EQ(host->NextCharacterId, before + 3) << name;
    EXPECT_EQ(clip.Sprite->FrameCount(), depth + 1) << name;
    host->PlaceObject(clip.Sprite.get(), depth++).SetTranslate(x, 0);
    x += asset.FrameBox.Width() + 10;
  }
  host->ShowFrame();

  TempDir out("template-import");
  host->MakeStream();
  host->SaveToFile(out / "imports.swf");
  ExpectMoviesReadBack(out.path());

  TSWFStreamReader reader;
  reader.LoadFromFile(out / "imports.swf");
  reader.ParseTags(true, true);
  std::vector<uint16_t> sprites;
  for (const auto& entry : reader.TagList)
    if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(entry->Object)) sprites.push_back(sprite->FrameCount);
  EXPECT_EQ(sprites, (std::vector<uint16_t>{2, 3, 4}));
}

}  // namespace
}  // namespace marvique::test
