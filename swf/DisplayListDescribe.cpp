// Listings of the display-list tags for `swf dump --records`.

#include "swf/DisplayList.h"
#include "swf/SWFRecordSink.h"

namespace marvique {

void TSWFPlaceObject::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterId", CharacterID);
  out.Int("depth", Depth);
  DescribeMatrix(out, "matrix", Matrix.ToRec());
  // The colour transform is listed only when InitColorTransform is set or the transform has add or
  // multiply terms; otherwise the listing ends at the matrix.
  if (InitColorTransform || ColorTransform.HasAdd || ColorTransform.HasMult)
    DescribeColorTransform(out, "colorTransform", ColorTransform.ToRec());
}

void TSWFPlaceObject2::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("depth", Depth);
  out.Bool("move", Move);
  if (HasCharacter) out.Int("characterId", CharacterID);
  // Each optional field is listed only when its Has flag is set. The matrix and colour transform
  // also need their object to exist, so a set flag with no object lists nothing.
  if (HasMatrix && matrix_) DescribeMatrix(out, "matrix", matrix_->ToRec());
  if (HasColorTransform && colorTransform_) DescribeColorTransform(out, "colorTransform", colorTransform_->ToRec());
  if (HasRatio) out.Int("ratio", Ratio);
  if (HasName) out.Text("name", Name);
  if (HasClipDepth) out.Int("clipDepth", ClipDepth);
  // The listing goes on to the clip actions only when WritesClipActions() holds; otherwise it ends
  // here.
  if (!WritesClipActions()) return;
  out.BeginRecord("clipActions");
  out.Int("allEventFlags", clipActions_->AllEventFlags);
  out.BeginList("records");
  for (const auto& record : clipActions_->Records) {
    out.BeginRecord("");
    out.Int("eventFlags", record->EventFlags);
    // keyCode is listed for every record with the KeyPress flag, including one whose key code was
    // missing on read; in that case it shows whatever KeyCode holds.
    if (record->EventFlags & ceKeyPress) out.Int("keyCode", record->KeyCode);
    DescribeActionList(out, "actions", record->Actions);
    out.EndRecord();
  }
  out.EndList();
  out.EndRecord();
}

void TSWFPlaceObject3::DescribeRecords(TSWFRecordSink& out) const {
  // The PlaceObject2 fields come first, so the PlaceObject3 extras follow the clip actions in the
  // listing.
  TSWFPlaceObject2::DescribeRecords(out);
  if (HasClassName) out.Text("className", ClassName);
  if (HasImage) out.Bool("hasImage", true);
  if (HasCacheAsBitmap) out.Int("bitmapCache", BitmapCache);
  if (HasBlendMode) out.Int("blendMode", BlendMode);
  if (HasFilterList && filters_) DescribeFilterList(out, "filters", *filters_);
}

void TSWFRemoveObject::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("characterId", CharacterID);
  out.Int("depth", Depth);
}

void TSWFRemoveObject2::DescribeRecords(TSWFRecordSink& out) const { out.Int("depth", Depth); }

}  // namespace marvique
