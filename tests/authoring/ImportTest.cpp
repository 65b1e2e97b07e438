// External movie import: id blocks and renumbered references, what each mode
// takes, drops and moves into the sprite, sources that are not SWF or cannot
// be read, the id space running out, the frame box, and the clip-event flag
// width of the host's version.

#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "swf/SWFCompression.h"
#include "swf/SWFError.h"
#include "tests/authoring/ImportTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

// The ids the defining tags of the file carry, in file order.
std::vector<uint16_t> DefinedIds(const TSWFStreamReader& reader) {
  // VisitDefinedIds calls back once for each id a tag defines. Tags that define nothing add none,
  // so the list holds the defined ids in TagList order.
  std::vector<uint16_t> ids;
  for (const auto& entry : reader.TagList)
    entry->Object->VisitDefinedIds([&](uint16_t& id) { ids.push_back(id); });
  return ids;
}

TEST(Import, IdBlockAndReferencesForEachModeAndRemapping) {
  struct Case {
    const char* name;
    TImportMode mode;
    bool remap;
    std::vector<uint16_t> ids;  // rectangle, rectangle, sprite
    uint32_t next;
  };
  // With NextCharacterId at 10, as a sprite takes 4 ids (10 for the sprite, 11 to 13 for the file)
  // and leaves 14 free, so next is 15. Merged takes 10 to 12 and leaves 13 free, so next is 14.
  // Without remapping the file keeps ids 1 to 3, but the counter moves just as far.
  const Case cases[] = {
      {"as a sprite: the sprite takes 10, the file 11..13, 14 stays free",
       imAsSprite,
       true,
       {11, 12, 13},
       15},
      {"merged: the file 10..12, 13 stays free", imMergeTimeline, true, {10, 11, 12}, 14},
      {"as a sprite without remapping: ids kept, counter still moves", imAsSprite, false, {1, 2, 3}, 15},
      {"merged without remapping", imMergeTimeline, false, {1, 2, 3}, 14},
  };
  const std::vector<uint8_t> source = ThreeCharacterMovie();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = NewHost();
    host->NextCharacterId = 10;
    TFlashExternalMovie& ext = host->ImportMovieStream(source, c.mode, c.remap);
    // The import's id is the first of its block in every mode, even merged, where there is no
    // sprite.
    EXPECT_EQ(ext.GetCharacterId(), 10);
    EXPECT_EQ(ext.CountDefinitions(), 3u);
    EXPECT_EQ(host->NextCharacterId, c.next);
    // The next character made after the import gets exactly the counter value the import left
    // behind.
    EXPECT_EQ(host->AddSprite().GetCharacterId(), c.next);
    if (c.mode == imAsSprite) {
      ASSERT_TRUE(ext.Sprite);
      EXPECT_EQ(ext.Sprite->GetCharacterId(), 10);
      EXPECT_EQ(ext.Sprite->FrameCount(), 5);
      // Two sprites: the import's own, listed first, and the one AddSprite made just above.
      ASSERT_EQ(host->SpriteList().Count(), 2u);
      EXPECT_EQ(&host->SpriteList()[0], ext.Sprite.get());
      EXPECT_EQ(host->IndexOf(ext.Sprite.get()), -1) << "the import's sprite is not in the object list";
      host->PlaceObject(ext.Sprite.get(), 1);
    }
    host->ShowFrame();

    auto reader = ReadBack(*host);
    // The file's characters, the import's sprite, the sprite made afterwards.
    std::vector<uint16_t> ids = c.ids;
    // Expected order: the file's three definitions, then the import's sprite 10 (only as a
    // sprite), then the sprite made after the import.
    if (c.mode == imAsSprite) ids.push_back(10);
    ids.push_back(static_cast<uint16_t>(c.next));
    EXPECT_EQ(DefinedIds(*reader), ids);
    // References follow their characters.
    TSWFDefineSprite* clip = SpriteOf(*reader, c.ids[2]);
    ASSERT_TRUE(clip);
    auto* inner = dynamic_cast<TSWFPlaceObject2*>(clip->ControlTags.at(0).get());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->CharacterID, c.ids[0]);
    // The file's DoInitAction (code 59) must point at the renumbered sprite.
    ASSERT_EQ(TagsOf<TSWFDoInitAction>(*reader, 59).size(), 1u);
    EXPECT_EQ(TagsOf<TSWFDoInitAction>(*reader, 59)[0]->SpriteID, c.ids[2]);
    const TSWFObjectList* timeline = nullptr;
    if (c.mode == imAsSprite) {
      ASSERT_TRUE(SpriteOf(*reader, 10));
      timeline = &SpriteOf(*reader, 10)->ControlTags;
    }
    // Only placements that carry a character at a depth below 10 count; the expected list is the
    // file's first rectangle and its sprite.
    std::vector<uint16_t> placed;
    auto collect = [&](TSWFObject& tag) {
      if (auto* place = dynamic_cast<TSWFPlaceObject2*>(&tag);
          place && place->HasCharacter && place->Depth < 10)
        placed.push_back(place->CharacterID);
    };
    // As a sprite, the file's placements sit in the import's sprite; merged, they sit in the
    // host's main stream.
    if (timeline)
      for (const auto& tag : *timeline) collect(*tag);
    else
      for (const auto& entry : reader->TagList) collect(*entry->Object);
    EXPECT_EQ(placed, (std::vector<uint16_t>{c.ids[0], c.ids[2]}));
  }
}

