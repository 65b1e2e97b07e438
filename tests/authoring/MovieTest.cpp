// The movie: body layout and frame counts, character ids, version raising,
// repeated writing, frame positions, resource moves, saving.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/ActionTags.h"
#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// Builds a 200 by 100 pixel stage, given to the constructor in twips (20 per pixel), and switches
// SetUseTwips on as the page movies do; the version is left as constructed.
std::unique_ptr<TFlashMovie> NewMovie() {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 200 * 20, 100 * 20, 12, false);
  movie->SetUseTwips(true);
  return movie;
}

// One row of the body table: build fills a fresh movie, codes lists the top-level tag codes in
// file order, and frames is the header count, checked both on the movie and on the file read back.
struct BodyCase {
  const char* name;
  std::function<void(TFlashMovie&)> build;
  Codes codes;  // top-level tags, End included
  uint16_t frames;
};

// A worked row: pending Stop actions and ShowFrame(5) give one DoAction (12), five ShowFrame tags
// (1) and End (0), so the count is 5. In the last row, the sprite (39), one frame end,
// PlaceObject2 (26), RemoveObject (5) and two more frame ends give 3 frames.
TEST(Movie, BodyAndFrameCountForEachWayOfClosingFrames) {
  const BodyCase cases[] = {
      {"nothing added: just End", [](TFlashMovie&) {}, {0}, 0},
      {"placement without ShowFrame gets one frame",
       [](TFlashMovie& m) { m.PlaceObject(&m.AddSprite(), 1); }, {39, 26, 1, 0}, 1},
      {"ShowFrame(0) closes one frame", [](TFlashMovie& m) { m.ShowFrame(0); }, {1, 0}, 1},
      {"ShowFrame(5) with pending actions: one DoAction, five frames",
       [](TFlashMovie& m) {
         m.FrameActions().Stop();
         m.ShowFrame(5);
       },
       {12, 1, 1, 1, 1, 1, 0}, 5},
      {"actions after the last frame are not written",
       [](TFlashMovie& m) {
         // The Stop is queued after the only frame end, so no frame closes it and no DoAction is
         // written.
         m.ShowFrame();
         m.FrameActions().Stop();
       },
       {1, 0}, 1},
      {"a list ending in End gets no second End",
       [](TFlashMovie& m) {
         m.ShowFrame();
         m.AddObject(std::make_unique<TSWFEnd>());
       },
       {1, 0}, 1},
      {"background colour and protection come first",
       [](TFlashMovie& m) {
         m.AddSprite();
         // Touching one channel is enough for the colour to be written; it comes before Protect
         // (24), and both come before the sprite (39).
         m.BackgroundColor().R = 10;
         m.Protect = true;
       },
       {9, 24, 39, 0}, 0},
      {"a cleared background flag writes no colour",
       [](TFlashMovie& m) {
         // The accessor alone marks the colour as set, so the flag has to be cleared after the
         // call for no SetBackgroundColor tag to appear.
         m.BackgroundColor();
         m.BackgroundColorSet = false;
         m.ShowFrame();
       },
       {1, 0}, 1},
      {"placements in the second frame",
       [](TFlashMovie& m) {
         TFlashSprite& s = m.AddSprite();
         m.ShowFrame();
         m.PlaceObject(&s, 1);
         // Naming the character gives a RemoveObject (5); without one, a RemoveObject2 (28) is
         // written, as the control-tag test shows.
         m.RemoveObject(1, &s);
         m.ShowFrame(2);
       },
       {39, 1, 26, 5, 1, 1, 0}, 3},
  };
  // Each row gets its own movie, so no objects or frame counts carry over from one case to the
  // next.
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = NewMovie();
    c.build(*movie);
    auto reader = ReadBack(*movie);
    EXPECT_EQ(TagCodes(reader->TagList), c.codes);
    EXPECT_EQ(movie->SWFHeader.FrameCount, c.frames);
    EXPECT_EQ(reader->SWFHeader.FrameCount, c.frames);
  }
}

