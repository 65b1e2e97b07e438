/*
 * Describes the shared SWF records into a sink, each as a named record that is opened, filled with
 * integer or float fields and closed. The matrix and colour transform descriptions emit only the
 * field groups that their flags mark as present.
 */
#include "swf/SWFRecordSink.h"

namespace marvique {

void DescribeRect(TSWFRecordSink& out, std::string_view name, const TSWFRectRec& rect) {
  out.BeginRecord(name);
  out.Int("xmin", rect.Xmin);
  out.Int("xmax", rect.Xmax);
  out.Int("ymin", rect.Ymin);
  out.Int("ymax", rect.Ymax);
  out.EndRecord();
}

void DescribeRGB(TSWFRecordSink& out, std::string_view name, const TSWFRGBRec& color) {
  out.BeginRecord(name);
  out.Int("r", color.R);
  out.Int("g", color.G);
  out.Int("b", color.B);
  out.EndRecord();
}

void DescribeRGBA(TSWFRecordSink& out, std::string_view name, const TSWFRGBARec& color) {
  out.BeginRecord(name);
  out.Int("r", color.R);
  out.Int("g", color.G);
  out.Int("b", color.B);
  out.Int("a", color.A);
  out.EndRecord();
}

void DescribeMatrix(TSWFRecordSink& out, std::string_view name, const TSWFMatrixRec& m) {
  out.BeginRecord(name);
  if (m.HasScale) {
    // Scale and rotate values are 16.16 fixed point, shown as floats: 98304 / 65536 = 1.5.
    // Translation stays an integer.
    out.Float("scaleX", m.ScaleX / 65536.0);
    out.Float("scaleY", m.ScaleY / 65536.0);
  }
  if (m.HasRotate) {
    out.Float("rotateSkew0", m.RotateSkew0 / 65536.0);
    out.Float("rotateSkew1", m.RotateSkew1 / 65536.0);
  }
  out.Int("translateX", m.TranslateX);
  out.Int("translateY", m.TranslateY);
  out.EndRecord();
}

void DescribeColorTransform(TSWFRecordSink& out, std::string_view name, const TSWFColorTransformRec& cx) {
  out.BeginRecord(name);
  // The multiply and add groups appear independently, and the alpha entries appear only with
  // HasAlpha, so an RGB-only transform shows three fields per group.
  if (cx.HasMult) {
    out.Int("multR", cx.MultR);
    out.Int("multG", cx.MultG);
    out.Int("multB", cx.MultB);
    if (cx.HasAlpha) out.Int("multA", cx.MultA);
  }
  if (cx.HasAdd) {
    out.Int("addR", cx.AddR);
    out.Int("addG", cx.AddG);
    out.Int("addB", cx.AddB);
    if (cx.HasAlpha) out.Int("addA", cx.AddA);
  }
  out.EndRecord();
}

}  // namespace marvique
