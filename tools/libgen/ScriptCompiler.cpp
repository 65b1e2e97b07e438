// The script compiler's code generator: the syntax tree of ScriptSyntax.h to
// AVM1 action records, through TFlashActionScript (which merges consecutive
// pushes into one Push record).

#include "tools/libgen/ScriptCompiler.h"

#include <cmath>
#include <limits>
#include <map>

#include "authoring/FlashActionScript.h"
#include "tools/libgen/ScriptSyntax.h"

namespace marvique::libgen {

namespace {

using K = TScriptKind;

// Walks the syntax tree once and appends actions through script_. Forward-branch markers wait in
// pending_ until Place moves them into the list at the current end. loops_ holds the break and
// continue targets of the enclosing loops, innermost last.
class TCodeGenerator {
 public:
  // list_ is the same list script_ appends to, so Place can insert a marker exactly between the
  // actions already emitted and the next one.
  explicit TCodeGenerator(TSWFActionList& out) : script_(nullptr, &out), list_(out) {}

  void Statements(const std::vector<TScriptNodePtr>& statements) {
    for (const auto& statement : statements) Statement(*statement);
  }

 private:
  struct TLoop {
    TSWFOffsetMarker* breakTarget;
    TSWFOffsetMarker* continueTarget;
  };

  [[noreturn]] static void Fail(const TScriptNode& node, const std::string& what) {
    throw EScriptError(std::to_string(node.Line) + ":" + std::to_string(node.Column) + ": " + what);
  }

  template <typename T>
  void Emit() {
    script_.Add(std::make_unique<T>());
  }

  // A marker for a forward branch, placed later with Place.
  TSWFOffsetMarker* NewMarker() {
    // pending_ owns the marker until Place; the pointer stays valid after the move because the
    // marker lives behind a unique_ptr.
    pending_.push_back(std::make_unique<TSWFOffsetMarker>());
    return pending_.back().get();
  }
  void Place(TSWFOffsetMarker* marker, bool backward) {
    // A marker that is not pending, because it was already placed or came from SetMarker, is left
    // as it is.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->get() != marker) continue;
      marker->Placed = true;
      marker->Backward = backward;
      list_.push_back(std::move(*it));
      pending_.erase(it);
      return;
    }
  }
  void Branch(TSWFActionJump& branch, TSWFOffsetMarker* target) { branch.Branch.SetMarker(target); }
  void JumpTo(TSWFOffsetMarker* target) { Branch(script_.Jump(), target); }
  void IfTo(TSWFOffsetMarker* target) { Branch(script_.If(), target); }

  void PushNumber(double value) {
    // Whole numbers within the int32 range are pushed as integers: 3.0 goes as an integer, while
    // 2.5 or 3e10 go as doubles.
    if (std::floor(value) == value && std::fabs(value) <= double(std::numeric_limits<int32_t>::max())) {
      script_.Push(static_cast<int64_t>(value));
    } else {
      script_.Push(value);
    }
  }
  void PushText(const std::string& text) { script_.Push(text); }
  void PushRegister0() {
    // Pushes register 0, which Store fills so an assignment can leave its value on the stack.
    auto& push = static_cast<TSWFActionPush&>(script_.Add(std::make_unique<TSWFActionPush>()));
    push.AddValue(int64_t{0}, pvRegister);
  }

