// Sprites: their own timeline, frame closing, definition order when a sprite
// places a later character, versions, and nesting.

#include <set>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/ActionTags.h"
#include "swf/SWFObjects.h"
#include "swf/TagRegistry.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

std::unique_ptr<TFlashMovie> NewMovie() {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 100 * 20, 100 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

// The n-th DefineSprite of the file, counting from 0.
const TSWFTagInfo& SpriteEntry(const TSWFStreamReader& reader, size_t skip = 0) {
  // Only DefineSprite tags (code 39) count. The post-decrement means skip = 1 passes over the
  // first sprite (1 becomes 0) and returns the second. With too few sprites the loop ends and
  // throws.
  for (const auto& entry : reader.TagList)
    if (entry->FileTagID() == 39 && skip-- == 0) return *entry;
  throw std::runtime_error("no DefineSprite");
}

// The DefineSprite of a sprite id.
const TSWFTagInfo& SpriteWithId(const TSWFStreamReader& reader, uint16_t id) {
  // Finds the sprite by its id rather than its position, so other DefineSprite tags in the file
  // can sit anywhere. Tags that are not sprites fail the dynamic_cast and are skipped.
  for (const auto& entry : reader.TagList)
    if (auto* sprite = dynamic_cast<const TSWFDefineSprite*>(entry->Object); sprite && sprite->SpriteID == id)
      return *entry;
  throw std::runtime_error("no DefineSprite with id " + std::to_string(id));
}

// Codes are SWF tag codes: 1 ShowFrame, 0 End, 12 DoAction, 26 PlaceObject2, 5 RemoveObject, 28
// RemoveObject2. A sprite with no ShowFrame still gets one frame. ShowFrame(0) also counts as one
// frame, and pending actions come before it. A Stop added after ShowFrame(2) never reaches the
// file. Removing with a character writes code 5; removing by depth alone writes code 28.
TEST(Sprite, TimelineForEachWayOfClosingFrames) {
  struct Case {
    const char* name;
    std::function<void(TFlashMovie&, TFlashSprite&)> build;
    Codes inside;
    uint16_t frames;
  } cases[] = {
      {"no ShowFrame: one frame", [](TFlashMovie&, TFlashSprite&) {}, {1, 0}, 1},
      {"ShowFrame(0): one frame, pending actions first",
       [](TFlashMovie&, TFlashSprite& s) {
         s.FrameActions().Stop();
         s.ShowFrame(0);
       },
       {12, 1, 0}, 1},
      {"actions after the last frame are lost",
       [](TFlashMovie&, TFlashSprite& s) {
         s.ShowFrame(2);
         s.FrameActions().Stop();
       },
       {1, 1, 0}, 2},
      {"placement, removal by id and by depth",
       [](TFlashMovie& m, TFlashSprite& s) {
         TFlashSprite& child = m.AddSprite();
         s.PlaceObject(&child, 2);
         s.ShowFrame();
         s.RemoveObject(2, &child);
         s.RemoveObject(3);
         s.ShowFrame();
       },
       {26, 1, 5, 28, 1, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = NewMovie();
    TFlashSprite& sprite = movie->AddSprite();
    c.build(*movie, sprite);
    auto reader = ReadBack(*movie);
    // In the last case the child is a second DefineSprite, so the tag is looked up by id rather
    // than by position.
    const TSWFTagInfo& entry = SpriteWithId(*reader, sprite.CharacterId);
    EXPECT_EQ(TagCodes(entry.SubTags), c.inside);
    auto* tag = dynamic_cast<TSWFDefineSprite*>(entry.Object);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->FrameCount, c.frames);
    // The frame count written in the tag and the count the sprite reports must agree.
    EXPECT_EQ(sprite.FrameCount(), c.frames);
  }
}

// late is added after holder and even after the movie's ShowFrame. Once holder places it, late is
// inserted just before holder. The file then shows all three sprites ahead of the ShowFrame.
TEST(Sprite, AChildDefinedLaterMovesBeforeTheSpriteThatPlacesIt) {
  auto movie = NewMovie();
  TFlashSprite& early = movie->AddSprite();
  TFlashSprite& holder = movie->AddSprite();
  movie->ShowFrame();
  TFlashSprite& late = movie->AddSprite();
  holder.PlaceObject(&late, 1);  // late moves to holder's place
  EXPECT_EQ(movie->IndexOf(&early), 0);
  EXPECT_EQ(movie->IndexOf(&late), 1);
  EXPECT_EQ(movie->IndexOf(&holder), 2);
  // early already stands before holder, so placing it moves nothing.
  holder.PlaceObject(&early, 2);  // already before: nothing moves
  EXPECT_EQ(movie->IndexOf(&early), 0);
  EXPECT_EQ(movie->IndexOf(&late), 1);

  auto reader = ReadBack(*movie);
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{39, 39, 39, 1, 0}));
  // The second sprite in the file is late and the third is holder, matching the indices checked
  // above.
  EXPECT_EQ(dynamic_cast<TSWFDefineSprite*>(SpriteEntry(*reader, 1).Object)->SpriteID, late.CharacterId);
  EXPECT_EQ(dynamic_cast<TSWFDefineSprite*>(SpriteEntry(*reader, 2).Object)->SpriteID, holder.CharacterId);
}

