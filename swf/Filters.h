#pragma once
// Bitmap filters of placed objects and button records, the filter list that
// carries them, and the colour-matrix adjustment (brightness, contrast,
// saturation, hue) behind the colour effects of placed objects.
//
// Values held as 16.16 fixed point in the file (blur, angle, distance) are kept
// as doubles, which hold every 16.16 value exactly, so a filter read from a file
// writes back to the same bytes. Angles are radians.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "swf/BitsEngine.h"
#include "swf/SWFRecordSink.h"
#include "swf/SWFValues.h"

namespace marvique {

enum TSWFFilterID : uint8_t {
  fidDropShadow = 0,
  fidBlur = 1,
  fidGlow = 2,
  fidBevel = 3,
  fidGradientGlow = 4,
  fidConvolution = 5,
  fidColorMatrix = 6,
  fidGradientBevel = 7,
};

class TSWFFilter {
 public:
  explicit TSWFFilter(uint8_t filterID) : FilterID(filterID) {}
  virtual ~TSWFFilter() = default;

  // A filter of the class for `filterID` with its defaults; an id above 7
  // raises ESWFReadError.
  static std::unique_ptr<TSWFFilter> Create(uint8_t filterID);
  virtual std::unique_ptr<TSWFFilter> Clone() const = 0;
  // Copies every field of a filter of the same class.
  virtual void Assign(const TSWFFilter& source) = 0;
  // Reads the record that follows the id byte.
  virtual void ReadFromStream(TBitsEngine& be) = 0;
  // Writes the id byte and the record.
  virtual void WriteToStream(TBitsEngine& be) const = 0;

  uint8_t FilterID;

 protected:
  // Assign for a class T: copies every field of a source of class T (or one
  // derived from it) and keeps this filter's id.
  template <typename T>
  static void AssignAs(T& self, const TSWFFilter& source) {
    auto* same = dynamic_cast<const T*>(&source);
    if (!same || same == &self) return;
    uint8_t id = self.FilterID;
    self = *same;
    self.FilterID = id;
  }
};

class TSWFBlurFilter : public TSWFFilter {
 public:
  TSWFBlurFilter() : TSWFBlurFilter(fidBlur) {}
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFBlurFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  double BlurX = 0, BlurY = 0;
  uint8_t Passes = 1;

 protected:
  explicit TSWFBlurFilter(uint8_t filterID) : TSWFFilter(filterID) {}
};

class TSWFDropShadowFilter : public TSWFBlurFilter {
 public:
  TSWFDropShadowFilter();
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFDropShadowFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  double Angle = 0;
  bool CompositeSource = true;
  double Distance = 0;
  bool InnerShadow = false, Knockout = false;
  float Strength = 0;
  TSWFRGBA DropShadowColor{true};
};

class TSWFGlowFilter : public TSWFBlurFilter {
 public:
  TSWFGlowFilter();
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFGlowFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  float Strength = 0;
  TSWFRGBA GlowColor{true};
  bool InnerGlow = false, Knockout = false, CompositeSource = true;
};

class TSWFBevelFilter : public TSWFBlurFilter {
 public:
  TSWFBevelFilter();
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFBevelFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  double Angle = 0;
  bool CompositeSource = true;
  double Distance = 0;
  bool InnerShadow = false, Knockout = false;
  float Strength = 0;
  TSWFRGBA ShadowColor{true}, HighlightColor{true};
  bool OnTop = false;
};

// Gradient glow (4); the gradient bevel (7) has the same record. Entries are
// numbered from 1 to 15.
class TSWFGradientGlowFilter : public TSWFBlurFilter {
 public:
  static constexpr int MaxEntries = 15;
  TSWFGradientGlowFilter() : TSWFGradientGlowFilter(fidGradientGlow) {}
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFGradientGlowFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  TSWFRGBA& GradientColors(int i) { return colors_.at(i - 1); }
  const TSWFRGBA& GradientColors(int i) const { return colors_.at(i - 1); }
  uint8_t& GradientRatio(int i) { return ratios_.at(i - 1); }
  uint8_t GradientRatio(int i) const { return ratios_.at(i - 1); }

