// Buttons: records in their states, condition actions found or created per
// transition, transition sounds, definition order, the DefineButton form,
// versions and copies.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

std::unique_ptr<TFlashMovie> NewMovie() {
  // The size is 100 by 100 pixels given in twips (20 per pixel), since SetUseTwips is on.
  auto movie = std::make_unique<TFlashMovie>(0, 0, 100 * 20, 100 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  return movie;
}

// A sound character standing for the sound class: one DefineSound of silence.
class TTestSound : public TFlashIDObject {
 public:
  using TFlashIDObject::TFlashIDObject;
  void WriteToStream(TBitsEngine& be) override {
    // The sound is written under the character id the movie assigned, with 8 zero bytes of data
    // for its 4 samples.
    TSWFDefineSound tag;
    tag.SoundID = GetCharacterId();
    tag.SoundFormat = sfUncompressedLE;
    tag.SoundRate = 1;
    tag.SampleCount = 4;
    tag.Data.assign(8, 0);
    tag.WriteToStream(be);
  }
};

std::vector<uint8_t> ActionCodes(const TSWFActionList& actions) {
  std::vector<uint8_t> codes;
  for (const auto& action : actions) codes.push_back(action->ActionCode);
  return codes;
}

TEST(Button, HitAreaAndReleaseActionWriteOneButtonTag) {
  TempDir dir("button-hit");
  auto movie = NewMovie();
  TFlashShape& area = movie->AddRectangle(0, 0, 50, 20);
  area.SetSolidFill(0, 0, 0, 0);
  TFlashButton& button = movie->AddButton();
  // The shape added first takes id 1, so the button gets 2.
  EXPECT_EQ(button.GetCharacterId(), 2);
  EXPECT_EQ(&movie->ButtonList()[0], &button);
  button.AddShape(area, bsHitTest, 1);
  button.OnRelease().GetUrl("page.html", "_self");
  movie->PlaceObject(&button, 1);
  movie->ShowFrame();
  auto reader = ReadBack(*movie);
  // The codes are DefineShape3 (32), DefineButton2 (34), PlaceObject2 (26), ShowFrame and End.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{32, 34, 26, 1, 0})) << "no DefineButtonSound";
  auto* tag = FindTag<TSWFDefineButton2>(reader->TagList, 34);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->ButtonID, 2);
  EXPECT_FALSE(tag->TrackAsMenu);
  ASSERT_EQ(tag->Records.size(), 1u);
  EXPECT_EQ(tag->Records[0].States, bsHitTest);
  EXPECT_EQ(tag->Records[0].CharacterID, area.GetCharacterId());
  EXPECT_EQ(tag->Records[0].PlaceDepth, 1);
  ASSERT_EQ(tag->CondActions.size(), 1u);
  // A release action lands in a condition action with bcOverDownToOverUp.
  EXPECT_EQ(tag->CondActions[0].Conditions, bcOverDownToOverUp);
  EXPECT_EQ(ActionCodes(tag->CondActions[0].Actions), (std::vector<uint8_t>{0x83}));  // GetURL
  movie->SaveToFile(dir / "hit.swf");
  ExpectMoviesReadBack(dir.path());
}

TEST(Button, EachTransitionHasOneConditionActionFoundAgainOnTheNextRequest) {
  auto movie = NewMovie();
  // The true argument shows up as TrackAsMenu in the written tag.
  TFlashButton& button = movie->AddButton(true);
  TFlashActionScript& release = button.OnRelease();
  release.Stop();
  button.OnRollOver().Play();
  // OnRelease returns the one builder each time, repointed at the release list. That is why the
  // GotoFrame below joins the Stop instead of the roll-over's Play.
  EXPECT_EQ(&button.OnRelease(), &release) << "one builder, pointed at one list at a time";
  release.GotoFrame(2);  // back on the release list
  button.OnRollOut().Stop();
  // A condition action made elsewhere that also answers the release.
  TSWFButtonCondAction both;
  both.Conditions = bcOverUpToOverDown | bcOutDownToOverDown;
  button.AdvancedTag()->CondActions.push_back(both);
  // OnPress finds the hand-made entry because its conditions include bcOverUpToOverDown, so Play
  // goes there and no fifth entry is made. The four entries stay in the order they were created.
  button.OnPress().Play();
  button.AddRecord(1, bsUp | bsOver | bsDown | bsHitTest, 1);

  auto reader = ReadBack(*movie);
  auto* tag = FindTag<TSWFDefineButton2>(reader->TagList, 34);
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->TrackAsMenu);
  ASSERT_EQ(tag->CondActions.size(), 4u);
  struct Expected {
    uint16_t conditions;
    std::vector<uint8_t> actions;
  } expected[] = {
      {bcOverDownToOverUp, {0x07, 0x81}},  // Stop, GotoFrame
      {bcIdleToOverUp, {0x06}},
      {bcOverUpToIdle, {0x07}},
      {bcOverUpToOverDown | bcOutDownToOverDown, {0x06}},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tag->CondActions[i].Conditions, expected[i].conditions) << i;
    EXPECT_EQ(ActionCodes(tag->CondActions[i].Actions), expected[i].actions) << i;
  }
}