TEST(Sprite, AShapeDefinedAfterItsSpriteIsWrittenFirst) {
  auto movie = NewMovie();
  TFlashSprite& holder = movie->AddSprite();
  TFlashShape& box = movie->AddRectangle(0, 0, 10, 10);
  box.SetSolidFill(255, 0, 0);
  holder.PlaceObject(&box, 1);
  movie->PlaceObject(&holder, 1);
  movie->ShowFrame();
  auto reader = ReadBack(*movie);
  // The shape (code 22) is written ahead of the sprite, even though it was added after it.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{22, 39, 26, 1, 0}));
}

TEST(Sprite, ACharacterMovesBeforeItsSpriteTogetherWithWhatItUses) {
  // Each sprite is made before what it places, so every placement moves a
  // character, and what that character uses has to move with it.
  auto movie = NewMovie();
  // outer, middle and inner are created before box, and each is placed by the one above it. Each
  // placement therefore pulls a later character forward, along with everything that character
  // places.
  TFlashSprite& outer = movie->AddSprite();
  TFlashSprite& middle = movie->AddSprite();
  TFlashSprite& inner = movie->AddSprite();
  TFlashShape& box = movie->AddRectangle(0, 0, 10, 10);
  box.SetSolidFill(255, 0, 0);
  inner.PlaceObject(&box, 1);
  inner.ShowFrame();
  middle.PlaceObject(&inner, 1);
  middle.ShowFrame();
  outer.PlaceObject(&middle, 1);
  outer.ShowFrame();
  movie->PlaceObject(&outer, 1);
  movie->ShowFrame();
  EXPECT_LT(movie->IndexOf(&box), movie->IndexOf(&inner));
  EXPECT_LT(movie->IndexOf(&inner), movie->IndexOf(&middle));
  EXPECT_LT(movie->IndexOf(&middle), movie->IndexOf(&outer));

  // In the file every character is defined before a tag refers to it.
  auto reader = ReadBack(*movie);
  // References are checked before the tag's own ids are added. A tag therefore cannot satisfy its
  // own reference.
  std::set<uint16_t> defined;
  for (const auto& entry : reader->TagList) {
    entry->Object->VisitReferencedIds([&](uint16_t& id) {
      EXPECT_TRUE(defined.count(id)) << TagName(entry->FileTagID()) << " refers to " << id << " before its definition";
    });
    entry->Object->VisitDefinedIds([&](uint16_t& id) { defined.insert(id); });
  }
  // Four ids are defined: box, inner, middle and outer.
  EXPECT_EQ(defined.size(), 4u);
}

TEST(Sprite, MinVersionIsThreeOrWhatItsContentNeeds) {
  auto movie = NewMovie();
  TFlashSprite& plain = movie->AddSprite();
  // An empty sprite needs version 3. The member assignment raises this to 5, and a child placed
  // with a blend mode raises it to 8.
  EXPECT_EQ(plain.MinVersion(), 3);
  plain.FrameActions().SetMemberOf({}, "a", int64_t{1});
  plain.ShowFrame();
  EXPECT_EQ(plain.MinVersion(), 5);
  plain.PlaceObject(&movie->AddSprite(), 1).SetBlendMode(bmLighten);
  EXPECT_EQ(plain.MinVersion(), 8);
}

