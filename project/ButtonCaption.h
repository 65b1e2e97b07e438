#pragma once
// Button captions. A caption of several lines is held in the one-line
// `buttontext` setting of its button: line k (from 0) becomes "<k>line</k>" and
// the items follow one another, so Home and Start read <0>Home</0><1>Start</1>.

#include <string>
#include <string_view>
#include <vector>

namespace marvique {

std::string EncodeButtonCaption(const std::vector<std::string>& lines);

// A text without "<0>" is a one-line caption used unchanged; otherwise line k is
// the text between the first "<k>" and the first "</k>" after it, for k = 0, 1,
// 2 ... while "<k>" occurs.
std::vector<std::string> DecodeButtonCaption(std::string_view text);

}  // namespace marvique