TEST(Movie, EmptyMovieBodyIsTheEndTagAlone) {
  auto movie = NewMovie();
  movie->MakeStream();
  // End has code 0 and length 0, so its short tag header is two zero bytes and the body is nothing
  // else.
  EXPECT_EQ(movie->MainStream(), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(movie->SWFHeader.FrameCount, 0);
}

// Ids count from 1. The export, sound start, placement, removal, actions and frame ends in between
// take none, so the third sprite gets 3 and NextCharacterId then reads 4.
TEST(Movie, CharacterIdsAreConsecutiveAcrossControlObjects) {
  auto movie = NewMovie();
  TFlashSprite& a = movie->AddSprite();
  movie->ExportAsset("a", a.CharacterId);
  movie->StartSound(7);
  movie->PlaceObject(&a, 1);
  movie->RemoveObject(1);
  movie->FrameActions().Stop();
  movie->ShowFrame(3);
  TFlashSprite& b = movie->AddSprite(&a);
  TFlashSprite& c = movie->AddSprite();
  EXPECT_EQ(a.CharacterId, 1);
  EXPECT_EQ(b.CharacterId, 2);
  EXPECT_EQ(c.CharacterId, 3);
  EXPECT_EQ(b.Definition->SpriteID, 2);
  EXPECT_EQ(movie->NextCharacterId, 4u);
  EXPECT_EQ(movie->SpriteList().Count(), 3u);
  // SpriteList holds only the sprites, in the order they were created, so index 1 is b.
  EXPECT_EQ(&movie->SpriteList()[1], &b);
  EXPECT_EQ(a.Owner, movie.get());
}

// Starting from 65535, the first sprite takes that id. The next one would need 65536, which does
// not fit the 16-bit id, so it must throw an ESWFError naming the limit.
TEST(Movie, RefusesTheCharacterAfterId65535) {
  auto movie = NewMovie();
  movie->NextCharacterId = 65535;
  EXPECT_EQ(movie->AddSprite().CharacterId, 65535);
  size_t listed = movie->ObjectList.size();
  try {
    movie->AddSprite();
    FAIL() << "a character with id 65536 was accepted";
  } catch (const ESWFError& e) {
    EXPECT_NE(std::string(e.what()).find("65535 characters"), std::string::npos) << e.what();
  }
  // The refused sprite must leave no entry in either the object list or the sprite list.
  EXPECT_EQ(movie->ObjectList.size(), listed);
  EXPECT_EQ(movie->SpriteList().Count(), 1u);
  // The movie stays usable.
  movie->ShowFrame();
  EXPECT_NO_THROW(movie->MakeStream());
}

// Passing a visual to AddSprite puts one placement of it at depth 1 in the new sprite's control
// tags, and that placement keeps a pointer back to the visual.
TEST(Movie, AddSpriteWithAVisualPlacesItAtDepthOne) {
  auto movie = NewMovie();
  TFlashSprite& inner = movie->AddSprite();
  TFlashSprite& outer = movie->AddSprite(&inner);
  ASSERT_EQ(outer.ControlTags.size(), 1u);
  auto* place = dynamic_cast<TFlashPlaceObject*>(outer.ControlTags[0].get());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Tag->Depth, 1);
  EXPECT_EQ(place->PlacedCharacterId(), inner.CharacterId);
  EXPECT_EQ(place->Visual, &inner);
}

// One row: the version set before building, whether the file is compressed, the objects added, and
// the version expected in the header read back.
struct VersionCase {
  const char* name;
  uint8_t set;
  bool compressed;
  std::function<void(TFlashMovie&)> build;
  uint8_t expected;
};