  // ---- statements
  void Statement(const TScriptNode& node) {
    switch (node.Kind) {
      case K::Empty:
        return;
      case K::Expression:
        Value(*node.Kids[0], false);
        return;
      case K::Block:
        Statements(node.Kids);
        return;
      case K::Var:
        // Params[i] is the name and Kids[i] its initialiser. A declaration without one uses
        // DefineLocal2, which takes only the name; with one, the value follows the name and
        // DefineLocal takes both.
        for (size_t i = 0; i < node.Params.size(); ++i) {
          PushText(node.Params[i]);
          if (node.Kids[i]->Kind == K::Empty) {
            Emit<TSWFActionDefineLocal2>();
          } else {
            Value(*node.Kids[i]);
            Emit<TSWFActionDefineLocal>();
          }
        }
        return;
      case K::Function:
        // Only a named function may stand as a statement; an unnamed one is compiled as a value in
        // Pure.
        if (node.Text.empty()) Fail(node, "a function statement needs a name");
        FunctionCode(node);
        return;
      case K::If: {
        // The condition is negated so the If jumps over the then-part when false; with an else,
        // the then-part ends with a jump past the else-part.
        Value(*node.Kids[0]);
        script_.Not();
        TSWFOffsetMarker* otherwise = NewMarker();
        IfTo(otherwise);
        Statement(*node.Kids[1]);
        if (node.Kids.size() > 2) {
          TSWFOffsetMarker* end = NewMarker();
          JumpTo(end);
          Place(otherwise, false);
          Statement(*node.Kids[2]);
          Place(end, false);
        } else {
          Place(otherwise, false);
        }
        return;
      }
      case K::While: {
        // top is placed now as the backward target; continue returns to top, which re-evaluates
        // the condition, and break goes to end.
        TSWFOffsetMarker* top = script_.SetMarker();
        TSWFOffsetMarker* end = NewMarker();
        Value(*node.Kids[0]);
        script_.Not();
        IfTo(end);
        loops_.push_back({end, top});
        Statement(*node.Kids[1]);
        loops_.pop_back();
        JumpTo(top);
        Place(end, false);
        return;
      }
      case K::DoWhile: {
        // The body runs before the first test; continue goes to next, just before the condition,
        // and a true condition jumps back to top without a Not.
        TSWFOffsetMarker* top = script_.SetMarker();
        TSWFOffsetMarker* next = NewMarker();
        TSWFOffsetMarker* end = NewMarker();
        loops_.push_back({end, next});
        Statement(*node.Kids[1]);
        loops_.pop_back();
        Place(next, false);
        Value(*node.Kids[0]);
        IfTo(top);
        Place(end, false);
        return;
      }
      case K::For: {
        // Kids are the initialiser, condition, update and body. An Empty condition emits no exit
        // test, so the loop ends only through break or return.
        Statement(*node.Kids[0]);
        TSWFOffsetMarker* top = script_.SetMarker();
        TSWFOffsetMarker* next = NewMarker();
        TSWFOffsetMarker* end = NewMarker();
        if (node.Kids[1]->Kind != K::Empty) {
          Value(*node.Kids[1]);
          script_.Not();
          IfTo(end);
        }
        loops_.push_back({end, next});
        Statement(*node.Kids[3]);
        loops_.pop_back();
        Place(next, false);
        // continue lands at next, so the update runs before the jump back to the test.
        Statement(*node.Kids[2]);
        JumpTo(top);
        Place(end, false);
        return;
      }
      case K::Break:
      case K::Continue:
        // Jumps to the innermost loop's target; FunctionCode empties loops_ for a function body,
        // so break cannot leave a function.
        if (loops_.empty()) Fail(node, "break or continue outside a loop");
        JumpTo(node.Kind == K::Break ? loops_.back().breakTarget : loops_.back().continueTarget);
        return;
      case K::Return:
        if (node.Kids.empty()) {
          // A bare return pushes undefined, so Return always finds a value.
          script_.Push(TPushVariant{});
        } else {
          Value(*node.Kids[0]);
        }
        script_.Return();
        return;
      default:
        // Any other kind is an expression used as a statement; its value is dropped.
        Value(node, false);
        return;
    }
  }

  // DefineFunction with its body; a named function is declared, an unnamed
  // one is left on the stack.
  void FunctionCode(const TScriptNode& node) {
    // The body is compiled right after DefineFunction with an empty loop stack, and the enclosing
    // loops are restored afterwards. The function's code marker is then placed after the body.
    TSWFActionDefineFunction& function = script_.DefineFunction(node.Text, node.Params);
    std::vector<TLoop> outer;
    std::swap(outer, loops_);
    Statements(node.Kids);
    std::swap(outer, loops_);
    script_.SetMarker(function.CodeMarker(), false);
  }

