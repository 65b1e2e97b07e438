/*
 * Builds one button character out of a DefineButton or DefineButton2 tag, an action builder and an
 * optional DefineButtonSound tag. The Advanced flag picks the tag form; AdvancedTag() and
 * BasicTag() cast ButtonTag to that form, and records and actions always go through the matching
 * one. Actions are written through one shared TFlashActionScript that OnCondition re-points at the
 * list of the transition asked for. Sounds are created on first access and written after the
 * button tag only when one transition has a non-zero sound id. AddCharacter and SetSound ask the
 * owner to move the referenced object in front of the button, so that its definition comes first.
 */
#include "authoring/FlashButton.h"

#include <algorithm>

#include "authoring/FlashMovie.h"
#include "authoring/FlashShape.h"
#include "authoring/FlashSprite.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

// Only DefineButton2 has a TrackAsMenu flag; the basic form ignores it.
std::unique_ptr<TSWFObject> NewButtonTag(bool advanced, bool trackAsMenu) {
  if (!advanced) return std::make_unique<TSWFDefineButton>();
  auto tag = std::make_unique<TSWFDefineButton2>();
  tag->TrackAsMenu = trackAsMenu;
  return tag;
}

}  // namespace

TFlashButton::TFlashButton(TFlashMovie* owner, bool advanced, bool trackAsMenu)
    : TFlashVisualObject(owner),
      Advanced(advanced),
      ButtonTag(NewButtonTag(advanced, trackAsMenu)),
      actions_(std::make_unique<TFlashActionScript>(owner)) {}

TFlashButton::~TFlashButton() = default;

TSWFDefineButton2* TFlashButton::AdvancedTag() const {
  return dynamic_cast<TSWFDefineButton2*>(ButtonTag.get());
}
TSWFDefineButton* TFlashButton::BasicTag() const { return dynamic_cast<TSWFDefineButton*>(ButtonTag.get()); }

std::vector<TSWFButtonRecord>& TFlashButton::Records() {
  return Advanced ? AdvancedTag()->Records : BasicTag()->Records;
}

void TFlashButton::SetCharacterId(uint16_t id) {
  TFlashVisualObject::SetCharacterId(id);
  if (Advanced)
    AdvancedTag()->ButtonID = id;
  else
    BasicTag()->ButtonID = id;
}

void TFlashButton::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashButton*>(&source);
  // Assigning a button to itself, or from anything that is not a button, leaves it unchanged.
  if (!other || other == this) return;
  Advanced = other->Advanced;
  // A fresh tag of the source's form is made first, because the old tag may be of the other form.
  ButtonTag = NewButtonTag(Advanced, false);
  ButtonTag->Assign(*other->ButtonTag);
  // Drops any sounds of this button, so a source without sounds leaves none behind.
  sounds_.reset();
  if (other->sounds_) Sounds().Assign(*other->sounds_);
  TFlashVisualObject::Assign(source);
  // The builder points at no list of this button until a condition is asked for.
  *actions_ = TFlashActionScript(Owner);
}

uint8_t TFlashButton::MinVersion() const {
  // The basic form has no MinVersion of its own here, so the version comes from its action list,
  // starting from 1.
  uint8_t v = Advanced ? ButtonTag->MinVersion() : ActionListMinVersion(BasicTag()->Actions, 1);
  if (HasSounds()) v = std::max<uint8_t>(v, 2);
  return v;
}

void TFlashButton::WriteToStream(TBitsEngine& be) {
  ButtonTag->WriteToStream(be);
  if (HasSounds()) {
    // The id is copied at write time, so the sound tag follows a later SetCharacterId.
    sounds_->ButtonID = GetCharacterId();
    sounds_->WriteToStream(be);
  }
}

// ---------------------------------------------------------------- records