// The header gets the larger of the set version and what the objects need. A blend mode lifts 5 to
// 8, a set 8 stays 8 with lesser objects, compression lifts 5 to 6, and Protect lifts 1 to 2.
TEST(Movie, VersionIsRaisedToTheLargestMinVersionAndNeverLowered) {
  const VersionCase cases[] = {
      {"5 with a blend-mode placement (PlaceObject3) becomes 8", 5, false,
       [](TFlashMovie& m) { m.PlaceObject(&m.AddSprite(), 1).SetBlendMode(bmLighten); }, 8},
      {"8 with objects that need less stays 8", 8, false,
       [](TFlashMovie& m) { m.PlaceObject(&m.AddSprite(), 1); }, 8},
      {"3 with a sprite becomes 3", 3, false, [](TFlashMovie& m) { m.AddSprite(); }, 3},
      {"3 with a member assignment becomes 5", 3, false,
       [](TFlashMovie& m) {
         m.FrameActions().SetMemberOf({}, "a", int64_t{5});
         m.ShowFrame();
       },
       5},
      {"4 with a PlaceObject3 inside a sprite becomes 8", 4, false,
       [](TFlashMovie& m) {
         TFlashSprite& outer = m.AddSprite();
         outer.PlaceObject(&m.AddSprite(), 1).Blur();
       },
       8},
      {"compressed 5 is written as 6", 5, true, [](TFlashMovie& m) { m.ShowFrame(); }, 6},
      {"a protected 2 becomes the Protect tag's version", 1, false, [](TFlashMovie& m) { m.Protect = true; }, 2},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = NewMovie();
    movie->SetVersion(c.set);
    movie->SetCompressed(c.compressed);
    c.build(*movie);
    auto reader = ReadBack(*movie);
    EXPECT_EQ(reader->SWFHeader.Version, c.expected);
  }
}

// The correction flag is on for a new movie and at version 7, goes off at 8, and stays off when
// the version is set back to 5.
TEST(Movie, BitmapFillCorrectionEndsAtVersionEight) {
  auto movie = NewMovie();
  EXPECT_TRUE(movie->BitmapFillCorrection);
  movie->SetVersion(7);
  EXPECT_TRUE(movie->BitmapFillCorrection);
  movie->SetVersion(8);
  EXPECT_FALSE(movie->BitmapFillCorrection);
  movie->SetVersion(5);
  EXPECT_FALSE(movie->BitmapFillCorrection);
}

// The holder has no ShowFrame and the top-level Stop has none either. A second MakeStream must not
// close another frame or add another DoAction, so both runs give the same bytes and one frame.
TEST(Movie, MakeStreamTwiceGivesTheSameBodyAndFrameCount) {
  auto movie = NewMovie();
  TFlashSprite& holder = movie->AddSprite();  // written without ShowFrame: gets one
  TFlashSprite& child = movie->AddSprite();
  holder.PlaceObject(&child, 3).SetName("child");
  holder.FrameActions().SetMemberOf({"child"}, "x", int64_t{4});
  movie->PlaceObject(&holder, 1).SetName("holder");
  movie->FrameActions().Stop();
  movie->MakeStream();
  std::vector<uint8_t> first = movie->MainStream();
  uint16_t frames = movie->SWFHeader.FrameCount;
  movie->MakeStream();
  EXPECT_EQ(movie->MainStream(), first);
  EXPECT_EQ(movie->SWFHeader.FrameCount, frames);
  EXPECT_EQ(frames, 1);
}

// One sprite and three frame ends make four list entries, so the building stage reports 25, 50, 75
// and 100.
TEST(Movie, ProgressIsReportedOncePerListEntry) {
  auto movie = NewMovie();
  movie->AddSprite();
  movie->ShowFrame(3);
  std::vector<int> reports;
  movie->OnProgress = [&](int percent, int stage) {
    EXPECT_EQ(stage, psBuilding);
    reports.push_back(percent);
  };
  movie->MakeStream();
  EXPECT_EQ(reports, (std::vector<int>{25, 50, 75, 100}));
}

// Per the index comments, frames 1 to 3 map to the positions of the three frame ends: 1, 3 and 4.
// Frame 0 gives 0, and frames past the last give 5. On an empty list, frame 1 gives 0.
TEST(Movie, FramePosFindsTheFrameEnds) {
  auto movie = NewMovie();
  EXPECT_EQ(movie->FramePos(1), 0u);  // empty list
  movie->AddSprite();                 // 0
  movie->ShowFrame();                 // 1
  movie->AddSprite();                 // 2
  movie->ShowFrame(2);                // 3, 4
  movie->AddSprite();                 // 5
  const std::pair<int, size_t> cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {99, 5}};
  for (auto [frame, pos] : cases) EXPECT_EQ(movie->FramePos(frame), pos) << "frame " << frame;
}