TEST(Import, AsSpriteDefinitionsInPlaceTimelineInTheSprite) {
  auto host = NewHost();
  TFlashExternalMovie& ext = host->ImportMovieStream(ThreeCharacterMovie(), imAsSprite);
  host->PlaceObject(ext.Sprite.get(), 1);
  host->ShowFrame();
  auto reader = ReadBack(*host);
  // Definitions and the DoInitAction in file order, then the DefineSprite of
  // the timeline; never SetBackgroundColor, Protect, FileAttributes, Metadata,
  // EnableDebugger2 or the file's End.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{22, 22, 39, 59, 39, 26, 1, 0}));
  EXPECT_EQ(reader->SWFHeader.FrameCount, 1) << "the import's frames are the sprite's, not the host's";
  TSWFDefineSprite* timeline = SpriteOf(*reader, ext.GetCharacterId());
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->FrameCount, 5);
  // The DoAction of the file's first frame runs in the sprite's first frame.
  EXPECT_EQ(CodesOf(timeline->ControlTags), (Codes{26, 26, 12, 1, 1, 1, 1, 1, 0}));
  TempDir dir("import-sprite");
  host->SaveToFile(dir / "host.swf");
  ExpectMoviesReadBack(dir.path());
}

TEST(Import, EachModeTakesDropsAndCountsFrames) {
  struct Case {
    const char* name;
    TImportMode mode;
    Codes codes;  // the host's body after the import and one ShowFrame of its own
    uint16_t frames;
  };
  // Merged adds the file's five frames to the host's one. Definitions only keeps the DoAction but
  // no placements or frames of the file. Single frame keeps the placements and the DoAction but
  // drops the file's ShowFrames. As a sprite writes the import's DefineSprite, unplaced, before
  // the host's frame.
  const Case cases[] = {
      {"merged timeline: everything in place, the file's frames added",
       imMergeTimeline,
       {22, 22, 39, 59, 26, 26, 12, 1, 1, 1, 1, 1, 1, 0},
       6},
      {"definitions only: no frames, no display list", imDefinitionsOnly, {22, 22, 39, 59, 12, 1, 0}, 1},
      {"single frame: the file's frame ends dropped", imSingleFrame, {22, 22, 39, 59, 26, 26, 12, 1, 0}, 1},
      {"as a sprite", imAsSprite, {22, 22, 39, 59, 39, 1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = NewHost();
    TFlashExternalMovie& ext = host->ImportMovieStream(ThreeCharacterMovie(), c.mode);
    EXPECT_EQ(ext.Sprite != nullptr, c.mode == imAsSprite);
    host->ShowFrame();
    std::vector<uint8_t> first = SaveToBytes(*host);
    auto reader = ReadBack(*host);
    EXPECT_EQ(TagCodes(reader->TagList), c.codes);
    EXPECT_EQ(reader->SWFHeader.FrameCount, c.frames);
    // A second write must give the same bytes, so writing leaves no change that alters the next
    // write.
    EXPECT_EQ(SaveToBytes(*host), first) << "writing again gives the same movie";
  }
}

TEST(Import, SourceThatIsNotSwfImportsAsAnEmptyClip) {
  TempDir dir("import-not-swf");
  // Text under a .swf name, to show that the name alone does not make a file a movie.
  WriteFileBytes(dir / "notes.swf", "These are notes, not a movie.");
  auto host = NewHost();
  host->NextCharacterId = 10;
  TFlashExternalMovie& fromFile = host->ImportMovie(dir / "notes.swf", imAsSprite);
  const std::string text = "<html></html>";
  TFlashExternalMovie& fromStream = host->ImportMovieStream(
      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), imAsSprite);
  for (TFlashExternalMovie* ext : {&fromFile, &fromStream}) {
    EXPECT_FALSE(ext->IsSWF());
    EXPECT_EQ(ext->CountDefinitions(), 0u);
    ASSERT_TRUE(ext->Sprite);
    EXPECT_EQ(ext->Sprite->FrameCount(), 0);
    // Without a readable header the frame box is 0, 0, 100, 100.
    EXPECT_EQ(ext->FrameBox(), (TSWFFrameBox{0, 0, 100, 100}));
    host->PlaceObject(ext->Sprite.get(), ext == &fromFile ? 1 : 2);
  }
  EXPECT_EQ(fromFile.GetCharacterId(), 10) << "the id is still taken";
  // fromFile takes 10 and leaves 11 free, so fromStream gets 12.
  EXPECT_EQ(fromStream.GetCharacterId(), 12) << "and one after it stays free";
  host->ShowFrame();
  host->MakeStream();
  host->SaveToFile(dir / "host.swf");
  auto reader = ReadBack(*host);
  // Each placement finds a clip that shows nothing.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{39, 39, 26, 26, 1, 0}));
  // The empty clip still holds one ShowFrame and its End, although its sprite reports 0 frames.
  EXPECT_EQ(CodesOf(SpriteOf(*reader, 10)->ControlTags), (Codes{1, 0}));
  // notes.swf is removed first so that only the host's file is read back.
  std::filesystem::remove(dir / "notes.swf");
  ExpectMoviesReadBack(dir.path());
}

TEST(Import, UnreadableSourceRaisesAnErrorNamingItAndAddsNothing) {
  TempDir dir("import-unreadable");
  // A compressed movie cut short in its body.
  std::vector<uint8_t> whole;
  auto source = NewHost();
  source->SetCompressed(true);
  source->AddRectangle(0, 0, 10, 10).SetSolidFill(1, 2, 3);
  source->MakeStream();
  source->SaveToStream(whole);
  // Keeps the first half of the compressed bytes, so the body ends inside its compressed data.
  std::string cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  WriteFileBytes(dir / "cut.swf", cut);

  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"missing file", dir / "missing.swf"},
      {"a folder", dir.path()},
      {"compressed body cut short", dir / "cut.swf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = NewHost();
    host->NextCharacterId = 7;
    try {
      host->ImportMovie(c.file, imAsSprite);
      ADD_FAILURE() << "no error";
    } catch (const ESWFError& e) {
      // Each error message must contain the path that was passed in.
      EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
    }
    // A failed import adds no object and gives back no ids: the counter stays at 7.
    EXPECT_TRUE(host->ObjectList.empty());
    EXPECT_EQ(host->NextCharacterId, 7u);
  }
}

