/*
 * Implements the owner and id plumbing of the authoring roots: SetOwner triggers OwnerChanged,
 * Assign copies the id and borrows a missing owner, and UnitFactor reads the owner's twips factor.
 */
#include "authoring/FlashObject.h"

#include "authoring/FlashMovie.h"

namespace marvique {

void TFlashObject::SetOwner(TFlashMovie* owner) {
  Owner = owner;
  OwnerChanged();
}

void TFlashIDObject::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashIDObject*>(&source);
  if (!other || other == this) return;
  if (!Owner) SetOwner(other->Owner);
  SetCharacterId(other->GetCharacterId());
}

int32_t TFlashVisualObject::UnitFactor() const { return Owner ? Owner->TwipsFactor : 1; }

}  // namespace marvique