  // ---- expressions: the value is left on the stack when `wanted`
  void Value(const TScriptNode& node, bool wanted = true) {
    // Assign, Update, Call and delete handle `wanted` themselves; every other kind goes through
    // Pure and has its value popped when it is not wanted.
    switch (node.Kind) {
      case K::Assign:
        Assign(node, wanted);
        return;
      case K::Update:
        Update(node, wanted);
        return;
      case K::Call:
        Call(node, wanted);
        return;
      case K::Unary:
        if (node.Text == "delete") {
          Delete(node);
          if (!wanted) script_.Pop();
          return;
        }
        break;
      default:
        break;
    }
    Pure(node);
    if (!wanted) script_.Pop();
  }

  void Pure(const TScriptNode& node) {
    switch (node.Kind) {
      case K::Number:
        PushNumber(node.Value);
        return;
      case K::String:
        PushText(node.Text);
        return;
      case K::Literal:
        // Each literal keyword pushes its own value.
        if (node.Text == "true") script_.Push(true);
        if (node.Text == "false") script_.Push(false);
        if (node.Text == "null") script_.Push(nullptr);
        if (node.Text == "undefined") script_.Push(TPushVariant{});
        return;
      case K::Name:
        PushText(node.Text);
        script_.GetVariable();
        return;
      case K::Member:
        // Member pushes the object and then the member name for GetMember; Index pushes an
        // evaluated key in place of the name.
        Value(*node.Kids[0]);
        PushText(node.Text);
        script_.GetMember();
        return;
      case K::Index:
        Value(*node.Kids[0]);
        Value(*node.Kids[1]);
        script_.GetMember();
        return;
      case K::Function:
        if (!node.Text.empty()) Fail(node, "a function used as a value has no name");
        FunctionCode(node);
        return;
      case K::New: {
        // Arguments are pushed in reverse with their count, then either the constructor's name for
        // NewObject or the object and method name for NewMethod.
        ArgumentsReversed(node);
        const TScriptNode& callee = *node.Kids[0];
        if (callee.Kind == K::Name) {
          PushText(callee.Text);
          Emit<TSWFActionNewObject>();
        } else {
          Value(*callee.Kids[0]);
          PushText(callee.Text);
          Emit<TSWFActionNewMethod>();
        }
        return;
      }
      case K::Unary:
        Unary(node);
        return;
      case K::Binary:
        Binary(node);
        return;
      case K::Logical: {
        // The left value is duplicated and the jump tests the copy: for && it is negated first, so
        // a falsy left jumps to end and stays as the result. Otherwise the copy is popped and the
        // right side is evaluated. With a = 5, a || b leaves 5.
        TSWFOffsetMarker* end = NewMarker();
        Value(*node.Kids[0]);
        Emit<TSWFActionPushDuplicate>();
        if (node.Text == "&&") script_.Not();
        IfTo(end);
        script_.Pop();
        Value(*node.Kids[1]);
        Place(end, false);
        return;
      }
      case K::Conditional: {
        // A true condition jumps to the then-value; the else-value is emitted first and falls
        // through, then jumps over the then-value.
        TSWFOffsetMarker* then = NewMarker();
        TSWFOffsetMarker* end = NewMarker();
        Value(*node.Kids[0]);
        IfTo(then);
        Value(*node.Kids[2]);
        JumpTo(end);
        Place(then, false);
        Value(*node.Kids[1]);
        Place(end, false);
        return;
      }
      case K::Array:
        // Elements are pushed last first, then the count: [1, 2, 3] pushes 3, 2, 1 and then 3.
        for (auto it = node.Kids.rbegin(); it != node.Kids.rend(); ++it) Value(**it);
        PushNumber(double(node.Kids.size()));
        Emit<TSWFActionInitArray>();
        return;
      case K::Object:
        // Params[i] is the key of Kids[i]; each key is pushed just before its value, then the pair
        // count follows.
        for (size_t i = 0; i < node.Kids.size(); ++i) {
          PushText(node.Params[i]);
          Value(*node.Kids[i]);
        }
        PushNumber(double(node.Kids.size()));
        Emit<TSWFActionInitObject>();
        return;
      default:
        Fail(node, "not a value");
    }
  }

