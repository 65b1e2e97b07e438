#pragma once
// TFlashActionScript collects a small ActionScript 1/2 program as a list of
// action records and writes it as one DoAction tag. Every operation appends
// one action at the end of the list (consecutive pushes share one Push
// record), so the program order is the call order.
//
//   TFlashActionScript& s = movie.FrameActions();
//   s.SetMemberOf({}, "a", int64_t{5});                 // this.a = 5
//   s.SetMemberOf({"child"}, "label", "hello");         // this.child.label = "hello"
//   s.CallMethodOf({"child"}, "show", {int64_t{1}});    // this.child.show(1)
//
// Forward branch: condition; Not(); auto* m = If().BranchMarker(); guarded
// block; SetMarker(m, false). Backward branch: auto* m = SetMarker(); body;
// condition; If().Branch.SetMarker(m) (or Jump()).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashObject.h"
#include "swf/ActionRecords.h"

namespace marvique {

class TFlashActionScript : public TFlashObject {
 public:
  // Without a list the builder creates and owns an empty one; a list passed
  // in stays owned by the caller and must outlive the builder.
  explicit TFlashActionScript(TFlashMovie* owner = nullptr, TSWFActionList* actions = nullptr);

  // Copies OwnsActions and the source's actions (markers re-linked) into this list.
  void Assign(const TBasedSWFObject& source) override;
  // The largest MinVersion of the actions, at least 1.
  uint8_t MinVersion() const override;
  // One DoAction tag: the actions, then the end byte.
  void WriteToStream(TBitsEngine& be) override;

  TSWFActionList& Actions() { return *actions_; }
  const TSWFActionList& Actions() const { return *actions_; }
  bool OwnsActions() const { return owned_ != nullptr; }
  // The i-th action (no append); raises std::out_of_range past the end.
  TSWFAction& Action(size_t i) { return *actions_->at(i); }
  size_t Count() const { return actions_->size(); }

  // Appends any action; the other operations go through it.
  TSWFAction& Add(std::unique_ptr<TSWFAction> action);

  // ---- values
  // Appends the value to the Push at the end of the list, or to a new Push
  // when the last action is not one; the type follows the value.
  void Push(const TPushVariant& value);
  // Values 0..lastIndex (all of them when lastIndex is -1), in order.
  void Push(const std::vector<TPushVariant>& values, int lastIndex = -1);
  // Constant-pool references: 8-bit below 256, else 16-bit.
  void PushConstant(uint16_t index);
  void PushConstants(const std::vector<uint16_t>& indices, int lastIndex = -1);
  TSWFActionConstantPool& ConstantPool(const std::vector<std::string>& strings, int lastIndex = -1);

  // ---- variables and members
  void GetVariable();
  void SetVariable();
  void GetMember();
  void SetMember();
  void CallMethod();
  void CallFunction();

  // ---- the component protocol's patterns
  // push "this"; get variable; then for each child: push its name; get member.
  void PushThisPath(const std::vector<std::string>& childPath);
  // this.<childPath>.name = value (an empty path sets a member of this).
  void SetMemberOf(const std::vector<std::string>& childPath, const std::string& name, const TPushVariant& value);
  // this.<childPath>.method(args...), the result popped: the arguments from
  // last to first, their count, the path, the method name, CallMethod, Pop.
  void CallMethodOf(const std::vector<std::string>& childPath, const std::string& method,
                    const std::vector<TPushVariant>& args = {});
  // name = value for a variable of the timeline the script runs in.
  void SetVariableTo(const std::string& name, const TPushVariant& value);

  // ---- other actions
  void GetUrl(const std::string& url, const std::string& target);
  void Stop();
  void Play();
  void GotoFrame(uint16_t frame);
  void Trace();
  void Add2();
  void Subtract();
  void Multiply();
  void Equals2();
  void Greater();
  void Less2();
  void Not();
  void Pop();
  void Return();

  // ---- branches and functions
  // The conditional branch; take its BranchMarker() and place it with SetMarker.
  TSWFActionIf& If();
  // The unconditional branch; its marker is placed the same way.
  TSWFActionJump& Jump();
  // Places a marker here: a given marker gets Backward := backward; without
  // one a new marker is created with Backward true. Returns the marker.
  TSWFOffsetMarker* SetMarker(TSWFOffsetMarker* marker = nullptr, bool backward = true);
  // A function definition; append its body, then SetMarker(f.CodeMarker(), false).
  TSWFActionDefineFunction& DefineFunction(const std::string& name, const std::vector<std::string>& params = {});

 private:
  TSWFActionPush& TrailingPush();

  std::unique_ptr<TSWFActionList> owned_;
  TSWFActionList* actions_;
};

}  // namespace marvique
