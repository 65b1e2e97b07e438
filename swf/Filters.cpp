// Filter records and the filter list.

#include "swf/Filters.h"

#include <initializer_list>
#include <string>

#include "swf/SWFError.h"

namespace marvique {

namespace {

// 16.16 values as doubles: every value of the field is exact, so it writes back unchanged.
double ReadFixed(TBitsEngine& be) { return static_cast<int32_t>(be.ReadDWord()) / 65536.0; }
void ReadColor(TBitsEngine& be, TSWFRGBA& color) { color.SetRGBA(be.ReadRGBA()); }
void WriteColor(TBitsEngine& be, const TSWFRGBA& color) { be.WriteRGBA(color.ToRGBA()); }
// Strength travels as a 16-bit word through Fixed8ToFloat and FloatToFixed8, unlike the 32-bit
// 16.16 fields around it.
float ReadStrength(TBitsEngine& be) { return Fixed8ToFloat(be.ReadWord()); }
void WriteStrength(TBitsEngine& be, float strength) { be.WriteWord(FloatToFixed8(strength)); }

// The flags byte of the shadow-like filters: three or four flags from bit 7
// down, then the passes in the remaining low bits.
uint8_t FlagsByte(std::initializer_list<bool> flags, uint8_t passes) {
  uint8_t byte = 0;
  int bit = 7;
  for (bool flag : flags) byte = static_cast<uint8_t>(byte | (flag << bit--));
  // Flags take bit 7 downward, and passes fill the bits below the last flag. Three flags leave a
  // mask of 31 and four flags leave 15. For example, InnerShadow and CompositeSource with passes 1
  // give 0x80 | 0x20 | 1 = 0xA1, while passes 40 under three flags keep only 40 & 31 = 8.
  return static_cast<uint8_t>(byte | (passes & ((1 << (bit + 1)) - 1)));
}

void SetFlags(uint8_t byte, std::initializer_list<bool*> flags, uint8_t& passes) {
  int bit = 7;
  // Uses the same bit order as FlagsByte, so a byte that is read and then written back comes out
  // unchanged.
  for (bool* flag : flags) *flag = byte & (1 << bit--);
  passes = static_cast<uint8_t>(byte & ((1 << (bit + 1)) - 1));
}

TSWFRGBA OpaqueBlack() {
  TSWFRGBA color(true);
  // Alpha is set to 255 after construction. This colour is the drop shadow's default.
  color.Alpha = 255;
  return color;
}

}  // namespace

const char* FilterName(uint8_t filterID) {
  static const char* const names[] = {"drop shadow", "blur", "glow", "bevel", "gradient glow",
                                      "convolution", "colour matrix", "gradient bevel"};
  // Names are indexed directly by filter id. Any id of 8 or above gives "unknown filter" instead
  // of reading past the array.
  return filterID < 8 ? names[filterID] : "unknown filter";
}

std::unique_ptr<TSWFFilter> TSWFFilter::Create(uint8_t filterID) {
  switch (filterID) {
    case fidDropShadow:
      return std::make_unique<TSWFDropShadowFilter>();
    case fidBlur:
      return std::make_unique<TSWFBlurFilter>();
    case fidGlow:
      return std::make_unique<TSWFGlowFilter>();
    case fidBevel:
      return std::make_unique<TSWFBevelFilter>();
    case fidGradientGlow:
      return std::make_unique<TSWFGradientGlowFilter>();
    case fidConvolution:
      return std::make_unique<TSWFConvolutionFilter>();
    case fidColorMatrix:
      return std::make_unique<TSWFColorMatrixFilter>();
    case fidGradientBevel:
      return std::make_unique<TSWFGradientBevelFilter>();
    default:
      // An unknown id throws a read error before anything is built. TSWFFilterList::ReadFromStream
      // adds the filter's position to the message.
      throw ESWFReadError("unknown filter id " + std::to_string(filterID));
  }
}

// ---------------------------------------------------------------- blur

void TSWFBlurFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

// The filter id is not read here: the list reads it first and picks the class through Create.
// WriteToStream, however, writes the id itself.
void TSWFBlurFilter::ReadFromStream(TBitsEngine& be) {
  BlurX = ReadFixed(be);
  BlurY = ReadFixed(be);
  // Passes sit in the top five bits of this byte. The low three bits are dropped on read and
  // written back as zero.
  Passes = be.ReadByte() >> 3;
}

void TSWFBlurFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  be.WriteFixed16(BlurX);
  be.WriteFixed16(BlurY);
  be.WriteByte(static_cast<uint8_t>((Passes & 31) << 3));
}

// ---------------------------------------------------------------- drop shadow

TSWFDropShadowFilter::TSWFDropShadowFilter() : TSWFBlurFilter(fidDropShadow), DropShadowColor(OpaqueBlack()) {
  // Shadow-like filters start with Passes at 0, overwriting whatever the base constructor set.
  Passes = 0;
}

void TSWFDropShadowFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