  void Unary(const TScriptNode& node) {
    const std::string& op = node.Text;
    // Unary minus is compiled as 0 − x, and ~ as x xor −1.
    if (op == "-") {
      PushNumber(0);
      Value(*node.Kids[0]);
      script_.Subtract();
    } else if (op == "+") {
      Value(*node.Kids[0]);
      Emit<TSWFActionToNumber>();
    } else if (op == "!") {
      Value(*node.Kids[0]);
      script_.Not();
    } else if (op == "~") {
      Value(*node.Kids[0]);
      PushNumber(-1);
      Emit<TSWFActionBitXor>();
    } else if (op == "typeof") {
      Value(*node.Kids[0]);
      Emit<TSWFActionTypeOf>();
    }
  }

  void Delete(const TScriptNode& node) {
    const TScriptNode& target = *node.Kids[0];
    // A plain name is deleted by name alone; a member or index pushes the object and then the key.
    if (target.Kind == K::Name) {
      PushText(target.Text);
      Emit<TSWFActionDelete2>();
    } else if (target.Kind == K::Member) {
      Value(*target.Kids[0]);
      PushText(target.Text);
      Emit<TSWFActionDelete>();
    } else if (target.Kind == K::Index) {
      Value(*target.Kids[0]);
      Value(*target.Kids[1]);
      Emit<TSWFActionDelete>();
    } else {
      Fail(node, "delete needs a name or a member");
    }
  }

  void Binary(const TScriptNode& node) {
    const std::string& op = node.Text;
    // a > b is b < a, a <= b is !(b < a), a >= b is !(a < b).
    bool swap = op == "<=";
    Value(*node.Kids[swap ? 1 : 0]);
    Value(*node.Kids[swap ? 0 : 1]);
    static const std::map<std::string, uint8_t> kCodes = {
        {"+", 0x47},  {"-", 0x0B},  {"*", 0x0C},  {"/", 0x0D},  {"%", 0x3F},   {"<", 0x48},   {">", 0x67},
        {"<=", 0x48}, {">=", 0x48}, {"==", 0x49}, {"!=", 0x49}, {"===", 0x66}, {"!==", 0x66}, {"&", 0x60},
        {"|", 0x61},  {"^", 0x62},  {"<<", 0x63}, {">>", 0x64}, {">>>", 0x65}};
    auto code = kCodes.find(op);
    if (code == kCodes.end()) Fail(node, "unknown operator " + op);
    script_.Add(CreateAction(code->second));
    // The negated operators share their positive counterpart's code: <= and >= use that of <, !=
    // that of ==, and !== that of ===. Their result is therefore inverted here.
    if (op == "<=" || op == ">=" || op == "!=" || op == "!==") script_.Not();
  }

  void ArgumentsReversed(const TScriptNode& call) {
    // Kids[0] is the callee; the arguments are pushed last first and then their count, so f(a, b)
    // pushes b, a, 2.
    for (size_t i = call.Kids.size(); i-- > 1;) Value(*call.Kids[i]);
    PushNumber(double(call.Kids.size() - 1));
  }