TSWFButtonRecord& TFlashButton::AddRecord(uint16_t characterId, uint8_t states, uint16_t depth) {
  TSWFButtonRecord record;
  record.CharacterID = characterId;
  // Only the four state bits are kept: 0x1F becomes 0x0F.
  record.States = states & 0x0F;
  record.PlaceDepth = depth;
  std::vector<TSWFButtonRecord>& records = Records();
  records.push_back(record);
  return records.back();
}

TSWFButtonRecord& TFlashButton::AddCharacter(TFlashVisualObject& character, uint8_t states, uint16_t depth) {
  if (Owner) Owner->MoveBefore(character, *this);
  return AddRecord(character.GetCharacterId(), states, depth);
}

TSWFButtonRecord& TFlashButton::AddShape(TFlashShape& shape, uint8_t states, uint16_t depth) {
  return AddCharacter(shape, states, depth);
}

TSWFButtonRecord& TFlashButton::AddSprite(TFlashSprite& sprite, uint8_t states, uint16_t depth) {
  return AddCharacter(sprite, states, depth);
}

// ---------------------------------------------------------------- actions

TFlashActionScript& TFlashButton::OnRelease() { return OnCondition(bcOverDownToOverUp); }
TFlashActionScript& TFlashButton::OnRollOver() { return OnCondition(bcIdleToOverUp); }
TFlashActionScript& TFlashButton::OnRollOut() { return OnCondition(bcOverUpToIdle); }
TFlashActionScript& TFlashButton::OnPress() { return OnCondition(bcOverUpToOverDown); }

TFlashActionScript& TFlashButton::OnCondition(uint16_t condition) {
  TSWFActionList* list = nullptr;
  if (!Advanced) {
    if (condition != bcOverDownToOverUp)
      throw ESWFError(
          "a DefineButton runs actions on release only; make the button advanced (DefineButton2) for "
          "actions on other mouse transitions");
    list = &BasicTag()->Actions;
  } else {
    std::vector<TSWFButtonCondAction>& conditions = AdvancedTag()->CondActions;
    auto it = std::find_if(conditions.begin(), conditions.end(),
                           [&](const TSWFButtonCondAction& c) { return (c.Conditions & condition) != 0; });
    if (it == conditions.end()) {
      conditions.emplace_back();
      conditions.back().Conditions = condition;
      it = conditions.end() - 1;
    }
    list = &it->Actions;
  }
  // Re-pointed in place: a reference handed out earlier stays valid. (Adding a
  // condition action may have moved the lists of the others.)
  *actions_ = TFlashActionScript(Owner, list);
  return *actions_;
}

// ---------------------------------------------------------------- sounds

TSWFDefineButtonSound& TFlashButton::Sounds() {
  if (!sounds_) sounds_ = std::make_unique<TSWFDefineButtonSound>();
  return *sounds_;
}

uint16_t& TFlashButton::OverUpToIdleSound() { return Sounds().SoundID[TSWFDefineButtonSound::OverUpToIdle]; }

void TFlashButton::SetSound(int transition, uint16_t soundId, const TSWFSoundInfo& info) {
  // The range check comes before Sounds(), so a bad transition creates no sound tag.
  if (transition < 0 || transition > 3)
    throw ESWFError("a button has four transition sounds (0 to 3), not " + std::to_string(transition));
  Sounds().SoundID[transition] = soundId;
  Sounds().SoundInfo[transition] = info;
}

void TFlashButton::SetSound(int transition, TFlashIDObject& sound, const TSWFSoundInfo& info) {
  SetSound(transition, sound.GetCharacterId(), info);
  // Runs after the id is taken; moving the sound does not change its id.
  if (Owner) Owner->MoveBefore(sound, *this);
}

bool TFlashButton::HasSounds() const {
  // An all-zero sound table counts as none, so calling Sounds() alone writes no DefineButtonSound.
  return sounds_ && std::any_of(std::begin(sounds_->SoundID), std::end(sounds_->SoundID),
                                [](uint16_t id) { return id != 0; });
}

}  // namespace marvique