// A resource definition as a plain tag object: a sound named by its id.
std::unique_ptr<TSWFDefineSound> Sound(uint16_t id) {
  // Only the id is set, which is all Layout reads.
  auto sound = std::make_unique<TSWFDefineSound>();
  sound->SoundID = id;
  return sound;
}

// The list as text: S<id> for sounds, F for frame ends, P for sprites.
std::string Layout(const TFlashMovie& movie) {
  // Any other entry type is shown as "?", so an unexpected object shows up in the compared string.
  std::string out;
  for (const auto& object : movie.ObjectList) {
    if (!out.empty()) out += ' ';
    if (auto* s = dynamic_cast<const TSWFDefineSound*>(object.get())) out += "S" + std::to_string(s->SoundID);
    else if (dynamic_cast<const TSWFShowFrame*>(object.get())) out += "F";
    else if (dynamic_cast<const TFlashSprite*>(object.get())) out += "P";
    else out += "?";
  }
  return out;
}

TEST(Movie, MoveResourcesBringsDefinitionsForwardInTheirOrder) {
  // The frame arguments count from 0: frame k is what follows the k-th frame
  // end, and destination k puts the definitions right after that frame end.
  struct Case {
    int dest, start, end;
    const char* after;
  } cases[] = {
      // frame 0: P S1 | frame 1: P S2 S3 | frame 2: S4 P
      {1, 1, 1, "P S1 F S2 S3 P F S4 P F"},   // within frame 1: to its start
      {2, 1, 0, "P S1 F S2 S3 P F S4 P F"},   // dest lowered to start, end 0 means start
      {0, 1, 2, "S2 S3 S4 P S1 F P F P F"},   // frames 1-2 to the start of the list
      {1, 2, -1, "P S1 F S4 P S2 S3 F P F"},  // -1: up to the last frame
      {0, 2, 2, "S4 P S1 F P S2 S3 F P F"},
      {0, 0, 0, "P S1 F P S2 S3 F S4 P F"},   // nothing after the frame's first entry
  };
  // A worked row: dest 0, start 1, end 2 takes S2 S3 from frame 1 and S4 from frame 2 to the
  // front, in that order. Sprites and frame ends keep their relative order.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dest) + " " + std::to_string(c.start) + " " + std::to_string(c.end));
    auto movie = NewMovie();
    movie->AddSprite();
    movie->AddObject(Sound(1));
    movie->ShowFrame();
    movie->AddSprite();
    movie->AddObject(Sound(2));
    movie->AddObject(Sound(3));
    movie->ShowFrame();
    movie->AddObject(Sound(4));
    movie->AddSprite();
    movie->ShowFrame();
    ASSERT_EQ(Layout(*movie), "P S1 F P S2 S3 F S4 P F");
    movie->MoveResources(c.dest, c.start, c.end);
    EXPECT_EQ(Layout(*movie), c.after);
  }
}

