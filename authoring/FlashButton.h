#pragma once
// TFlashButton: a button character. Characters are shown in its up, over and
// down states and its hit-test area through button records; actions run on
// mouse transitions; sounds play on transitions.
//
//   TFlashButton& button = movie.AddButton();            // DefineButton2
//   button.AddShape(up, bsUp, 1);
//   button.AddShape(over, bsOver | bsDown, 2);
//   button.AddShape(area, bsHitTest, 3);
//   TFlashActionScript& release = button.OnRelease();
//   release.GetUrl("page.html", "_self");
//   button.SetSound(TSWFDefineButtonSound::IdleToOverUp, sound);  // on roll-over
//   movie.PlaceObject(&button, 10);

#include <cstdint>
#include <memory>
#include <vector>

#include "authoring/FlashActionScript.h"
#include "authoring/FlashObject.h"
#include "swf/ButtonTags.h"

namespace marvique {

class TFlashShape;
class TFlashSprite;

class TFlashButton : public TFlashVisualObject {
 public:
  // The advanced form writes DefineButton2 (conditions, colour transforms,
  // TrackAsMenu); the other DefineButton, whose one action list runs on release.
  explicit TFlashButton(TFlashMovie* owner = nullptr, bool advanced = true, bool trackAsMenu = false);
  ~TFlashButton() override;

  // The source's id, form, tag (records and actions) and sounds.
  void Assign(const TBasedSWFObject& source) override;
  // 3 for DefineButton2, 1 for DefineButton, raised by what the actions need
  // and to 2 by transition sounds.
  uint8_t MinVersion() const override;
  // The button tag, then a DefineButtonSound when a transition has a sound.
  void WriteToStream(TBitsEngine& be) override;
  // Also the id of the button tag.
  void SetCharacterId(uint16_t id) override;

  // ---- records
  // Shows the character in the states of the mask (bsUp, bsOver, bsDown,
  // bsHitTest; any combination) at `depth`. In the advanced form the record
  // carries a colour transform with alpha. The reference stays valid until
  // the next record is added.
  TSWFButtonRecord& AddRecord(uint16_t characterId, uint8_t states, uint16_t depth);
  // AddRecord with the character's id; a character defined later in the
  // owner's object list is moved in front of the button, so that its
  // definition comes first.
  TSWFButtonRecord& AddCharacter(TFlashVisualObject& character, uint8_t states, uint16_t depth);
  TSWFButtonRecord& AddShape(TFlashShape& shape, uint8_t states, uint16_t depth);
  TSWFButtonRecord& AddSprite(TFlashSprite& sprite, uint8_t states, uint16_t depth);
  std::vector<TSWFButtonRecord>& Records();

  // ---- actions
  // The action builder pointed at the action list of the condition action
  // for that transition, which is created (with only that condition) at the
  // end of the list when none has the condition yet. There is one builder:
  // it keeps pointing at the list of the last condition asked for.
  TFlashActionScript& OnRelease();   // OverDownToOverUp
  TFlashActionScript& OnRollOver();  // IdleToOverUp
  TFlashActionScript& OnRollOut();   // OverUpToIdle
  TFlashActionScript& OnPress();     // OverUpToOverDown
  // Any TSWFButtonCondition bit. DefineButton has only the release list: other
  // conditions raise ESWFError.
  TFlashActionScript& OnCondition(uint16_t condition);
  TFlashActionScript& Actions() { return *actions_; }

  // ---- sounds
  // The four transition sounds (TSWFDefineButtonSound::OverUpToIdle,
  // IdleToOverUp, OverUpToOverDown, OverDownToOverUp), created on first access.
  TSWFDefineButtonSound& Sounds();
  // The sound id of the OverUpToIdle transition (roll-out); set it to play a sound.
  uint16_t& OverUpToIdleSound();
  // The sound of one transition by its id (0: none).
  void SetSound(int transition, uint16_t soundId, const TSWFSoundInfo& info = {});
  // The sound of one transition by its character; a sound defined later in
  // the owner's object list is moved in front of the button.
  void SetSound(int transition, TFlashIDObject& sound, const TSWFSoundInfo& info = {});
  bool HasSounds() const;

  bool Advanced;
  // TSWFDefineButton2 in the advanced form, else TSWFDefineButton.
  std::unique_ptr<TSWFObject> ButtonTag;
  TSWFDefineButton2* AdvancedTag() const;
  TSWFDefineButton* BasicTag() const;

 private:
  std::unique_ptr<TFlashActionScript> actions_;
  std::unique_ptr<TSWFDefineButtonSound> sounds_;
};

}  // namespace marvique