void TSWFDropShadowFilter::ReadFromStream(TBitsEngine& be) {
  ReadColor(be, DropShadowColor);
  BlurX = ReadFixed(be);
  BlurY = ReadFixed(be);
  Angle = ReadFixed(be);
  Distance = ReadFixed(be);
  Strength = ReadStrength(be);
  // Three flags here, so Passes takes the low five bits.
  SetFlags(be.ReadByte(), {&InnerShadow, &Knockout, &CompositeSource}, Passes);
}

void TSWFDropShadowFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  WriteColor(be, DropShadowColor);
  be.WriteFixed16(BlurX);
  be.WriteFixed16(BlurY);
  be.WriteFixed16(Angle);
  be.WriteFixed16(Distance);
  WriteStrength(be, Strength);
  be.WriteByte(FlagsByte({InnerShadow, Knockout, CompositeSource}, Passes));
}

// ---------------------------------------------------------------- glow

TSWFGlowFilter::TSWFGlowFilter() : TSWFBlurFilter(fidGlow) { Passes = 0; }

void TSWFGlowFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

void TSWFGlowFilter::ReadFromStream(TBitsEngine& be) {
  ReadColor(be, GlowColor);
  BlurX = ReadFixed(be);
  BlurY = ReadFixed(be);
  Strength = ReadStrength(be);
  SetFlags(be.ReadByte(), {&InnerGlow, &Knockout, &CompositeSource}, Passes);
}

void TSWFGlowFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  WriteColor(be, GlowColor);
  be.WriteFixed16(BlurX);
  be.WriteFixed16(BlurY);
  WriteStrength(be, Strength);
  be.WriteByte(FlagsByte({InnerGlow, Knockout, CompositeSource}, Passes));
}

// ---------------------------------------------------------------- bevel

TSWFBevelFilter::TSWFBevelFilter() : TSWFBlurFilter(fidBevel) { Passes = 0; }

void TSWFBevelFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

void TSWFBevelFilter::ReadFromStream(TBitsEngine& be) {
  ReadColor(be, ShadowColor);
  ReadColor(be, HighlightColor);
  BlurX = ReadFixed(be);
  BlurY = ReadFixed(be);
  Angle = ReadFixed(be);
  Distance = ReadFixed(be);
  Strength = ReadStrength(be);
  // Four flags here, leaving four bits for passes.
  SetFlags(be.ReadByte(), {&InnerShadow, &Knockout, &CompositeSource, &OnTop}, Passes);
}

void TSWFBevelFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  WriteColor(be, ShadowColor);
  WriteColor(be, HighlightColor);
  be.WriteFixed16(BlurX);
  be.WriteFixed16(BlurY);
  be.WriteFixed16(Angle);
  be.WriteFixed16(Distance);
  WriteStrength(be, Strength);
  be.WriteByte(FlagsByte({InnerShadow, Knockout, CompositeSource, OnTop}, Passes));
}

// ---------------------------------------------------------------- gradient glow and bevel

TSWFGradientGlowFilter::TSWFGradientGlowFilter(uint8_t filterID) : TSWFBlurFilter(filterID) {
  Passes = 0;
  for (int i = 1; i <= 2; ++i) GradientColors(i) = TSWFRGBA(true);
  // Entries 1 and 2 get TSWFRGBA(true) colours, and the second ratio is 255. NumColors is not set
  // here.
  GradientRatio(2) = 255;
}

void TSWFGradientGlowFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

void TSWFGradientGlowFilter::ReadFromStream(TBitsEngine& be) {
  uint8_t count = be.ReadByte();
  // A count over MaxEntries throws before anything is stored, so NumColors keeps its previous
  // value.
  if (count > MaxEntries)
    throw ESWFReadError(std::string(FilterName(FilterID)) + " filter with " + std::to_string(count) +
                        " colours (at most 15)");
  NumColors = count;
  // All colours come first, then all ratios, rather than colour-ratio pairs. WriteToStream keeps
  // the same order.
  for (int i = 1; i <= count; ++i) ReadColor(be, GradientColors(i));
  for (int i = 1; i <= count; ++i) GradientRatio(i) = be.ReadByte();
  BlurX = ReadFixed(be);
  BlurY = ReadFixed(be);
  Angle = ReadFixed(be);
  Distance = ReadFixed(be);
  Strength = ReadStrength(be);
  SetFlags(be.ReadByte(), {&InnerShadow, &Knockout, &CompositeSource, &OnTop}, Passes);
}

void TSWFGradientGlowFilter::WriteToStream(TBitsEngine& be) const {
  // Writing checks the count again and throws ESWFError rather than a read error, before any byte
  // is written.
  if (NumColors > MaxEntries)
    throw ESWFError(std::string(FilterName(FilterID)) + " filter with " + std::to_string(NumColors) +
                    " colours (at most 15)");
  be.WriteByte(FilterID);
  be.WriteByte(NumColors);
  for (int i = 1; i <= NumColors; ++i) WriteColor(be, GradientColors(i));
  for (int i = 1; i <= NumColors; ++i) be.WriteByte(GradientRatio(i));
  be.WriteFixed16(BlurX);
  be.WriteFixed16(BlurY);
  be.WriteFixed16(Angle);
  be.WriteFixed16(Distance);
  WriteStrength(be, Strength);
  be.WriteByte(FlagsByte({InnerShadow, Knockout, CompositeSource, OnTop}, Passes));
}