// Compression picks the FWS or CWS signature. The Protect tag appears only when asked for, and
// then without a password.
TEST(Movie, SavesPlainCompressedAndProtectedFilesThatReadBack) {
  TempDir dir("movie-save");
  struct Case {
    const char* file;
    bool compressed, protect;
    const char* signature;
  } cases[] = {{"plain.swf", false, false, "FWS"},
               {"compressed.swf", true, false, "CWS"},
               {"protected.swf", true, true, "CWS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto movie = NewMovie();
    movie->SetVersion(8);
    movie->SetCompressed(c.compressed);
    movie->Protect = c.protect;
    movie->BackgroundColor().B = 200;
    TFlashSprite& s = movie->AddSprite();
    movie->PlaceObject(&s, 1).SetName("s");
    movie->ShowFrame();
    movie->MakeStream();
    movie->SaveToFile(dir / c.file);
    TSWFStreamReader reader(dir / c.file);
    reader.ParseTags(true, true);
    EXPECT_EQ(reader.SWFHeader.SignatureText(), c.signature);
    EXPECT_EQ(reader.SWFHeader.Version, 8);
    auto* protect = FindTag<TSWFProtect>(reader.TagList, 24);
    EXPECT_EQ(protect != nullptr, c.protect);
    if (protect) {
      EXPECT_FALSE(protect->HasPassword);
    }
  }
  ExpectMoviesReadBack(dir.path());
}

// A path inside a missing folder must throw an ESWFError whose text contains the path. The built
// stream is kept, so the next save of the same movie succeeds.
TEST(Movie, ASaveThatCannotBeWrittenNamesTheFileAndKeepsTheMovie) {
  TempDir dir("movie-save-fail");
  auto movie = NewMovie();
  movie->ShowFrame();
  movie->MakeStream();
  fs::path target = dir / "missing-folder" / "out.swf";
  try {
    movie->SaveToFile(target);
    FAIL() << "saving into a missing folder succeeded";
  } catch (const ESWFError& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  movie->SaveToFile(dir / "out.swf");
  ExpectMoviesReadBack(dir.path());
}

// The sprite gets id 1. The expected codes are ExportAssets 56, StartSound 15, PlaceObject2 26,
// RemoveObject 5 (character given) and RemoveObject2 28 (depth only), then ShowFrame and End.
TEST(Movie, ControlTagsCarryWhatTheyWereGiven) {
  auto movie = NewMovie();
  TFlashSprite& s = movie->AddSprite();
  movie->ExportAsset("bgsound", s.CharacterId);
  movie->StartSound(s.CharacterId);
  movie->PlaceObject(&s, 4);
  movie->RemoveObject(4, &s);
  movie->RemoveObject(9);
  movie->ShowFrame();
  auto reader = ReadBack(*movie);
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{39, 56, 15, 26, 5, 28, 1, 0}));
  auto* exported = FindTag<TSWFExportAssets>(reader->TagList, 56);
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(exported->Assets, (std::vector<TSWFAsset>{{1, "bgsound"}}));
  EXPECT_EQ(FindTag<TSWFStartSound>(reader->TagList, 15)->SoundID, 1);
  auto* remove = FindTag<TSWFRemoveObject>(reader->TagList, 5);
  EXPECT_EQ(remove->CharacterID, 1);
  EXPECT_EQ(remove->Depth, 4);
  EXPECT_EQ(FindTag<TSWFRemoveObject2>(reader->TagList, 28)->Depth, 9);
}

// With the last argument true, the coordinates are taken as pixels: 200 by 100 becomes 4000 by
// 2000 twips, with a factor of 20. The version starts at 5.
TEST(Movie, StageRectangleFollowsTheConstructionUnits) {
  TFlashMovie twips(0, 0, 4000, 2000, 24, false);
  EXPECT_EQ(twips.SWFHeader.MovieRect.Xmax, 4000);
  TFlashMovie pixels(0, 0, 200, 100, 24, true);
  EXPECT_EQ(pixels.SWFHeader.MovieRect.Xmax, 4000);
  EXPECT_EQ(pixels.SWFHeader.MovieRect.Ymax, 2000);
  EXPECT_EQ(pixels.TwipsFactor, 20);
  EXPECT_EQ(pixels.GetVersion(), 5);
  EXPECT_FLOAT_EQ(pixels.GetFrameRate(), 24);
}

}  // namespace
}  // namespace marvique::test

namespace marvique::test {
namespace {

// The raw tag goes through MakeStream as given. The local reader and, when it can be found, the
// external oracle parser must both reject the file; without the oracle, the test is skipped after
// the local check.
TEST(MovieCheck, FlagsATagThatNeitherReaderCanDecode) {
  TempDir dir("movie-check");
  auto movie = NewMovie();
  auto broken = std::make_unique<TSWFByteCodeTag>(26);  // a PlaceObject2 whose flags promise more than follows
  broken->Data = {0xFF, 0x01};
  movie->AddObject(std::move(broken));
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "broken.swf");
  EXPECT_FALSE(ReadsBackCleanly(dir / "broken.swf"));
  std::optional<TJsonValue> report = RunOracle(dir.path());
  if (!report) GTEST_SKIP() << "oracle parser unavailable: " << FindOracle().why;
  EXPECT_FALSE(OracleAgrees(dir / "broken.swf", *report));
}

}  // namespace
}  // namespace marvique::test
