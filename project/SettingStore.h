#pragma once
// The setting store: the value of every setting of the catalogue, with typed
// access and access in the project file's text form. A name the store does
// not hold is ignored: setters change nothing, getters give an empty value.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/SettingCatalog.h"

namespace marvique {

// A project problem that ends a command: a text that cannot be loaded, a file
// that cannot be read or written. The message names what failed.
struct TProjectError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole decimal integer as the run-time library reads one: optional leading
// blanks, an optional sign, then decimal digits or "$"/"0x" and hex digits, in
// the 32-bit range. Nothing when the text is not such an integer.
std::optional<int32_t> ParseIntegerText(std::string_view text);

struct TSettingValue {
  std::string text;    // numbers (as typed), texts and wide texts
  int32_t number = 0;  // flags (0 or 1), choices and colours
  std::string value2;  // the free text of a choice of the button and carousel editors
};

class TSettingStore {
 public:
  TSettingStore();  // every setting at its initial value

  // Text form: numbers as held, flags "True"/"False", choices and colours in
  // decimal, texts as they are. Nothing for a name the store does not hold.
  std::optional<std::string> Value(TSettingGroup group, std::string_view name) const;
  // Sets from the text form; a flag is on exactly for "True". A choice or
  // colour that is not an integer throws TProjectError naming the setting.
  void SetValue(TSettingGroup group, std::string_view name, std::string_view text);

  // Integer value: a number whose text is not an integer reads as the bottom
  // of its range (0 without a range), as a spin field does; a flag is 0 or 1.
  int32_t Integer(TSettingGroup group, std::string_view name) const;
  void SetInteger(TSettingGroup group, std::string_view name, int32_t value);
  // As SetInteger, but a number setting keeps within its range (when it has one).
  void SetIntegerClamped(TSettingGroup group, std::string_view name, int32_t value);
  // Integer, brought into the range of a number or choice (when it has one).
  int32_t IntegerInRange(TSettingGroup group, std::string_view name) const;
  // Brings every number and choice that holds an integer outside its range to
  // the nearest end of the range; `changed` hears of each (from, to).
  void KeepInRanges(const std::function<void(TSettingGroup, const TSettingDef&, int32_t from, int32_t to)>& changed);
  bool Flag(TSettingGroup group, std::string_view name) const;
  // Turning a radio button on turns the others of its group off.
  void SetFlag(TSettingGroup group, std::string_view name, bool on);
  int32_t Index(TSettingGroup group, std::string_view name) const { return Integer(group, name); }
  void SetIndex(TSettingGroup group, std::string_view name, int32_t index) { SetInteger(group, name, index); }
  int32_t Colour(TSettingGroup group, std::string_view name) const { return Integer(group, name); }
  void SetColour(TSettingGroup group, std::string_view name, int32_t rgb) { SetInteger(group, name, rgb); }
  std::string Text(TSettingGroup group, std::string_view name) const;
  void SetText(TSettingGroup group, std::string_view name, std::string_view text);
  std::string Value2(TSettingGroup group, std::string_view name) const;
  void SetValue2(TSettingGroup group, std::string_view name, std::string_view text);

  // Access by position in the group (the catalogue's order).
  std::string ValueAt(TSettingGroup group, size_t index) const;
  void SetValueAt(TSettingGroup group, size_t index, std::string_view text);
  const TSettingValue& At(TSettingGroup group, size_t index) const;

  // Applies every reset value of the catalogue (the first step of loading).
  void ApplyLoadReset();

  // The values of one group, for saving and restoring it whole.
  const std::vector<TSettingValue>& GroupValues(TSettingGroup group) const;
  void SetGroupValues(TSettingGroup group, std::vector<TSettingValue> values);

 private:
  std::vector<TSettingValue>& Values(TSettingGroup group) { return values_[size_t(group)]; }
  const std::vector<TSettingValue>& Values(TSettingGroup group) const { return values_[size_t(group)]; }
  void SetFlagAt(TSettingGroup group, size_t index, bool on);

  std::array<std::vector<TSettingValue>, kSettingGroupCount> values_;
};

}  // namespace marvique