// ---------------------------------------------------------------- convolution

TSWFConvolutionFilter::TSWFConvolutionFilter() : TSWFFilter(fidConvolution) {}

void TSWFConvolutionFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

float& TSWFConvolutionFilter::Matrix(size_t i) {
  // The vector grows with zeros to reach index i, so the returned reference is always in range.
  // MatrixX and MatrixY are not changed.
  if (MatrixValues.size() <= i) MatrixValues.resize(i + 1, 0.0f);
  return MatrixValues[i];
}

void TSWFConvolutionFilter::ReadFromStream(TBitsEngine& be) {
  MatrixX = be.ReadByte();
  MatrixY = be.ReadByte();
  Divisor = be.ReadSingle();
  Bias = be.ReadSingle();
  // Both dimensions are bytes, so count is at most 255 * 255. Require is passed 4 bytes per value
  // before the resize; for example, a 3 x 3 matrix asks for 36 bytes.
  size_t count = static_cast<size_t>(MatrixX) * MatrixY;
  be.Require(count * 4, "convolution matrix");
  MatrixValues.resize(count);
  for (float& value : MatrixValues) value = be.ReadSingle();
  ReadColor(be, DefaultColor);
  uint8_t flags = be.ReadByte();
  // Bit 1 is Clamp and bit 0 is PreserveAlpha. The other six bits are dropped on read and written
  // back as zero.
  Clamp = flags & 2;
  PreserveAlpha = flags & 1;
}

void TSWFConvolutionFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  be.WriteByte(MatrixX);
  be.WriteByte(MatrixY);
  be.WriteSingle(Divisor);
  be.WriteSingle(Bias);
  size_t count = static_cast<size_t>(MatrixX) * MatrixY;
  // Exactly MatrixX times MatrixY values go out. Missing ones are written as 0 and extra stored
  // ones are left out, so growing the vector through Matrix() never changes the record length.
  for (size_t i = 0; i < count; ++i) be.WriteSingle(i < MatrixValues.size() ? MatrixValues[i] : 0.0f);
  WriteColor(be, DefaultColor);
  be.WriteByte(static_cast<uint8_t>((Clamp << 1) | PreserveAlpha));
}

// ---------------------------------------------------------------- colour matrix

void TSWFColorMatrixFilter::Assign(const TSWFFilter& source) { AssignAs(*this, source); }

void TSWFColorMatrixFilter::ReadFromStream(TBitsEngine& be) {
  // There is no count on the wire: the record holds as many singles as Values has entries.
  for (float& value : Values) value = be.ReadSingle();
}

void TSWFColorMatrixFilter::WriteToStream(TBitsEngine& be) const {
  be.WriteByte(FilterID);
  for (float value : Values) be.WriteSingle(value);
}

// ---------------------------------------------------------------- list

TSWFFilter& TSWFFilterList::AddFilter(uint8_t filterID) {
  // The cap is checked before Create, so Assign and ReadFromStream stop at MaxFilters too, with
  // ESWFError rather than a read error.
  if (filters_.size() >= MaxFilters) throw ESWFError("a filter list holds at most 255 filters");
  filters_.push_back(TSWFFilter::Create(filterID));
  return *filters_.back();
}

void TSWFFilterList::Assign(const TSWFFilterList& source) {
  if (&source == this) return;
  filters_.clear();
  // Each copy is made by Create from the source's id and then filled by the virtual Assign, so it
  // has the source's dynamic type.
  for (const auto& filter : source.filters_) AddFilter(filter->FilterID).Assign(*filter);
}

void TSWFFilterList::ReadFromStream(TBitsEngine& be) {
  size_t count = be.ReadByte();
  for (size_t i = 0; i < count; ++i) {
    try {
      AddFilter(be.ReadByte()).ReadFromStream(be);
    } catch (const ESWFReadError& e) {
      // When Create throws, nothing is appended, so the name is added only when filter i exists.
      // Starting from an empty list, id 9 as the second of three gives "filter list, filter 2 of
      // 3: unknown filter id 9". Only ESWFReadError is wrapped; ESWFError from the cap passes
      // through unchanged.
      std::string what = filters_.size() > i ? std::string(FilterName(filters_[i]->FilterID)) + " " : "";
      throw ESWFReadError("filter list, " + what + "filter " + std::to_string(i + 1) + " of " +
                          std::to_string(count) + ": " + e.what());
    }
  }
}

void TSWFFilterList::WriteToStream(TBitsEngine& be) const {
  // The size is written as one byte, followed by each filter, which writes its own id first.
  be.WriteByte(static_cast<uint8_t>(filters_.size()));
  for (const auto& filter : filters_) filter->WriteToStream(be);
}

}  // namespace marvique
