// The memo panel templates of the template store: templates/panel0_p.swf ...
// panel103_p.swf, one per row of the memo style list (ButtonStyles.h).
//
// The bar builder scales a template so that its text area, from the text
// origin (the stage's top left, or MemoTextOrigin for the page layouts 57 to
// 69) to 10 pixels inside the stage's right and bottom edge, covers the
// panel rectangle of the page. The panel is drawn over that area, its shadow
// in the 10 pixels beyond; a page layout with a moved text origin draws a
// masthead and a picture band in the room above and left of its text.
//
// Each template holds HTML text fields pm_topic<k> and pm_memo<k> (multiline,
// word-wrapped, device font) that scripts/memo_panel.as fills from the
// parent's topic<k> and memo<k>: most panels show one topic and memo, the
// sectioned panels four in a two-by-two grid, the page layouts one or two
// ("(2 Memos)"). "Shadow Only" (row 0) is the text alone. Rows whose caption
// ends in "*" have a second frame that folds the panel up
// (scripts/memo_panel_close.as).
//
// Every row has a look of its own: its kind of decoration is row % 8 and its
// palette (row / 8 + 3 * kind) % 13, so no two rows share both; the outline
// and the size of the text area vary on top of that.

#include <algorithm>
#include <array>
#include <string>

#include "compose/ButtonStyles.h"
#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"
#include "tools/libgen/ShapeKit.h"

