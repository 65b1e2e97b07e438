#pragma once
// What a movie of the library holds, gathered from every timeline by our
// reader: tag codes, the kind of each character, named placements, root
// placements by depth, exported names and every text its scripts push. The
// library tests use it to look inside components and composed sample movies.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "swf/ActionTags.h"
#include "swf/ControlTags.h"
#include "swf/DisplayList.h"
#include "swf/FontTags.h"
#include "swf/SWFStreams.h"
#include "swf/SpriteTag.h"
#include "swf/TextTags.h"

namespace marvique::test {

struct TMovieView {
  explicit TMovieView(const std::filesystem::path& file) : reader(file) {
    reader.ParseTags(true, true);
    for (const auto& entry : reader.TagList) Visit(entry->Object, 0);
  }

  void Visit(TBasedSWFObject* object, uint16_t timeline) {
    auto* tag = dynamic_cast<TSWFObject*>(object);
    if (!tag) return;
    codes.insert(tag->TagID);
    if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(tag)) {
      kinds[sprite->SpriteID] = "sprite";
      for (const auto& child : sprite->ControlTags) Visit(child.get(), sprite->SpriteID);
    } else if (auto* field = dynamic_cast<TSWFDefineEditText*>(tag)) {
      kinds[field->CharacterID] = "field";
      fieldUsesOutlines |= field->UseOutlines;
    } else if (auto* place = dynamic_cast<TSWFPlaceObject2*>(tag)) {
      if (place->HasName) named[place->Name] = {timeline, place->CharacterID};
      if (timeline == 0 && place->HasCharacter) rootDepths[place->Depth] = place->CharacterID;
    } else if (auto* action = dynamic_cast<TSWFDoAction*>(tag)) {
      for (const auto& a : action->Actions())
        if (auto* push = dynamic_cast<TSWFActionPush*>(a.get()))
          for (const TPushValueInfo& v : push->Values)
            if (auto* text = std::get_if<std::string>(&v.Value)) strings.insert(*text);
    } else if (auto* font = dynamic_cast<TSWFDefineFont2*>(tag)) {
      glyphs += font->Glyphs.size();
    } else if (auto* assets = dynamic_cast<TSWFExportAssets*>(tag)) {
      for (const TSWFAsset& asset : assets->Assets) exported[asset.Name] = asset.CharacterID;
    }
  }

  // The kind of the character placed under `name` ("sprite", "field",
  // "shape" for anything else), or "missing".
  std::string KindOf(const std::string& name) const {
    auto it = named.find(name);
    if (it == named.end()) return "missing";
    auto kind = kinds.find(it->second.second);
    return kind == kinds.end() ? "shape" : kind->second;
  }
  uint16_t TimelineOf(const std::string& name) const { return named.at(name).first; }
  uint16_t IdOf(const std::string& name) const { return named.at(name).second; }

  TSWFStreamReader reader;
  std::set<uint16_t> codes;
  std::map<uint16_t, std::string> kinds;
  std::map<std::string, std::pair<uint16_t, uint16_t>> named;  // name -> (timeline, character)
  std::map<uint16_t, uint16_t> rootDepths;                     // depth -> character placed there
  std::map<std::string, uint16_t> exported;                    // linkage name -> character
  std::set<std::string> strings;                               // every pushed text
  size_t glyphs = 0;
  bool fieldUsesOutlines = false;
};

}  // namespace marvique::test
