#pragma once
// What the gallery shows of the library: for a template project, the
// elements it places and the members of each style family of the library it
// uses (button faces, memo panels, menu styles, photo components, picture
// frames, text effects and art letters, window shapes, clip categories, the
// water effect, sound controls, loading screens), and its texts, so that a
// test can hold the whole gallery to covering the library without two
// projects sharing their words.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "project/SiteProject.h"

namespace marvique::gallery {

// Family -> its members the project uses ("button faces" -> {"11", "25"}).
// The family "elements" lists the elements placed ("Button Bar", "Menu" ...).
using TCoverage = std::map<std::string, std::set<std::string>>;

TCoverage ProjectCoverage(const TSiteProject& project);

// The picker category of a library clip by its caption: "Snow [Nature]" is
// in "Nature"; the clips that follow the mouse ("Star Trail(Mouse AS)") carry
// no brackets and make the category "Mouse".
std::string ClipCategory(const std::string& caption);

// The style families every gallery covers, in the order the note lists them.
const std::vector<std::string>& StyleFamilies();

// The texts a visitor reads on the page: titles, static and fly texts, HTML
// layers, memo texts, menu and button captions, product and album captions,
// the theme's post. Each as stored.
std::vector<std::string> ProjectTexts(const TSiteProject& project);

}  // namespace marvique::gallery