namespace marvique::libgen {

namespace {

enum class TPanelKind : uint8_t { Banner, Stripe, Card, Ribbon, Glass, Notebook, Framed, Sections };
constexpr int kPanelKinds = 8;

struct TPanelColours {
  uint32_t body, accent, text, heading;
};

constexpr std::array<TPanelColours, 13> kPanelPalette = {{
    {0xFFFFFF, 0x1E88E5, 0x263238, 0x0D47A1},  // white and blue
    {0xFFF8E1, 0xFB8C00, 0x3E2723, 0xE65100},  // cream and orange
    {0x263238, 0x26C6DA, 0xECEFF1, 0x80DEEA},  // slate and cyan
    {0xF1F8E9, 0x43A047, 0x1B5E20, 0x2E7D32},  // green leaf
    {0xFCE4EC, 0xD81B60, 0x4A148C, 0xAD1457},  // rose
    {0x1A237E, 0xFFCA28, 0xE8EAF6, 0xFFE082},  // night blue and gold
    {0xEFEBE9, 0x6D4C41, 0x3E2723, 0x5D4037},  // paper and walnut
    {0xF3E5F5, 0x8E24AA, 0x311B92, 0x6A1B9A},  // lilac
    {0x212121, 0xE53935, 0xF5F5F5, 0xFF8A80},  // black and red
    {0xE0F7FA, 0x00897B, 0x004D40, 0x00695C},  // sea
    {0xFFFDE7, 0x9E9D24, 0x33691E, 0x827717},  // olive
    {0xECEFF1, 0x546E7A, 0x263238, 0x37474F},  // grey steel
    {0x3E2723, 0xFF7043, 0xFBE9E7, 0xFFAB91},  // cocoa and coral
}};

TPanelKind KindOf(int row) { return TPanelKind(row % kPanelKinds); }
const TPanelColours& PaletteOf(int row) {
  return kPanelPalette[size_t(row / kPanelKinds + 3 * (row % kPanelKinds)) % kPanelPalette.size()];
}
TOutline OutlineOf(int row) {
  constexpr TOutline outlines[] = {TOutline::Rect, TOutline::Round, TOutline::Leaf, TOutline::Octagon};
  return outlines[size_t(row / kPanelKinds + row / 3) % std::size(outlines)];
}

// Sizes of the text area (the panel body).
constexpr std::array<std::pair<int, int>, 4> kPanelSizes = {{{300, 220}, {320, 240}, {280, 210}, {340, 250}}};

bool IsPageLayout(int row) { return (row >= 30 && row <= 46) || (row >= 50 && row <= 69); }
int MemoPairs(int row) {
  if (!IsPageLayout(row)) return row > 0 && KindOf(row) == TPanelKind::Sections ? 4 : 1;
  return MemoStyleCaption(row).find("2 Memos") != std::string::npos ? 2 : 1;
}

TFlashText& Field(TFlashMovie& m, TRect r, uint32_t colour, int size, bool bold) {
  TFlashText& field = DeviceText(m, u"", colour, r, size, bold);
  field.Edit.HTML = true;
  field.Edit.Multiline = true;
  field.Edit.WordWrap = true;
  return field;
}

// The topic and memo fields of pair k over `r`; `small` for the cells of a
// sectioned panel.
void Fields(TLayers& layers, int k, TRect topic, TRect memo, const TPanelColours& c, uint32_t topicColour,
            bool small = false) {
  layers.Add(Field(layers.movie, topic, topicColour, small ? 13 : 16, true)).SetName("pm_topic" + std::to_string(k));
  layers.Add(Field(layers.movie, memo, c.text, small ? 11 : 12, false)).SetName("pm_memo" + std::to_string(k));
}

// The panel body over the text area `a` and its fields.
void DrawPanel(TLayers& layers, int row, TRect a, int pairs) {
  TFlashMovie& m = layers.movie;
  const TPanelColours& c = PaletteOf(row);
  const TPanelKind kind = KindOf(row);
  const TOutline outline = OutlineOf(row);
  const int32_t pad = 14;

  // The shadow in the 10 pixels beyond the area.
  TFlashShape& shadow = OutlineShape(m, outline, {a.Left + 6, a.Top + 6, a.Right + 8, a.Bottom + 8});
  shadow.SetSolidFill(Colour(0x000000, 70));
  layers.Add(shadow);

  TFlashShape& body = OutlineShape(m, outline, a);
  if (kind == TPanelKind::Glass) {
    body.AddLinearGradient(Shade(c.body, 0, 235), Shade(c.body, -0.12, 235), -90);
  } else {
    body.AddLinearGradient(Shade(c.body, 0.1), Shade(c.body, -0.06), -90);
  }
  layers.Add(body);

  int32_t top = a.Top + pad;
  int32_t left = a.Left + pad;
  uint32_t topicColour = c.heading;
  switch (kind) {
    case TPanelKind::Banner: {  // a coloured band holds the topic
      layers.Add(FilledRect(m, {a.Left, a.Top, a.Right, a.Top + 34}, Shade(c.accent, 0)));
      layers.Add(FilledRect(m, {a.Left, a.Top + 34, a.Right, a.Top + 37}, Shade(c.accent, -0.35)));
      topicColour = 0xFFFFFF;
      top = a.Top + 6;
      break;
    }
    case TPanelKind::Stripe:  // a stripe down the left edge
      layers.Add(FilledRect(m, {a.Left, a.Top, a.Left + 8, a.Bottom}, Shade(c.accent, 0)));
      left += 6;
      break;
    case TPanelKind::Card:  // a rule under the topic and a coloured corner
      layers.Add(FilledRect(m, {a.Left + pad, a.Top + 40, a.Right - pad, a.Top + 42}, Shade(c.accent, 0)));
      layers.Add(FilledPolygon(m, {{a.Right - 40, a.Top}, {a.Right, a.Top}, {a.Right, a.Top + 40}},
                               Shade(c.accent, 0.2)));
      break;
    case TPanelKind::Ribbon:  // a ribbon across the top left corner
      layers.Add(FilledPolygon(m, {{a.Left, a.Top + 28}, {a.Left + 28, a.Top}, {a.Left + 46, a.Top},
                                   {a.Left, a.Top + 46}},
                               Shade(c.accent, 0)));
      break;
    case TPanelKind::Glass:  // a bright top edge
      layers.Add(FilledRect(m, {a.Left + 4, a.Top + 3, a.Right - 4, a.Top + 5}, Colour(0xFFFFFF, 160)));
      break;
    case TPanelKind::Notebook: {  // ruled lines, a margin and punched holes
      for (int32_t y = a.Top + 52; y < a.Bottom - 8; y += 18)
        layers.Add(FilledRect(m, {a.Left + 4, y, a.Right - 4, y + 1}, Shade(c.accent, 0.55)));
      layers.Add(FilledRect(m, {a.Left + 30, a.Top + 2, a.Left + 32, a.Bottom - 2}, Shade(0xE53935, 0.2)));
      for (int i = 0; i < 3; ++i)
        layers.Add(FilledCircle(m, a.Left + 15, a.Top + (a.Bottom - a.Top) * (1 + 2 * i) / 6, 5,
                                Shade(c.body, -0.45)));
      left = a.Left + 40;
      break;
    }
    case TPanelKind::Framed: {  // a second rim inside the first, with corner studs
      TFlashShape& inner = RingShape(m, outline, Inset(a, 6), 1);
      inner.SetSolidFill(Shade(c.accent, 0.1));
      layers.Add(inner);
      for (const TPoint& p : {TPoint{a.Left + 6, a.Top + 6}, TPoint{a.Right - 6, a.Top + 6},
                              TPoint{a.Left + 6, a.Bottom - 6}, TPoint{a.Right - 6, a.Bottom - 6}})
        layers.Add(FilledPolygon(m, {{p.X, p.Y - 5}, {p.X + 5, p.Y}, {p.X, p.Y + 5}, {p.X - 5, p.Y}},
                                 Shade(c.accent, -0.2)));
      top += 4;
      left += 4;
      break;
    }
    case TPanelKind::Sections:  // each pair in a cell with a coloured head (below)
      break;
  }
  TFlashShape& rim = RingShape(m, outline, a, 2);
  rim.SetSolidFill(Shade(c.accent, -0.2));
  layers.Add(rim);

  // The pairs: one, two side by side, or four in two rows.
  const int columns = pairs == 1 ? 1 : 2, rows = pairs == 4 ? 2 : 1;
  const int32_t right = a.Right - pad, bottom = a.Bottom - pad;
  const int32_t cellW = (right - left - (columns - 1) * pad) / columns;
  const int32_t cellH = (bottom - top - (rows - 1) * pad) / rows;
  for (int k = 1; k <= pairs; ++k) {
    const int32_t x = left + (k - 1) % columns * (cellW + pad), y = top + (k - 1) / columns * (cellH + pad);
    if (kind == TPanelKind::Sections) {
      layers.Add(FilledRect(m, {x - 4, y - 4, x + cellW + 4, y + cellH + 4}, Shade(c.body, -0.08), 6));
      layers.Add(FilledRect(m, {x - 4, y - 4, x + cellW + 4, y + 22}, Shade(c.accent, 0.1 * (k - 1)), 6));
      Fields(layers, k, {x, y - 3, x + cellW, y + 21}, {x, y + 26, x + cellW, y + cellH}, c, 0xFFFFFF, pairs == 4);
    } else {
      Fields(layers, k, {x, y, x + cellW, y + 28}, {x, y + 38, x + cellW, y + cellH}, c, topicColour);
    }
  }
}

// A masthead and a picture band in the room a page layout leaves above and
// left of its text area.
void DrawPageSurround(TLayers& layers, int row, TRect a) {
  TFlashMovie& m = layers.movie;
  const TPanelColours& c = kPanelPalette[size_t(row * 5 + 3) % kPanelPalette.size()];
  const TRect page{0, 0, a.Right, a.Bottom};
  TFlashShape& sheet = FilledRect(m, page, Shade(c.body, -0.04));
  layers.Add(sheet);
  if (a.Top >= 30) {
    TFlashShape& masthead = GradientRect(m, {0, 0, a.Right, a.Top - 12}, Shade(c.accent, 0.15), Shade(c.accent, -0.3));
    layers.Add(masthead);
  }
  if (a.Left >= 30) {
    // Three tiles of colour, as a picture column.
    const int32_t tile = (a.Bottom - a.Top - 24) / 3;
    for (int i = 0; i < 3; ++i) {
      const int32_t y = a.Top + i * (tile + 12);
      TFlashShape& block = m.AddRoundRect(12, y, a.Left - 12, y + tile, 6);
      const TSWFRGBARec tones[] = {Shade(c.accent, 0.5 - 0.3 * i), Shade(c.heading, -0.2 * i)};
      block.AddRadialGradient(tones, 30, 30);
      layers.Add(block);
    }
  }
}

void WritePanel(TLibraryOutput& out, int row) {
  const auto [aw, ah] = kPanelSizes[size_t(row) % kPanelSizes.size()];
  const int pairs = MemoPairs(row);
  const TPanelOrigin origin = MemoTextOrigin(row).value_or(TPanelOrigin{});
  const int32_t areaW = pairs >= 2 ? aw + 160 : aw;
  const TRect area{origin.left, origin.top, origin.left + areaW, origin.top + ah};
  auto movie = NewLibraryMovie(area.Right + 10, area.Bottom + 10, 24);
  TFlashMovie& m = *movie;
  TLayers layers{m};
  if (row == 0) {
    // "Shadow Only": the text alone; the panel clip casts the shadow.
    Fields(layers, 1, {area.Left + 8, area.Top + 6, area.Right - 8, area.Top + 34},
           {area.Left + 8, area.Top + 40, area.Right - 8, area.Bottom - 6}, kPanelPalette[0], 0x0D47A1);
  } else {
    if (origin.left > 0 || origin.top > 0) DrawPageSurround(layers, row, area);
    DrawPanel(layers, row, area, pairs);
  }
  AddFrameScript(m, ComponentScript("memo_panel", {{"pm_pairs", std::to_string(pairs)}}));
  m.ShowFrame();
  if (MemoStyleClosesItself(row)) {
    AddFrameScript(m, ComponentScript("memo_panel_close"));
    m.ShowFrame();
  }
  out.WriteTemplate(MemoPanelTemplate(row), m);
}

void WriteMemoPanels(TLibraryOutput& out) {
  for (int row = 0; row < kMemoStyleRows; ++row) WritePanel(out, row);
}

const TContentRegistrar registrar({"memo panels", WriteMemoPanels});

}  // namespace

}  // namespace marvique::libgen