  double Angle = 0;
  bool CompositeSource = true;
  double Distance = 0;
  bool InnerShadow = false, Knockout = false;
  uint8_t NumColors = 2;
  float Strength = 0;
  bool OnTop = false;

 protected:
  explicit TSWFGradientGlowFilter(uint8_t filterID);

 private:
  std::array<TSWFRGBA, MaxEntries> colors_;
  std::array<uint8_t, MaxEntries> ratios_{};
};

class TSWFGradientBevelFilter : public TSWFGradientGlowFilter {
 public:
  TSWFGradientBevelFilter() : TSWFGradientGlowFilter(fidGradientBevel) {}
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFGradientBevelFilter>(*this); }
};

class TSWFConvolutionFilter : public TSWFFilter {
 public:
  TSWFConvolutionFilter();
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFConvolutionFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  // Entry i of the matrix, row by row; the list grows with zeros to reach it.
  float& Matrix(size_t i);

  float Bias = 0;
  bool Clamp = false;
  TSWFRGBA DefaultColor{true};
  float Divisor = 0;
  std::vector<float> MatrixValues;
  uint8_t MatrixX = 0, MatrixY = 0;
  bool PreserveAlpha = false;
};

class TSWFColorMatrixFilter : public TSWFFilter {
 public:
  TSWFColorMatrixFilter() : TSWFFilter(fidColorMatrix) {}
  std::unique_ptr<TSWFFilter> Clone() const override { return std::make_unique<TSWFColorMatrixFilter>(*this); }
  void Assign(const TSWFFilter& source) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteToStream(TBitsEngine& be) const override;

  // Replaces the 20 values with the matrix of a brightness (-100..100),
  // contrast (-100..100), saturation (-100..100) and hue (-180..180 degrees)
  // adjustment; arguments outside the ranges are clamped, 0 leaves that part out.
  void AdjustColor(int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue);

  // 4 rows of 5 columns, row by row.
  std::array<float, 20> Values{};
};

// "drop shadow", "blur", ... for listings and messages.
const char* FilterName(uint8_t filterID);

// The filters of one placed object or button record, in the order added.
class TSWFFilterList {
 public:
  static constexpr size_t MaxFilters = 255;

  TSWFFilterList() = default;
  TSWFFilterList(const TSWFFilterList& other) { Assign(other); }
  TSWFFilterList& operator=(const TSWFFilterList& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  TSWFFilterList(TSWFFilterList&&) = default;
  TSWFFilterList& operator=(TSWFFilterList&&) = default;

  // Appends a new filter of the class for `filterID` with its defaults; an id
  // above 7 raises ESWFReadError, a 256th filter ESWFError.
  TSWFFilter& AddFilter(uint8_t filterID);
  void Assign(const TSWFFilterList& source);
  void Clear() { filters_.clear(); }

  size_t Count() const { return filters_.size(); }
  bool Empty() const { return filters_.empty(); }
  TSWFFilter& operator[](size_t i) { return *filters_.at(i); }
  const TSWFFilter& operator[](size_t i) const { return *filters_.at(i); }
  auto begin() const { return filters_.begin(); }
  auto end() const { return filters_.end(); }

  // Count byte, then each filter's id byte and record. Reading appends to the
  // list; an unknown id or a list cut short raises ESWFReadError.
  void ReadFromStream(TBitsEngine& be);
  void WriteToStream(TBitsEngine& be) const;

 private:
  std::vector<std::unique_ptr<TSWFFilter>> filters_;
};

// A listing of the filters for `swf dump --records`, as a named list.
void DescribeFilterList(TSWFRecordSink& out, std::string_view name, const TSWFFilterList& filters);

}  // namespace marvique
