#pragma once
// Helpers of the page decoration tests (static images, windows, movie clips):
// a composition with the program's decoration builders, window shapes and
// clip templates of known geometry, and the placements of a written movie
// with their matrices, colour transforms and filters.

#include <filesystem>
#include <string>
#include <vector>

#include "compose/ElementBuilders.h"
#include "compose/PageDecorations.h"
#include "tests/compose/CompositionTestKit.h"

namespace marvique::test {

// A window shape of width x height: a dark frame `edge` pixels wide round a
// light centre, with a red square of `edge` pixels in each corner, placed
// under `instanceName` (a slice marker, or any name).
inline std::vector<uint8_t> WindowShape(int width, int height, int edge, const std::string& instanceName) {
  auto movie = NewPixelMovie(width, height);
  TFlashShape& frame = movie->AddRectangle(0, 0, width, height);
  frame.SetSolidFill(0, 0, 160);
  TFlashShape& centre = movie->AddRectangle(edge, edge, width - edge, height - edge);
  centre.SetSolidFill(230, 230, 200);
  movie->PlaceObject(&frame, 1).SetName(instanceName);
  movie->PlaceObject(&centre, 2);
  uint16_t depth = 3;
  for (auto [x, y] : {std::pair{0, 0}, {width - edge, 0}, {0, height - edge}, {width - edge, height - edge}}) {
    TFlashShape& corner = movie->AddRectangle(x, y, x + edge, y + edge);
    corner.SetSolidFill(220, 0, 0);
    movie->PlaceObject(&corner, depth++);
  }
  movie->ShowFrame();
  return SaveToBytes(*movie);
}

// Window k with a style, at (x, y), width x height.
inline void SetWindow(TSettingStore& s, int k, int style, int x, int y, int width, int height) {
  const std::string n = "shape" + std::to_string(k);
  s.SetIndex(TSettingGroup::ShapeBox, n + "listbox", style);
  s.SetInteger(TSettingGroup::ShapeBox, n + "posx", x);
  s.SetInteger(TSettingGroup::ShapeBox, n + "posy", y);
  s.SetInteger(TSettingGroup::ShapeBox, n + "width", width);
  s.SetInteger(TSettingGroup::ShapeBox, n + "height", height);
}

// A composition with the program's decoration builders.
struct TDecorationFixture : TComposeFixture {
  TDecorationFixture() {
    const TElementBuilders& program = ProgramElementBuilders();
    builders.windows = program.windows;
    builders.staticImages = program.staticImages;
    builders.movieClips = program.movieClips;
  }
  void Template(const std::string& name, const std::vector<uint8_t>& swf) {
    WriteBytes(folder / ("templates/" + name + ".swf"), swf);
  }
};

// The placements of one timeline, as our reader gives them.
inline const TSWFPlaceObject2* PlaceAt(const TSWFTagInfoList& tags, uint16_t depth) {
  for (const auto& entry : tags)
    if (auto* place = dynamic_cast<const TSWFPlaceObject2*>(entry->Object))
      if (place->Depth == depth) return place;
  return nullptr;
}
inline const TSWFTagInfoList& SpriteTags(const TMovieModel& m, uint16_t id) {
  for (const auto& entry : m.reader->TagList)
    if (auto* sprite = dynamic_cast<const TSWFDefineSprite*>(entry->Object); sprite && sprite->SpriteID == id)
      return entry->SubTags;
  static const TSWFTagInfoList none;
  ADD_FAILURE() << "no sprite " << id;
  return none;
}
// The placement at `depth` inside the sprite placed at `depth0` of the main
// timeline, and deeper along the path.
inline const TSWFPlaceObject2* PlaceAlong(const TMovieModel& m, std::vector<uint16_t> depths) {
  const TSWFTagInfoList* tags = &m.reader->TagList;
  const TSWFPlaceObject2* place = nullptr;
  for (size_t i = 0; i < depths.size(); ++i) {
    if (i > 0) tags = &SpriteTags(m, place->CharacterID);
    place = PlaceAt(*tags, depths[i]);
    if (!place) {
      ADD_FAILURE() << "nothing at depth " << depths[i] << " (step " << i << ")";
      return nullptr;
    }
  }
  return place;
}
inline const TSWFFilterList* FiltersOf(const TSWFPlaceObject2* place) {
  auto* p3 = dynamic_cast<const TSWFPlaceObject3*>(place);
  return p3 ? p3->GetFilters() : nullptr;
}

}  // namespace marvique::test
