#pragma once
// Button captions. A caption of several lines is held in the one-line
// `buttontext` setting of its button: line k (from 0) becomes "<k>line</k>" and
// the items follow one another, so Home and Start read <0>Home</0><1>Start</1>.
// A line's own "<k>" or "</k>" is written with its '<' escaped as the project
// text escapes it (RecordEscapes.h), so "Step <1> of 3" stays one line.

#include <string>
#include <string_view>
#include <vector>

namespace marvique {

std::string EncodeButtonCaption(const std::vector<std::string>& lines);

// A text without "<0>" is a one-line caption used unchanged; otherwise line k is
// the text between the first "<k>" and the first "</k>" after it, for k = 0, 1,
// 2 ... while "<k>" occurs; escapes in a line are decoded.
std::vector<std::string> DecodeButtonCaption(std::string_view text);

}  // namespace marvique