TEST(Import, ADefinitionWhoseBodyCannotBeReadStillTakesAnIdOfTheBlock) {
  // A DefineShape of id 5 whose bounds are cut short (31-bit fields, one
  // byte), then a frame: the shape stays a raw tag of the import.
  const std::vector<uint8_t> tags = {2 << 6 | 3, 0, 5, 0, 0xF8, 0x40, 0x00, 0x00, 0x00};
  // Header: signature, version 8, a four-byte length set below, a one-byte empty frame rect, frame
  // rate 12.0 and frame count 1. The tags are a DefineShape (code 2, length 3), a ShowFrame and an
  // End.
  std::vector<uint8_t> source = {'F', 'W', 'S', 8, 0, 0, 0, 0, 0x00, 0x00, 12, 1, 0};
  source.insert(source.end(), tags.begin(), tags.end());
  // The whole file is 13 + 9 = 22 bytes, so only the low byte of the length is set.
  source[4] = static_cast<uint8_t>(source.size());

  struct Case {
    const char* name;
    TImportMode mode;
    uint16_t id;
    uint32_t next;
  };
  const Case cases[] = {
      {"merged: the shape takes 10, 11 stays free", imMergeTimeline, 10, 12},
      {"as a sprite: the sprite 10, the shape 11, 12 stays free", imAsSprite, 11, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto host = NewHost();
    host->NextCharacterId = 5;
    // The host's rectangle takes id 5, the same id as the file's shape, so keeping 5 would
    // collide.
    host->AddRectangle(0, 0, 10, 10).SetSolidFill(1, 2, 3);  // the host's own id 5
    host->NextCharacterId = 10;
    TFlashExternalMovie& ext = host->ImportMovieStream(source, c.mode);
    EXPECT_EQ(ext.CountDefinitions(), 1u);
    EXPECT_EQ(host->NextCharacterId, c.next);
    if (ext.Sprite) host->PlaceObject(ext.Sprite.get(), 1);
    host->ShowFrame();

    auto reader = ReadBack(*host);
    std::vector<uint16_t> rawIds;
    for (const auto& entry : reader->TagList)
      if (entry->FileTagID() == 2 && entry->TagID == TSWFObject::RawTagCode) {
        std::span<const uint8_t> body = reader->TagBody(*entry);
        ASSERT_GE(body.size(), 2u);
        rawIds.push_back(static_cast<uint16_t>(body[0] | body[1] << 8));
      }
    EXPECT_EQ(rawIds, (std::vector<uint16_t>{c.id})) << "the host's own shape keeps 5 alone";
  }
}

TEST(Import, RefusedWhenTheIdsRunOutAndTheMovieStaysAsItWas) {
  auto host = NewHost();
  // 65533 plus four ids runs past 65535, the largest 16-bit id, so the import is refused and the
  // counter and object list are left as they were.
  host->NextCharacterId = 65533;  // the sprite and the three characters would need 65533..65536
  EXPECT_THROW(host->ImportMovieStream(ThreeCharacterMovie(), imAsSprite), ESWFError);
  EXPECT_TRUE(host->ObjectList.empty());
  EXPECT_EQ(host->NextCharacterId, 65533u);
  host->NextCharacterId = 65532;
  TFlashExternalMovie& ext = host->ImportMovieStream(ThreeCharacterMovie(), imAsSprite);
  EXPECT_EQ(ext.GetCharacterId(), 65532);
  host->ShowFrame();
  auto reader = ReadBack(*host);
  // From 65532 the block fits: the file's three characters take 65533 to 65535 and are written
  // before the sprite 65532.
  EXPECT_EQ(DefinedIds(*reader), (std::vector<uint16_t>{65533, 65534, 65535, 65532}));
  EXPECT_THROW(host->AddSprite(), ESWFError) << "no id is left for the next character";
}

// Pixels are twips divided by 20, truncated toward zero: 11000 and 8000 give 550 and 400; -20,
// -39, 219 and 41 give -1, -1, 10 and 2.
TEST(Import, FrameBoxInPixelsFromEachKindOfHeader) {
  auto movieBytes = [](int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, bool compressed) {
    TFlashMovie movie(xmin, ymin, xmax, ymax, 12, false);
    movie.SetCompressed(compressed);
    return SaveToBytes(movie);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    TSWFFrameBox box;
  };
  const std::string text = "GIF89a, not a movie";
  const Case cases[] = {
      {"plain", movieBytes(0, 0, 11000, 8000, false), {0, 0, 550, 400}},
      {"compressed", movieBytes(0, 0, 11000, 8000, true), {0, 0, 550, 400}},
      {"negative and odd twips truncate toward zero", movieBytes(-20, -39, 219, 41, false), {-1, -1, 10, 2}},
      {"not a SWF file", std::vector<uint8_t>(text.begin(), text.end()), {0, 0, 100, 100}},
      {"too short", {'F', 'W'}, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The header read alone and the frame box of an actual import must agree for each kind of
    // input.
    EXPECT_EQ(ReadFrameBox(c.data), c.box);
    auto host = NewHost();
    EXPECT_EQ(host->ImportMovieStream(c.data, imAsSprite).FrameBox(), c.box);
  }
}

// A movie with one placement carrying clip actions (load and enter-frame).
std::vector<uint8_t> ClipEventMovie(uint8_t version) {
  auto movie = NewHost(version, 50, 50);
  TFlashShape& box = movie->AddRectangle(0, 0, 10, 10);
  box.SetSolidFill(0, 128, 0);
  TFlashPlaceObject& place = movie->PlaceObject(&box, 1);
  // The script writes into the Actions of the placement's clip event, so Stop runs on load and on
  // each entered frame.
  TFlashActionScript script(movie.get(), &place.AddClipEvent(ceLoad | ceEnterFrame).Actions);
  script.Stop();
  movie->ShowFrame();
  return SaveToBytes(*movie);
}

TEST(Import, ClipEventsAreWrittenInTheWidthOfTheHostsVersion) {
  struct Case {
    const char* name;
    uint8_t sourceVersion, hostVersion, savedVersion;
  };
  // A version 5 source with 16-bit event flags goes into a version 8 host, which stays 8. A
  // version 8 source goes into a version 5 host, which is saved as version 6. The flags read back
  // the same in both cases.
  const Case cases[] = {
      {"16-bit events of a version 5 file into a version 8 host", 5, 8, 8},
      {"32-bit events into a version 5 host, which becomes version 6", 8, 5, 6},
  };
  TempDir dir("import-clip-events");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> source = ClipEventMovie(c.sourceVersion);
    // Byte 3 of a SWF header is the version.
    ASSERT_EQ(source[3], c.sourceVersion);
    auto host = NewHost(c.hostVersion);
    TFlashExternalMovie& ext = host->ImportMovieStream(source, imAsSprite);
    host->PlaceObject(ext.Sprite.get(), 1);
    host->ShowFrame();
    auto reader = ReadBack(*host);
    EXPECT_EQ(reader->SWFHeader.Version, c.savedVersion);
    TSWFDefineSprite* timeline = SpriteOf(*reader, ext.GetCharacterId());
    ASSERT_TRUE(timeline);
    auto* place = dynamic_cast<TSWFPlaceObject2*>(timeline->ControlTags.at(0).get());
    ASSERT_TRUE(place && place->GetClipActions());
    EXPECT_EQ(place->GetClipActions()->AllEventFlags, ceLoad | ceEnterFrame);
    ASSERT_EQ(place->GetClipActions()->Records.size(), 1u);
    EXPECT_EQ(place->GetClipActions()->Records[0]->EventFlags, ceLoad | ceEnterFrame);
    host->SaveToFile(dir / ("host" + std::to_string(c.sourceVersion) + ".swf"));
  }
  ExpectMoviesReadBack(dir.path());
}

}  // namespace
}  // namespace marvique::test
