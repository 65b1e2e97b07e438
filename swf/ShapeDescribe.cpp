// Listings of shape styles, shape records, shape tags and morph shapes.

#include "swf/SWFRecordSink.h"
#include "swf/ShapeMorph.h"
#include "swf/ShapeRecords.h"
#include "swf/ShapeTags.h"

namespace marvique {

namespace {

// Opens one unnamed record holding the type, then only the fields of the first matching fill
// class. A fill that matches none of the casts gets a record with the type alone.
void DescribeFill(TSWFRecordSink& out, const TSWFFillStyle& fill) {
  out.BeginRecord("");
  out.Int("type", fill.FillType);
  if (auto* color = dynamic_cast<const TSWFColorFill*>(&fill)) {
    DescribeRGBA(out, "color", color->Color.ToRGBA());
  } else if (auto* gradient = dynamic_cast<const TSWFGradientFill*>(&fill)) {
    DescribeMatrix(out, "matrix", gradient->Matrix.ToRec());
    out.Int("spreadMode", gradient->SpreadMode);
    out.Int("interpolationMode", gradient->InterpolationMode);
    out.BeginList("entries");
    // Ratio and GradientColor are indexed from 1 through GradientCount, so a count of 3 visits i =
    // 1, 2, 3, and a count of 0 leaves an empty entries list.
    for (int i = 1; i <= gradient->GradientCount; ++i) {
      out.BeginRecord("");
      out.Int("ratio", gradient->Ratio(i));
      DescribeRGBA(out, "color", gradient->GradientColor(i).ToRGBA());
      out.EndRecord();
    }
    out.EndList();
    // Checked inside the gradient branch, so a focal point is emitted only for a fill that also
    // passed the gradient cast, and it always follows the entries list.
    if (auto* focal = dynamic_cast<const TSWFFocalGradientFill*>(&fill)) out.Int("focalPoint", focal->FocalPoint);
  } else if (auto* image = dynamic_cast<const TSWFImageFill*>(&fill)) {
    out.Int("bitmapId", image->BitmapID);
    DescribeMatrix(out, "matrix", image->Matrix.ToRec());
  }
  out.EndRecord();
}

// Writes into the record the caller has already opened and opens none of its own, so it must run
// between BeginRecord and EndRecord.
void DescribeLine2Flags(TSWFRecordSink& out, const TSWFLineStyle2Flags& flags) {
  out.Int("startCapStyle", flags.StartCapStyle);
  out.Int("joinStyle", flags.JoinStyle);
  // miterLimit is listed only when JoinStyle is 2; for any other join style the field is left out.
  if (flags.JoinStyle == 2) out.Float("miterLimit", flags.MiterLimit);
  out.Bool("noHScale", flags.NoHScale);
  out.Bool("noVScale", flags.NoVScale);
  out.Bool("pixelHinting", flags.PixelHinting);
  out.Bool("noClose", flags.NoClose);
  out.Int("endCapStyle", flags.EndCapStyle);
}

// A fill is listed, as a one-element "fill" list, only when the style is of the second kind,
// announces a fill and really holds one. Every other case emits the plain colour, including a
// second-kind style with HasFill set but a null Fill.
void DescribeLine(TSWFRecordSink& out, const TSWFLineStyle& line) {
  out.BeginRecord("");
  out.Int("width", line.Width);
  auto* line2 = dynamic_cast<const TSWFLineStyle2*>(&line);
  if (line2) DescribeLine2Flags(out, *line2);
  if (line2 && line2->HasFill && line2->Fill) {
    out.BeginList("fill");
    DescribeFill(out, *line2->Fill);
    out.EndList();
  } else {
    DescribeRGBA(out, "color", line.Color.ToRGBA());
  }
  out.EndRecord();
}

// Mirrors DescribeFill with a start and an end value for each item. TSWFMorphFocalGradientFill
// derives from TSWFMorphGradientFill, so focal fills take the gradient branch, and their two focal
// points come after the entries.
void DescribeMorphFill(TSWFRecordSink& out, const TSWFMorphFillStyle& fill) {
  out.BeginRecord("");
  out.Int("type", fill.FillType);
  if (auto* color = dynamic_cast<const TSWFMorphColorFill*>(&fill)) {
    DescribeRGBA(out, "startColor", color->StartColor.ToRGBA());
    DescribeRGBA(out, "endColor", color->EndColor.ToRGBA());
  } else if (auto* gradient = dynamic_cast<const TSWFMorphGradientFill*>(&fill)) {
    DescribeMatrix(out, "startMatrix", gradient->StartMatrix.ToRec());
    DescribeMatrix(out, "endMatrix", gradient->EndMatrix.ToRec());
    out.BeginList("entries");
    // Unlike the plain gradient, the entries are a vector walked directly, so every stored entry
    // is listed whatever its count.
    for (const auto& entry : gradient->Entries) {
      out.BeginRecord("");
      out.Int("startRatio", entry.StartRatio);
      DescribeRGBA(out, "startColor", entry.StartColor.ToRGBA());
      out.Int("endRatio", entry.EndRatio);
      DescribeRGBA(out, "endColor", entry.EndColor.ToRGBA());
      out.EndRecord();
    }
    out.EndList();
    if (auto* focal = dynamic_cast<const TSWFMorphFocalGradientFill*>(&fill)) {
      out.Int("startFocalPoint", focal->StartFocalPoint);
      out.Int("endFocalPoint", focal->EndFocalPoint);
    }
  } else if (auto* image = dynamic_cast<const TSWFMorphImageFill*>(&fill)) {
    out.Int("bitmapId", image->BitmapID);
    DescribeMatrix(out, "startMatrix", image->StartMatrix.ToRec());
    DescribeMatrix(out, "endMatrix", image->EndMatrix.ToRec());
  }
  out.EndRecord();
}

void DescribeMorphLine(TSWFRecordSink& out, const TSWFMorphLineStyle& line) {
  out.BeginRecord("");
  out.Int("startWidth", line.StartWidth);
  out.Int("endWidth", line.EndWidth);
  auto* line2 = dynamic_cast<const TSWFMorphLineStyle2*>(&line);
  // TSWFMorphLineStyle2 also derives from TSWFLineStyle2Flags, so the same flag listing serves
  // plain and morph lines.
  if (line2) DescribeLine2Flags(out, *line2);
  if (line2 && line2->HasFill && line2->Fill) {
    out.BeginList("fill");
    DescribeMorphFill(out, *line2->Fill);
    out.EndList();
  } else {
    DescribeRGBA(out, "startColor", line.StartColor.ToRGBA());
    DescribeRGBA(out, "endColor", line.EndColor.ToRGBA());
  }
  out.EndRecord();
}

// The static_casts rely on Kind matching the record's real class. A Kind outside the four cases
// yields a record with no fields.
void DescribeRecord(TSWFRecordSink& out, const TSWFShapeRecord& record) {
  out.BeginRecord("");
  switch (record.Kind) {
    case TSWFShapeRecordKind::End:
      out.Text("kind", "end");
      break;
    case TSWFShapeRecordKind::StraightEdge: {
      auto& edge = static_cast<const TSWFStraightEdgeRecord&>(record);
      out.Text("kind", "line");
      out.Int("dx", edge.DeltaX);
      out.Int("dy", edge.DeltaY);
      break;
    }
    case TSWFShapeRecordKind::CurvedEdge: {
      auto& curve = static_cast<const TSWFCurvedEdgeRecord&>(record);
      out.Text("kind", "curve");
      out.Int("controlDx", curve.ControlDeltaX);
      out.Int("controlDy", curve.ControlDeltaY);
      out.Int("anchorDx", curve.AnchorDeltaX);
      out.Int("anchorDy", curve.AnchorDeltaY);
      break;
    }
    case TSWFShapeRecordKind::StyleChange: {
      auto& change = static_cast<const TSWFStyleChangeRecord&>(record);
      out.Text("kind", "styleChange");
      // A style change lists only the parts whose State flag is set. New fill and line styles
      // always appear as a pair.
      if (change.StateMoveTo) {
        out.Int("moveX", change.DeltaX);
        out.Int("moveY", change.DeltaY);
      }
      if (change.StateFillStyle0) out.Int("fillStyle0", change.FillStyle0);
      if (change.StateFillStyle1) out.Int("fillStyle1", change.FillStyle1);
      if (change.StateLineStyle) out.Int("lineStyle", change.LineStyle);
      if (change.StateNewStyles) {
        DescribeFillStyles(out, "newFillStyles", change.GetNewFillStyles());
        DescribeLineStyles(out, "newLineStyles", change.GetNewLineStyles());
      }
      break;
    }
  }
  out.EndRecord();
}

}  // namespace

// Each element is dereferenced, so the list must hold no null pointers.
void DescribeFillStyles(TSWFRecordSink& out, std::string_view name, const TSWFFillStyleList& fills) {
  out.BeginList(name);
  for (const auto& fill : fills) DescribeFill(out, *fill);
  out.EndList();
}

void DescribeLineStyles(TSWFRecordSink& out, std::string_view name, const TSWFLineStyleList& lines) {
  out.BeginList(name);
  for (const auto& line : lines) DescribeLine(out, *line);
  out.EndList();
}

void DescribeShapeRecords(TSWFRecordSink& out, std::string_view name, const TSWFShapeRecordList& records) {
  out.BeginList(name);
  for (const auto& record : records) DescribeRecord(out, *record);
  out.EndList();
}

// Writes into the record the caller opened. DefineShape4's edge bounds and stroke flags go between
// the bounds and the style lists.
void TSWFDefineShape::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("shapeId", ShapeID);
  DescribeRect(out, "bounds", Bounds.ToRec());
  if (auto* shape4 = dynamic_cast<const TSWFDefineShape4*>(this)) {
    DescribeRect(out, "edgeBounds", shape4->EdgeBounds.ToRec());
    out.Bool("usesNonScalingStrokes", shape4->UsesNonScalingStrokes);
    out.Bool("usesScalingStrokes", shape4->UsesScalingStrokes);
  }
  DescribeFillStyles(out, "fillStyles", FillStyles);
  DescribeLineStyles(out, "lineStyles", LineStyles);
  DescribeShapeRecords(out, "records", Records);
}