  void Call(const TScriptNode& node, bool wanted) {
    const TScriptNode& callee = *node.Kids[0];
    const size_t argc = node.Kids.size() - 1;
    if (callee.Kind == K::Name) {
      static const std::map<std::string, std::pair<uint8_t, size_t>> kBuiltIns = {
          {"trace", {0x26, 1}}, {"stop", {0x07, 0}}, {"play", {0x06, 0}}, {"stopAllSounds", {0x09, 0}}};
      if (auto b = kBuiltIns.find(callee.Text); b != kBuiltIns.end()) {
        // Built-ins compile to a single action and need an exact argument count; they leave no
        // result, so undefined is pushed when one is wanted.
        if (argc != b->second.second)
          Fail(node, callee.Text + " takes " + std::to_string(b->second.second) + " argument(s)");
        if (argc) Value(*node.Kids[1]);
        script_.Add(CreateAction(b->second.first));
        if (wanted) script_.Push(TPushVariant{});
        return;
      }
      // getURL with one or two arguments pushes an empty string for a missing second; with any
      // other count it is compiled as an ordinary call.
      if (callee.Text == "getURL" && (argc == 1 || argc == 2)) {
        Value(*node.Kids[1]);
        if (argc == 2)
          Value(*node.Kids[2]);
        else
          PushText("");
        Emit<TSWFActionGetURL2>();
        if (wanted) script_.Push(TPushVariant{});
        return;
      }
      if (callee.Text == "getTimer" && argc == 0) {
        // getTimer leaves a value, so it is popped when not wanted.
        Emit<TSWFActionGetTime>();
        if (!wanted) script_.Pop();
        return;
      }
      // An ordinary call pushes its arguments, then the function's name for CallFunction.
      ArgumentsReversed(node);
      PushText(callee.Text);
      script_.CallFunction();
    } else if (callee.Kind == K::Member || callee.Kind == K::Index) {
      // A method call pushes its arguments, then the object, then the member name or the evaluated
      // index key.
      ArgumentsReversed(node);
      Value(*callee.Kids[0]);
      if (callee.Kind == K::Member) {
        PushText(callee.Text);
      } else {
        Value(*callee.Kids[1]);
      }
      script_.CallMethod();
    } else {
      // A function value called directly: the undefined method name calls it.
      ArgumentsReversed(node);
      Value(callee);
      script_.Push(TPushVariant{});
      script_.CallMethod();
    }
    if (!wanted) script_.Pop();
  }

  // Pushes what a store into `target` needs before the value: the name, or
  // the object and the member name.
  void StorePrefix(const TScriptNode& target) {
    if (target.Kind == K::Name) {
      PushText(target.Text);
    } else {
      Value(*target.Kids[0]);
      if (target.Kind == K::Member) {
        PushText(target.Text);
      } else {
        Value(*target.Kids[1]);
      }
    }
  }
  void Store(const TScriptNode& target, bool wanted) {
    // When the value is wanted, it is copied into register 0 before the set consumes it and is
    // pushed back afterwards. In x = y = 3 the inner store leaves 3 for the outer one.
    if (wanted) script_.Add(std::make_unique<TSWFActionStoreRegister>(0));
    if (target.Kind == K::Name) {
      script_.SetVariable();
    } else {
      script_.SetMember();
    }
    if (wanted) PushRegister0();
  }

  void Assign(const TScriptNode& node, bool wanted) {
    const TScriptNode& target = *node.Kids[0];
    StorePrefix(target);
    if (node.Text == "=") {
      Value(*node.Kids[1]);
    } else {
      // A compound assignment reads the target's current value after the store prefix, applies the
      // operator and stores the result; kCodes.at throws std::out_of_range for an operator missing
      // from the table.
      Pure(target);
      Value(*node.Kids[1]);
      static const std::map<std::string, uint8_t> kCodes = {
          {"+=", 0x47}, {"-=", 0x0B}, {"*=", 0x0C}, {"/=", 0x0D}, {"%=", 0x3F}};
      script_.Add(CreateAction(kCodes.at(node.Text)));
    }
    Store(target, wanted);
  }

  void Update(const TScriptNode& node, bool wanted) {
    const TScriptNode& target = *node.Kids[0];
    // For a wanted postfix update the old value is pushed beneath the store, which then runs
    // unwanted. With i = 4, i++ leaves 4, while ++i keeps the stored 5 through Store.
    if (wanted && !node.Prefix) Pure(target);  // the old value
    StorePrefix(target);
    Pure(target);
    if (node.Text == "++") {
      Emit<TSWFActionIncrement>();
    } else {
      Emit<TSWFActionDecrement>();
    }
    Store(target, wanted && node.Prefix);
  }

  TFlashActionScript script_;
  TSWFActionList& list_;
  std::vector<std::unique_ptr<TSWFOffsetMarker>> pending_;
  std::vector<TLoop> loops_;
};

}  // namespace

void CompileScript(const std::string& source, TSWFActionList& out) {
  // The whole source is parsed before any code is generated, so a syntax error throws before `out`
  // is touched.
  std::vector<TScriptNodePtr> statements = ParseScript(source);
  TCodeGenerator generator(out);
  generator.Statements(statements);
}

}  // namespace marvique::libgen
