// Bodies of the actions with branch offsets or block sizes: Jump, If, With,
// DefineFunction, DefineFunction2 and Try. Each offset or size field records
// where it went (relative to the body) so that the list writer can fill it
// once the positions of the markers are known.

#include "swf/ActionRecords.h"
#include "swf/ActionText.h"
#include "swf/SWFError.h"

namespace marvique {

namespace {

// Reads the 16-bit field; a signed (branch) field is reinterpreted as int16_t, so raw 0xFFFB
// becomes -5, while an unsigned (size) field keeps 0..65535. SetOffset also sets UseOffset, so the
// value read is what gets written back until SetMarker is called.
void ReadOffsetField(TBitsEngine& be, TSWFMarkerRef& ref) {
  uint16_t raw = be.ReadWord();
  ref.SetOffset(ref.Signed ? static_cast<int16_t>(raw) : raw);
}

// Writes the fixed value, or a placeholder for the list writer to fill.
void WriteOffsetField(TBitsEngine& be, TSWFMarkerRef& ref) {
  // The position is taken before the word, so it names the field's first byte within the body
  // engine. A fixed negative offset such as -5 goes out as its two's-complement word 0xFFFB; a
  // marker-based field is written as 0.
  ref.FieldPosition = be.Size();
  be.WriteWord(ref.UseOffset ? static_cast<uint16_t>(ref.Offset) : 0);
}

// A label is shown only for a field resolved through a marker that has a non-empty label.
// Otherwise the text comes from Offset, for example "offset -5" for a branch or "size 12" for a
// block.
std::string OffsetText(const TSWFMarkerRef& ref) {
  if (!ref.UseOffset && ref.Marker && !ref.Marker->LabelName.empty()) return ref.Marker->LabelName;
  return (ref.Signed ? "offset " : "size ") + std::to_string(ref.Offset);
}

}  // namespace

// ---------------------------------------------------------------- Jump, If

void TSWFActionJump::ReadBody(TBitsEngine& be) { ReadOffsetField(be, Branch); }
// If derives from Jump, so both actions share this body of one signed word.
void TSWFActionJump::WriteBody(TBitsEngine& be) { WriteOffsetField(be, Branch); }
void TSWFActionJump::VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) {
  // No base field: the branch is measured from the end of this action.
  visit(Branch, nullptr);
}
std::string TSWFActionJump::ArgumentsText() const { return OffsetText(Branch); }

// ---------------------------------------------------------------- With

void TSWFActionWith::ReadBody(TBitsEngine& be) { ReadOffsetField(be, Size); }
// The With body is only the unsigned block size.
void TSWFActionWith::WriteBody(TBitsEngine& be) { WriteOffsetField(be, Size); }
void TSWFActionWith::VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) {
  visit(Size, nullptr);
}
// Produces text such as "to size 12", or "to " followed by the marker's label.
std::string TSWFActionWith::ArgumentsText() const { return "to " + OffsetText(Size); }

// ---------------------------------------------------------------- DefineFunction

void TSWFActionDefineFunction::ReadBody(TBitsEngine& be) {
  // Body order: name, parameter count word, one string per parameter, then the code size.
  FunctionName = be.ReadString();
  uint16_t count = be.ReadWord();
  // Cleared so that reading into a reused action does not append to earlier parameters.
  Params.clear();
  for (uint16_t i = 0; i < count; ++i) Params.push_back(be.ReadString());
  ReadOffsetField(be, Code);
}

void TSWFActionDefineFunction::WriteBody(TBitsEngine& be) {
  // Checked before anything is written, because the count field is a 16-bit word.
  if (Params.size() > 0xFFFF) throw ESWFError("function " + FunctionName + " has more than 65535 parameters");
  WriteActionString(be, FunctionName, "function name", false);
  be.WriteWord(static_cast<uint16_t>(Params.size()));
  for (const auto& p : Params) WriteActionString(be, p, "parameter name", false);
  // The code size comes last, so its FieldPosition lies after all the names.
  WriteOffsetField(be, Code);
}

void TSWFActionDefineFunction::VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) {
  visit(Code, nullptr);
}

// For the name f with parameters a and b and a code size of 12, this gives the quoted name, then "
// (a, b) to size 12".
std::string TSWFActionDefineFunction::ArgumentsText() const {
  std::string text = QuoteActionText(FunctionName) + " (";
  for (size_t i = 0; i < Params.size(); ++i) text += (i ? ", " : "") + Params[i];
  return text + ") to " + OffsetText(Code);
}

// ---------------------------------------------------------------- DefineFunction2

void TSWFActionDefineFunction2::ReadBody(TBitsEngine& be) {
  FunctionName = be.ReadString();
  uint16_t count = be.ReadWord();
  // RegisterCount comes before the flag bytes, although the parameter count word was read ahead of
  // it.
  RegisterCount = be.ReadByte();
  uint8_t flags = be.ReadByte();
  // One bit per flag, from 0x80 (PreloadParent) down to 0x01 (PreloadThis). WriteBody rebuilds the
  // byte with the same layout.
  PreloadParent = flags & 0x80;
  PreloadRoot = flags & 0x40;
  SuppressSuper = flags & 0x20;
  PreloadSuper = flags & 0x10;
  SuppressArguments = flags & 0x08;
  PreloadArguments = flags & 0x04;
  SuppressThis = flags & 0x02;
  PreloadThis = flags & 0x01;
  // Only bit 0 of the second flag byte is kept, so any other bits read here are written back as 0.
  PreloadGlobal = be.ReadByte() & 0x01;
  Params.clear();
  for (uint16_t i = 0; i < count; ++i) {
    TSWFFunctionParam p;
    // Each parameter is a register byte followed by its name.
    p.Register = be.ReadByte();
    p.Name = be.ReadString();
    Params.push_back(std::move(p));
  }
  ReadOffsetField(be, Code);
}