void TSWFDefineMorphShape::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterId", CharacterID);
  DescribeRect(out, "startBounds", StartBounds.ToRec());
  DescribeRect(out, "endBounds", EndBounds.ToRec());
  if (auto* morph2 = dynamic_cast<const TSWFDefineMorphShape2*>(this)) {
    DescribeRect(out, "startEdgeBounds", morph2->StartEdgeBounds.ToRec());
    DescribeRect(out, "endEdgeBounds", morph2->EndEdgeBounds.ToRec());
    out.Bool("usesNonScalingStrokes", morph2->UsesNonScalingStrokes);
    out.Bool("usesScalingStrokes", morph2->UsesScalingStrokes);
  }
  // Morph style lists have their own element types, so they are listed inline rather than through
  // DescribeFillStyles and DescribeLineStyles.
  out.BeginList("fillStyles");
  for (const auto& fill : MorphFillStyles) DescribeMorphFill(out, *fill);
  out.EndList();
  out.BeginList("lineStyles");
  for (const auto& line : MorphLineStyles) DescribeMorphLine(out, *line);
  out.EndList();
  // The start and end edges become two separate lists, each walked with the same record listing.
  DescribeShapeRecords(out, "startEdges", StartEdges);
  DescribeShapeRecords(out, "endEdges", EndEdges);
}

}  // namespace marvique