TEST(Button, TransitionSoundsFollowTheButtonAndTheirDefinitionsPrecedeIt) {
  TempDir dir("button-sounds");
  auto movie = NewMovie();
  TFlashButton& button = movie->AddButton();
  // The shape is created after the button yet written before it (22 ahead of 34), since a button
  // must follow the characters it uses.
  TFlashShape& face = movie->AddRectangle(0, 0, 30, 30);  // made after the button
  face.SetSolidFill(200, 0, 0);
  button.AddShape(face, bsUp | bsOver | bsDown | bsHitTest, 1);
  TTestSound& click = movie->AddCharacter(std::make_unique<TTestSound>());
  button.OverUpToIdleSound() = click.GetCharacterId();
  TTestSound& hover = movie->AddCharacter(std::make_unique<TTestSound>());
  TSWFSoundInfo once;
  once.SyncNoMultiple = true;
  button.SetSound(TSWFDefineButtonSound::IdleToOverUp, hover, once);
  // Transition 4 is refused with ESWFError.
  EXPECT_THROW(button.SetSound(4, 1), ESWFError);
  EXPECT_EQ(button.MinVersion(), 3);
  movie->PlaceObject(&button, 1);
  movie->ShowFrame();

  auto reader = ReadBack(*movie);
  // The shape and the roll-over sound moved in front of the button; the
  // roll-out sound set by id stays where it was made.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{22, 14, 34, 17, 14, 26, 1, 0}));
  auto* sounds = FindTag<TSWFDefineButtonSound>(reader->TagList, 17);
  ASSERT_TRUE(sounds);
  EXPECT_EQ(sounds->ButtonID, button.GetCharacterId());
  EXPECT_EQ(sounds->SoundID[TSWFDefineButtonSound::OverUpToIdle], click.GetCharacterId());
  EXPECT_EQ(sounds->SoundID[TSWFDefineButtonSound::IdleToOverUp], hover.GetCharacterId());
  EXPECT_TRUE(sounds->SoundInfo[TSWFDefineButtonSound::IdleToOverUp].SyncNoMultiple);
  EXPECT_EQ(sounds->SoundID[TSWFDefineButtonSound::OverUpToOverDown], 0);
  movie->SaveToFile(dir / "sounds.swf");
  ExpectMoviesReadBack(dir.path());
}

TEST(Button, DefineButtonFormRunsActionsOnReleaseOnly) {
  TempDir dir("button-basic");
  auto movie = NewMovie();
  TFlashShape& face = movie->AddRectangle(0, 0, 30, 30);
  face.SetSolidFill(0, 0, 200);
  // The second false selects the DefineButton form (code 7), which has a single action list, run
  // on release.
  TFlashButton& button = movie->AddButton(false, false);
  EXPECT_EQ(button.MinVersion(), 1);
  button.AddShape(face, bsUp | bsHitTest, 1);
  button.OnRelease().Stop();
  // The basic form has no roll-over actions, so asking for them throws.
  EXPECT_THROW(button.OnRollOver(), ESWFError);
  // The Stop raises MinVersion from 1 to 3.
  EXPECT_EQ(button.MinVersion(), 3) << "as high as its actions need";
  movie->PlaceObject(&button, 1);
  movie->ShowFrame();
  auto reader = ReadBack(*movie);
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{22, 7, 26, 1, 0}));
  auto* tag = FindTag<TSWFDefineButton>(reader->TagList, 7);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->ButtonID, button.GetCharacterId());
  ASSERT_EQ(tag->Records.size(), 1u);
  EXPECT_EQ(tag->Records[0].States, bsUp | bsHitTest);
  EXPECT_EQ(ActionCodes(tag->Actions), (std::vector<uint8_t>{0x07}));
  movie->SaveToFile(dir / "basic.swf");
  ExpectMoviesReadBack(dir.path());
}

TEST(Button, AssignCopiesFormRecordsActionsAndSounds) {
  auto movie = NewMovie();
  TFlashButton& source = movie->AddButton();
  source.AddRecord(7, bsOver, 3);
  source.OnRollOver().Play();
  source.OverUpToIdleSound() = 9;
  TFlashButton copy;
  // Assign copies the form, owner, character id, records and sounds. It gives the copy its own
  // condition-action lists, so the Stop added below reaches only the copy.
  copy.Assign(source);
  EXPECT_TRUE(copy.Advanced);
  EXPECT_EQ(copy.Owner, movie.get());
  EXPECT_EQ(copy.GetCharacterId(), source.GetCharacterId());
  ASSERT_TRUE(copy.AdvancedTag());
  EXPECT_EQ(copy.AdvancedTag()->ButtonID, source.GetCharacterId());
  ASSERT_EQ(copy.Records().size(), 1u);
  EXPECT_EQ(copy.Records()[0].CharacterID, 7);
  copy.OnRollOver().Stop();  // the copy's own list
  EXPECT_EQ(ActionCodes(copy.AdvancedTag()->CondActions[0].Actions), (std::vector<uint8_t>{0x06, 0x07}));
  EXPECT_EQ(ActionCodes(source.AdvancedTag()->CondActions[0].Actions), (std::vector<uint8_t>{0x06}));
  EXPECT_EQ(copy.OverUpToIdleSound(), 9);
}

}  // namespace
}  // namespace marvique::test