void TSWFActionDefineFunction2::WriteBody(TBitsEngine& be) {
  if (Params.size() > 0xFFFF) throw ESWFError("function " + FunctionName + " has more than 65535 parameters");
  WriteActionString(be, FunctionName, "function name", false);
  be.WriteWord(static_cast<uint16_t>(Params.size()));
  be.WriteByte(RegisterCount);
  // Uses the same bit layout as ReadBody, so a read action writes the same first flag byte.
  be.WriteByte(static_cast<uint8_t>((PreloadParent ? 0x80 : 0) | (PreloadRoot ? 0x40 : 0) |
                                    (SuppressSuper ? 0x20 : 0) | (PreloadSuper ? 0x10 : 0) |
                                    (SuppressArguments ? 0x08 : 0) | (PreloadArguments ? 0x04 : 0) |
                                    (SuppressThis ? 0x02 : 0) | (PreloadThis ? 0x01 : 0)));
  be.WriteByte(PreloadGlobal ? 1 : 0);
  for (const auto& p : Params) {
    be.WriteByte(p.Register);
    WriteActionString(be, p.Name, "parameter name", false);
  }
  WriteOffsetField(be, Code);
}

void TSWFActionDefineFunction2::VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) {
  visit(Code, nullptr);
}

std::string TSWFActionDefineFunction2::ArgumentsText() const {
  std::string text = QuoteActionText(FunctionName) + " (";
  for (size_t i = 0; i < Params.size(); ++i) {
    if (i) text += ", ";
    // Register 0 shows the plain name; register 3 with the name x shows as "r:3=x".
    text += Params[i].Register ? "r:" + std::to_string(Params[i].Register) + "=" + Params[i].Name : Params[i].Name;
  }
  text += ") registers " + std::to_string(RegisterCount);
  // Listed in the bit order of the first flag byte, followed by the single flag from the second
  // byte.
  const std::pair<bool, const char*> flags[] = {
      {PreloadParent, "preload-parent"},   {PreloadRoot, "preload-root"},
      {SuppressSuper, "suppress-super"},   {PreloadSuper, "preload-super"},
      {SuppressArguments, "suppress-arguments"}, {PreloadArguments, "preload-arguments"},
      {SuppressThis, "suppress-this"},     {PreloadThis, "preload-this"},
      {PreloadGlobal, "preload-global"}};
  for (const auto& [on, name] : flags)
    if (on) text += std::string(" ") + name;
  return text + " to " + OffsetText(Code);
}

// ---------------------------------------------------------------- Try

void TSWFActionTry::ReadBody(TBitsEngine& be) {
  // Only bits 0x04, 0x02 and 0x01 are kept; any other flag bits are dropped.
  uint8_t flags = be.ReadByte();
  CatchInRegister = flags & 0x04;
  HasFinally = flags & 0x02;
  HasCatch = flags & 0x01;
  // All three sizes are always present in the body, whether or not HasCatch or HasFinally is set.
  ReadOffsetField(be, TryBlock);
  ReadOffsetField(be, CatchBlock);
  ReadOffsetField(be, FinallyBlock);
  // The catch target follows the three sizes: a register byte, or a name string.
  if (CatchInRegister)
    CatchRegister = be.ReadByte();
  else
    CatchName = be.ReadString();
}

void TSWFActionTry::WriteBody(TBitsEngine& be) {
  // Bit values match the masks used in ReadBody.
  be.WriteByte(static_cast<uint8_t>((CatchInRegister ? 4 : 0) | (HasFinally ? 2 : 0) | (HasCatch ? 1 : 0)));
  WriteOffsetField(be, TryBlock);
  WriteOffsetField(be, CatchBlock);
  // All three size fields are written even when there is no catch or no finally block.
  WriteOffsetField(be, FinallyBlock);
  if (CatchInRegister)
    be.WriteByte(CatchRegister);
  else
    WriteActionString(be, CatchName, "catch variable", false);
}

void TSWFActionTry::VisitMarkerRefs(const std::function<void(TSWFMarkerRef&, TSWFMarkerRef*)>& visit) {
  visit(TryBlock, nullptr);
  // Each size is measured from the end of the previous block: catch from the try field, finally
  // from the catch field. The visit order matches the order of the fields in the body.
  visit(CatchBlock, &TryBlock);
  visit(FinallyBlock, &CatchBlock);
}

// Parts for an absent catch or finally block are left out, for example "try to size 10, finally to
// size 4".
std::string TSWFActionTry::ArgumentsText() const {
  std::string text = "try to " + OffsetText(TryBlock);
  if (HasCatch) {
    text += ", catch ";
    text += CatchInRegister ? "r:" + std::to_string(CatchRegister) : QuoteActionText(CatchName);
    text += " to " + OffsetText(CatchBlock);
  }
  if (HasFinally) text += ", finally to " + OffsetText(FinallyBlock);
  return text;
}

}  // namespace marvique