TEST(Sprite, ClipActionsInsideASpriteUseTheMovieVersionsEventWidth) {
  // SWF 6 and later carry 32-bit clip-event flags; an event above bit 15
  // (Construct) survives only when the sprite's placements write that width.
  for (uint8_t version : {uint8_t{5}, uint8_t{6}, uint8_t{8}}) {
    SCOPED_TRACE(version);
    auto movie = NewMovie();
    movie->SetVersion(version);
    TFlashSprite& holder = movie->AddSprite();
    TFlashSprite& child = movie->AddSprite();
    TFlashPlaceObject& place = holder.PlaceObject(&child, 1);
    // Below version 6 only the 16-bit event flags are written. ceConstruct is therefore left out
    // there, since it could not survive.
    uint32_t events = version >= 6 ? (ceEnterFrame | ceConstruct) : ceEnterFrame;
    TFlashActionScript script(movie.get(), &place.AddClipEvent(events).Actions);
    script.Push(std::string("tick"));
    script.Trace();
    holder.ShowFrame();
    auto reader = ReadBack(*movie);
    EXPECT_EQ(reader->SWFHeader.Version, version);
    // child is defined after holder but placed by it, so child moves first. Index 1 is then
    // holder.
    const TSWFTagInfo& sprite = SpriteEntry(*reader, 1);
    ASSERT_FALSE(sprite.SubTags.empty());
    // The placement is holder's first sub-tag, written before its ShowFrame.
    auto* placed = dynamic_cast<TSWFPlaceObject2*>(sprite.SubTags[0]->Object);
    ASSERT_NE(placed, nullptr) << "the placement did not read back";
    ASSERT_NE(placed->GetClipActions(), nullptr);
    ASSERT_EQ(placed->GetClipActions()->Records.size(), 1u);
    EXPECT_EQ(placed->GetClipActions()->Records[0]->EventFlags, events);
    // Two actions are expected: the push and the trace.
    EXPECT_EQ(placed->GetClipActions()->Records[0]->Actions.size(), 2u);
  }
}

TEST(Sprite, NestedSpritesWithNamedPlacementsReadBack) {
  TempDir dir("sprite-nested");
  auto movie = NewMovie();
  TFlashShape& dot = movie->AddCircle(5, 5, 5);
  dot.SetSolidFill(0, 0, 255);
  // The circle is written first (code 22), then inner, middle and outer in the order they were
  // added.
  TFlashSprite& inner = movie->AddSprite(&dot);
  inner.ShowFrame();
  TFlashSprite& middle = movie->AddSprite();
  middle.PlaceObject(&inner, 1).SetName("inner");
  middle.FrameActions().Stop();
  middle.ShowFrame();
  TFlashSprite& outer = movie->AddSprite();
  outer.PlaceObject(&middle, 1).SetName("middle");
  outer.ShowFrame();
  movie->PlaceObject(&outer, 1).SetName("outer");
  movie->ShowFrame();
  movie->MakeStream();
  movie->SaveToFile(dir / "nested.swf");
  ExpectMoviesReadBack(dir.path());

  TSWFStreamReader reader(dir / "nested.swf");
  reader.ParseTags(true, true);
  EXPECT_EQ(TagCodes(reader.TagList), (Codes{22, 39, 39, 39, 26, 1, 0}));
  // Index 1 is middle, whose first sub-tag places inner under the name "inner".
  auto* innerPlace = dynamic_cast<TSWFPlaceObject2*>(SpriteEntry(reader, 1).SubTags[0]->Object);
  ASSERT_NE(innerPlace, nullptr);
  EXPECT_EQ(innerPlace->Name, "inner");
  EXPECT_EQ(innerPlace->CharacterID, inner.CharacterId);
}

// Stop is pending when ShowFrame(2) is called, so it belongs to the timeline. The sprite then has
// a placement, actions and two frames to copy.
TEST(Sprite, AssignCopiesTheTimeline) {
  auto movie = NewMovie();
  TFlashSprite& source = movie->AddSprite();
  source.PlaceObject(&movie->AddSprite(), 1).SetName("a");
  source.FrameActions().Stop();
  source.ShowFrame(2);
  TFlashSprite copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Owner, movie.get());
  EXPECT_EQ(copy.CharacterId, source.CharacterId);
  EXPECT_EQ(copy.Definition->SpriteID, source.CharacterId);
  EXPECT_EQ(copy.FrameCount(), 2);
  ASSERT_EQ(copy.ControlTags.size(), source.ControlTags.size());
  // The copy holds its own control tag objects, not the source's pointers.
  for (size_t i = 0; i < copy.ControlTags.size(); ++i) EXPECT_NE(copy.ControlTags[i], source.ControlTags[i]);
  auto* place = dynamic_cast<TFlashPlaceObject*>(copy.ControlTags[0].get());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Tag->Name, "a");
  // Both sprites are serialised into separate buffers. Equal bytes show that the copied timeline
  // writes exactly what the source does.
  std::vector<uint8_t> a, b;
  TBitsEngine ea(&a), eb(&b);
  source.WriteToStream(ea);
  copy.WriteToStream(eb);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace marvique::test
