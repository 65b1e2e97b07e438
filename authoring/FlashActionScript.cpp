/*
 * Builds a list of Flash actions that WriteToStream writes out as one DoAction tag. The list
 * either belongs to the object, when the constructor gets none, or is borrowed from the caller.
 * Each helper appends actions to the end of that list. Values pushed one after another share the
 * last Push action, found through TrailingPush, so pushing a name and then a value makes one Push
 * record holding two values. SetMemberOf, CallMethodOf and SetVariableTo push their operands in
 * the stack order that SetMember, CallMethod and SetVariable then take off.
 */
#include "authoring/FlashActionScript.h"

#include <algorithm>

#include "swf/ActionTags.h"

namespace marvique {

namespace {

// Values 0..lastIndex of a list (all of them for a negative lastIndex).
template <typename T>
size_t CountUpTo(const std::vector<T>& values, int lastIndex) {
  // For five values, lastIndex 2 gives 3, lastIndex 9 is capped at 5, and -1 gives all 5.
  if (lastIndex < 0) return values.size();
  return std::min(values.size(), static_cast<size_t>(lastIndex) + 1);
}

}  // namespace

// A borrowed list must outlive this object; owned_ stays empty in that case and is set only when
// no list is given.
TFlashActionScript::TFlashActionScript(TFlashMovie* owner, TSWFActionList* actions) : TFlashObject(owner) {
  if (actions) {
    actions_ = actions;
  } else {
    owned_ = std::make_unique<TSWFActionList>();
    actions_ = owned_.get();
  }
}

// The copy is taken before any switch of lists. When the source owns its list but this object
// borrows one, this object first gets its own new list, so the caller's borrowed list is not
// overwritten. Assigning from itself or from another type does nothing.
void TFlashActionScript::Assign(const TBasedSWFObject& source) {
  auto* other = dynamic_cast<const TFlashActionScript*>(&source);
  if (!other || other == this) return;
  TSWFActionList copy = CopyActionList(other->Actions());
  if (other->OwnsActions() && !OwnsActions()) {
    owned_ = std::make_unique<TSWFActionList>();
    actions_ = owned_.get();
  }
  *actions_ = std::move(copy);
}

// The lowest version the actions need, never below 1.
uint8_t TFlashActionScript::MinVersion() const { return ActionListMinVersion(*actions_, 1); }

void TFlashActionScript::WriteToStream(TBitsEngine& be) {
  TSWFDoAction tag(*actions_);
  tag.WriteToStream(be);
}

// The reference points into the list and stays valid while the list holds the action.
TSWFAction& TFlashActionScript::Add(std::unique_ptr<TSWFAction> action) {
  actions_->push_back(std::move(action));
  return *actions_->back();
}

// A Push action is reused only when it is the last action in the list; any other action in between
// starts a new Push.
TSWFActionPush& TFlashActionScript::TrailingPush() {
  if (!actions_->empty() && actions_->back()->ActionCode == TSWFActionPush::kCode) {
    if (auto* push = dynamic_cast<TSWFActionPush*>(actions_->back().get())) return *push;
  }
  return static_cast<TSWFActionPush&>(Add(std::make_unique<TSWFActionPush>()));
}

void TFlashActionScript::Push(const TPushVariant& value) { TrailingPush().AddValue(value); }

void TFlashActionScript::Push(const std::vector<TPushVariant>& values, int lastIndex) {
  size_t n = CountUpTo(values, lastIndex);
  for (size_t i = 0; i < n; ++i) Push(values[i]);
}

void TFlashActionScript::PushConstant(uint16_t index) {
  // An index below 256 uses the 8-bit constant form and anything above uses the 16-bit one; for
  // example, 255 gives pvConstant8 and 300 gives pvConstant16.
  TrailingPush().AddValue(int64_t{index}, index >= 256 ? pvConstant16 : pvConstant8);
}

void TFlashActionScript::PushConstants(const std::vector<uint16_t>& indices, int lastIndex) {
  size_t n = CountUpTo(indices, lastIndex);
  for (size_t i = 0; i < n; ++i) PushConstant(indices[i]);
}

TSWFActionConstantPool& TFlashActionScript::ConstantPool(const std::vector<std::string>& strings, int lastIndex) {
  size_t n = CountUpTo(strings, lastIndex);
  // Only the first n strings go into the pool, by the same counting rule as Push.
  std::vector<std::string> taken(strings.begin(), strings.begin() + static_cast<ptrdiff_t>(n));
  return static_cast<TSWFActionConstantPool&>(Add(std::make_unique<TSWFActionConstantPool>(std::move(taken))));
}

void TFlashActionScript::GetVariable() { Add(std::make_unique<TSWFActionGetVariable>()); }
void TFlashActionScript::SetVariable() { Add(std::make_unique<TSWFActionSetVariable>()); }
void TFlashActionScript::GetMember() { Add(std::make_unique<TSWFActionGetMember>()); }
void TFlashActionScript::SetMember() { Add(std::make_unique<TSWFActionSetMember>()); }
void TFlashActionScript::CallMethod() { Add(std::make_unique<TSWFActionCallMethod>()); }
void TFlashActionScript::CallFunction() { Add(std::make_unique<TSWFActionCallFunction>()); }

// For {"menu", "item"}, this pushes "this", GetVariable, then "menu", GetMember, then "item",
// GetMember, leaving this.menu.item on the stack.
void TFlashActionScript::PushThisPath(const std::vector<std::string>& childPath) {
  Push(std::string("this"));
  GetVariable();
  for (const std::string& child : childPath) {
    Push(child);
    GetMember();
  }
}

// Stack before SetMember, from the bottom: the object, the member name, the value.
void TFlashActionScript::SetMemberOf(const std::vector<std::string>& childPath, const std::string& name,
                                     const TPushVariant& value) {
  PushThisPath(childPath);
  Push(name);
  Push(value);
  SetMember();
}

void TFlashActionScript::CallMethodOf(const std::vector<std::string>& childPath, const std::string& method,
                                      const std::vector<TPushVariant>& args) {
  // The arguments go in last first, then their count, the object and the method name; the closing
  // Pop throws away the call's result.
  for (auto it = args.rbegin(); it != args.rend(); ++it) Push(*it);
  Push(static_cast<int64_t>(args.size()));
  PushThisPath(childPath);
  Push(method);
  CallMethod();
  Pop();
}

void TFlashActionScript::SetVariableTo(const std::string& name, const TPushVariant& value) {
  Push(name);
  Push(value);
  SetVariable();
}

void TFlashActionScript::GetUrl(const std::string& url, const std::string& target) {
  Add(std::make_unique<TSWFActionGetUrl>(url, target));
}

void TFlashActionScript::Stop() { Add(std::make_unique<TSWFActionStop>()); }
void TFlashActionScript::Play() { Add(std::make_unique<TSWFActionPlay>()); }
void TFlashActionScript::GotoFrame(uint16_t frame) { Add(std::make_unique<TSWFActionGotoFrame>(frame)); }
void TFlashActionScript::Trace() { Add(std::make_unique<TSWFActionTrace>()); }
void TFlashActionScript::Add2() { Add(std::make_unique<TSWFActionAdd2>()); }
void TFlashActionScript::Subtract() { Add(std::make_unique<TSWFActionSubtract>()); }
void TFlashActionScript::Multiply() { Add(std::make_unique<TSWFActionMultiply>()); }
void TFlashActionScript::Equals2() { Add(std::make_unique<TSWFActionEquals2>()); }
void TFlashActionScript::Greater() { Add(std::make_unique<TSWFActionGreater>()); }
void TFlashActionScript::Less2() { Add(std::make_unique<TSWFActionLess2>()); }
void TFlashActionScript::Not() { Add(std::make_unique<TSWFActionNot>()); }
void TFlashActionScript::Pop() { Add(std::make_unique<TSWFActionPop>()); }
void TFlashActionScript::Return() { Add(std::make_unique<TSWFActionReturn>()); }

TSWFActionIf& TFlashActionScript::If() {
  return static_cast<TSWFActionIf&>(Add(std::make_unique<TSWFActionIf>()));
}

TSWFActionJump& TFlashActionScript::Jump() {
  return static_cast<TSWFActionJump&>(Add(std::make_unique<TSWFActionJump>()));
}

// With no marker given, backward is always passed as true.
TSWFOffsetMarker* TFlashActionScript::SetMarker(TSWFOffsetMarker* marker, bool backward) {
  return PlaceMarker(*actions_, marker, marker ? backward : true);
}

// Returns the stored action, so the caller can keep working on the function it added.
TSWFActionDefineFunction& TFlashActionScript::DefineFunction(const std::string& name,
                                                             const std::vector<std::string>& params) {
  auto function = std::make_unique<TSWFActionDefineFunction>();
  function->FunctionName = name;
  function->Params = params;
  return static_cast<TSWFActionDefineFunction&>(Add(std::move(function)));
}

}  // namespace marvique
