#pragma once
// Helpers of the font and text tests: the box an outline really covers
// (curves sampled, not their control points), its contours, and a movie in
// pixels with a white stage, saved and read back.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "authoring/FlashMovie.h"
#include "swf/SWFStreams.h"
#include "swf/ShapeRecords.h"

namespace marvique::test {

struct OutlineBox {
  double Left = std::numeric_limits<double>::max(), Top = std::numeric_limits<double>::max();
  double Right = std::numeric_limits<double>::lowest(), Bottom = std::numeric_limits<double>::lowest();
  int Contours = 0;  // moves
  int Lines = 0, Curves = 0;
  bool Empty() const { return Left > Right; }
  void Add(double x, double y) {
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
  }
};

// The box of the points an outline passes through (each quadratic curve
// sampled at 64 steps), in the records' units.
inline OutlineBox BoxOfOutline(const TSWFShapeRecordList& records) {
  OutlineBox box;
  double x = 0, y = 0;
  for (const auto& record : records) {
    switch (record->Kind) {
      case TSWFShapeRecordKind::StyleChange: {
        auto& s = static_cast<const TSWFStyleChangeRecord&>(*record);
        if (s.StateMoveTo) {
          x = s.DeltaX;
          y = s.DeltaY;
          ++box.Contours;
        }
        break;
      }
      case TSWFShapeRecordKind::StraightEdge: {
        auto& e = static_cast<const TSWFStraightEdgeRecord&>(*record);
        box.Add(x, y);
        x += e.DeltaX;
        y += e.DeltaY;
        box.Add(x, y);
        ++box.Lines;
        break;
      }
      case TSWFShapeRecordKind::CurvedEdge: {
        auto& c = static_cast<const TSWFCurvedEdgeRecord&>(*record);
        double cx = x + c.ControlDeltaX, cy = y + c.ControlDeltaY;
        double ax = cx + c.AnchorDeltaX, ay = cy + c.AnchorDeltaY;
        for (int i = 0; i <= 64; ++i) {
          double t = i / 64.0, u = 1 - t;
          box.Add(u * u * x + 2 * u * t * cx + t * t * ax, u * u * y + 2 * u * t * cy + t * t * ay);
        }
        x = ax;
        y = ay;
        ++box.Curves;
        break;
      }
      case TSWFShapeRecordKind::End:
        break;
    }
  }
  return box;
}

// Saves the movie (MakeStream first) into the folder and reads it back with
// tag objects and parsed actions.
inline std::unique_ptr<TSWFStreamReader> SaveAndRead(TFlashMovie& movie, const std::filesystem::path& dir,
                                                     const std::string& name) {
  movie.MakeStream();
  movie.SaveToFile(dir / name);
  auto reader = std::make_unique<TSWFStreamReader>();
  reader->LoadFromFile(dir / name);
  reader->ParseTags(true, true);
  return reader;
}

// A movie that works in pixels, version 8, uncompressed, with a white stage.
inline std::unique_ptr<TFlashMovie> PixelMovie(int width, int height) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(8);
  movie->BackgroundColor().SetRGB({255, 255, 255});
  return movie;
}

}  // namespace marvique::test
