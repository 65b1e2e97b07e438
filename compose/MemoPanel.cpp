// The panel clip of a bar: the memo panel (a memo style template showing the
// bar's topics and memos) or the image panel (the bar's framed picture),
// flying in from the panel's centre and closing when another panel opens.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "authoring/FlashButton.h"
#include "authoring/FlashExternalMovie.h"
#include "compose/ButtonBar.h"
#include "compose/ButtonStyles.h"
#include "compose/ComponentProtocol.h"
#include "compose/CompositionSteps.h"
#include "compose/FramedPicture.h"
#include "compose/TemplateAssets.h"
#include "project/CharacterReferences.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

namespace {

using G = TSettingGroup;

constexpr uint16_t kPanelDepth = 930, kContentDepth = 100, kMaskDepth = 2, kPanelTemplateDepth = 996;
constexpr int kOpenFrame = 4, kQuickOpenFrame = 18, kClosingFrame = 35;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The text between the first open tag and the first close tag, when the
// open tag comes before it.
std::string Between(std::string_view text, const std::string& open, const std::string& close) {
  size_t begin = text.find(open), end = text.find(close);
  if (begin == std::string_view::npos || end == std::string_view::npos || begin + open.size() > end) return {};
  return std::string(text.substr(begin + open.size(), end - begin - open.size()));
}

bool HasRightToLeft(std::string_view text) {
  for (char32_t c : CodePointsOfUtf8(text))
    if (c >= 0x0590 && c <= 0x06FF) return true;
  return false;
}

// Line breaks as the panel shows them: the encoding leaves CR LF as CR and
// a blank.
std::string Breaks(std::string text) {
  text = ReplaceAll(std::move(text), "\r ", "<br />");
  return ReplaceAll(std::move(text), "\r", "<br />");
}

void Wrap(std::string& text, const std::string& before, const std::string& after) { text = before + text + after; }

}  // namespace

TMemoTexts SplitMemoText(std::string_view text) {
  TMemoTexts t;
  if (text.find("<Topic1>") == std::string_view::npos) {
    t.memos = {std::string(text), "Memo2", "Memo3", "Memo4"};
    t.topics = {"Topic1", "Topic2", "Topic3", "Topic4"};
    return t;
  }
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    t.topics[size_t(k - 1)] = Between(text, "<Topic" + n + ">", "</Topic" + n + ">");
    t.memos[size_t(k - 1)] = Between(text, "<Memo" + n + ">", "</Memo" + n + ">");
  }
  return t;
}

TMemoTexts FormatMemoTexts(std::string_view text, bool html) {
  TMemoTexts t = SplitMemoText(text);
  const bool rightToLeft = HasRightToLeft(text);
  for (size_t k = 0; k < 4; ++k) {
    std::string& topic = t.topics[k];
    std::string& memo = t.memos[k];
    topic = EncodeCharacterReferences(topic);
    memo = EncodeCharacterReferences(memo);
    if (!html) {
      Wrap(topic, "<i><b>", "</b></i>");
      memo = ReplaceAll(ReplaceAll(std::move(memo), "<", "&lt;"), ">", "&gt;");
    }
    memo = Breaks(std::move(memo));
    if (rightToLeft) {
      Wrap(topic, "<p align=\"right\">", "</p>");
      Wrap(memo, "<p align=\"right\">", "</p>");
    }
  }
  return t;
}

int32_t PanelFontSize(int32_t size, int32_t textAreaHeight, int32_t panelHeight) {
  if (panelHeight <= 0) return size;
  return int32_t(std::lround(double(size) * textAreaHeight / panelHeight));
}

TFlyInStep FlyInStep(int m, int32_t x, int32_t y, int32_t panelWidth, int32_t panelHeight) {
  return {m * ((x + panelWidth / 2.0) / 15), m * ((y + panelHeight / 2.0) / 15), 1 - m / 17.0, (255 - 17 * m) / 255.0};
}

namespace {

struct TPanelRect {
  int32_t x, y, w, h;
};

// The memo panel's content: frames 1 to 4 set the topics and memos, frame 5
// shows the memo style's template with its text area over the panel.
void MemoContent(TCompositionState& state, TFlashSprite& content, int bar, const TBarSettings& names,
                 TPanelRect r) {
  TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  const int k = names.control;
  auto setting = [&](std::string_view base) { return ButtonSettingName(base, k); };

  TMemoTexts texts = FormatMemoTexts(state.project.TextBlock(ButtonMemoTag(k)), s.Flag(G::Button, "buttonmemohtml"));
  const int style = std::max(0, s.Index(G::Button, k == 1 ? std::string("buttonmemoeffect") : setting("buttonmemoeffect")));
  TTemplateAsset panel = OpenEmbeddedTemplate(state.workspace, MemoPanelTemplate(style));
  int32_t L = panel.FrameBox.Left, T = panel.FrameBox.Top;
  if (auto origin = MemoTextOrigin(style)) L = origin->left, T = origin->top;
  const int32_t IW = std::max(1, panel.FrameBox.Right - L - 10), IH = std::max(1, panel.FrameBox.Bottom - T - 10);

  // Font sizes in the template's units.
  const auto fontSize = [&](std::string_view base) {
    return s.Flag(G::Button, setting(std::string(base) + "default")) ? 0 : s.Integer(G::Button, setting(base));
  };
  if (int32_t f = fontSize("buttonmemotopicfontsize"); f > 0)
    for (std::string& topic : texts.topics)
      Wrap(topic, "<font size=\"" + std::to_string(PanelFontSize(f, IH, r.h)) + "\">", "</font>");

  // The link under memo 1.
  const std::string display = s.Text(G::Button, setting("buttonmemolinkdisplay"));
  if (!display.empty() && display != "None")
    texts.memos[0] += "<br /><u><a href=\"" + s.Text(G::Button, setting("buttonmemolinkURL")) + "\" target=\"" +
                      LinkTargetName(s.Index(G::Button, setting("buttonmemolinkTarget"))) + "\">" +
                      EncodeCharacterReferences(display) + "</a></u> ";
  if (int32_t f = fontSize("buttonmemomemofontsize"); f > 0)
    for (std::string& memo : texts.memos)
      Wrap(memo, "<font size=\"" + std::to_string(PanelFontSize(f, IH, r.h)) + "\">", "</font>");

  // The memo picture, exported for the memo's <img>.
  const int32_t mw = s.Integer(G::Button, setting("buttonmemoimagewidth"));
  const int32_t mh = s.Integer(G::Button, setting("buttonmemoimageheight"));
  if (auto picture = MakeFramedPicture(state, s.Text(G::Button, setting("buttonmemoimagefilename")), mw, mh)) {
    TFlashSprite& holder = movie.AddSprite();
    const int32_t at = picture->frameClip ? 1 : 0;
    PlaceFramedPicture(holder, *picture, at * mw / 4, at * mh / 4, double(IW) / r.w, double(IH) / r.h);
    holder.ShowFrame();
    const std::string name = LinkageName("buttonmemoimage", bar);
    movie.ExportAsset(name, holder.GetCharacterId());
    const std::string align = s.Index(G::Button, setting("buttonmemoimageposition")) == 1 ? "right" : "left";
    texts.memos[0] = " <img src=\"" + name + "\" align=\"" + align + "\">" + texts.memos[0];
  }

  for (int i = 1; i <= 4; ++i) {
    SetMember(content.FrameActions(), "topic" + std::to_string(i), TextValue(texts.topics[size_t(i - 1)]));
    SetMember(content.FrameActions(), "memo" + std::to_string(i), TextValue(texts.memos[size_t(i - 1)]));
    content.ShowFrame();
  }
  TFlashExternalMovie& clip = ImportAsSprite(movie, panel);
  const double sx = double(r.w) / IW, sy = double(r.h) / IH;
  TFlashPlaceObject& place = content.PlaceObject(clip.Sprite.get(), kPanelTemplateDepth);
  place.SetName("sprite2");
  place.SetTranslate(r.x - int32_t(std::lround(sx * L)) - 5, r.y - int32_t(std::lround(sy * T)) - 5);
  place.SetScale(sx, sy);
  content.FrameActions().Stop();
  content.ShowFrame();
  content.ShowFrame(4);
  content.FrameActions().Stop();
  content.ShowFrame();
}

// The script that opens panel n: the open one closes, this one flies in, and
// the bar's caption dims while the others show in full.
void OpeningScript(TFlashActionScript& script, int bar, int openFrame) {
  const std::string panel = "butmemo" + std::to_string(bar), box = "butbox" + std::to_string(bar);
  // this[currentbutmemo].gotoAndStop(35); this[currentbutmemo].play()
  const auto callOpenPanel = [&](const char* method, const std::vector<TPushVariant>& args) {
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) script.Push(*arg);
    script.Push(int64_t(args.size()));
    PushMemberNamedBy(script, "currentbutmemo");
    script.Push(std::string(method));
    script.CallMethod();
    script.Pop();
  };
  // Only another open panel closes: the frame script of the closing frame
  // runs after this script, so sending this very panel there would stop it
  // again before its fly-in (the first bar a visitor points at is often the
  // bar whose panel the bar set as open).
  script.Push(std::string("currentbutmemo"));
  script.GetVariable();
  script.Push(panel);
  script.Equals2();
  TSWFOffsetMarker* same = script.If().BranchMarker();
  callOpenPanel("gotoAndStop", {IntegerValue(kClosingFrame)});
  callOpenPanel("play", {});
  script.SetMarker(same, false);
  SetChildMember(script, {panel}, "_visible", BooleanValue(true));
  CallMethod(script, {panel}, "gotoAndStop", {IntegerValue(openFrame)});
  CallMethod(script, {panel}, "play");
  SetVariable(script, "currentbutmemo", TextValue(panel));
  SetVariable(script, "currentbutbox", TextValue(box));
  for (int i = 0; i <= 20; ++i)
    SetChildMember(script, {"button" + std::to_string(i)}, "_alpha", IntegerValue(i == bar ? 50 : 255));
}

}  // namespace

void BuildBarPanel(TCompositionState& state, int bar, const TBarSettings& names, bool imagePanel,
                   TFlashButton& button) {
  TSettingStore& s = state.Settings();
  TFlashMovie& movie = state.Movie();
  const bool onRelease = s.Index(G::Button, "button_memo_panel_action_id") == 0;
  OpeningScript(onRelease ? button.OnRelease() : button.OnRollOver(), bar, onRelease ? kOpenFrame : kQuickOpenFrame);

  TPanelRect r{s.Integer(G::Button, "buttonmemoposx"), s.Integer(G::Button, "buttonmemoposy"),
               s.Integer(G::Button, "buttonmemopanelwidth"), s.Integer(G::Button, "buttonmemopanelheight")};
  if (imagePanel && (r.w < 20 || r.h < 20)) {
    r.w = std::max(20, r.w), r.h = std::max(20, r.h);
    s.SetInteger(G::Button, "buttonmemopanelwidth", r.w);
    s.SetInteger(G::Button, "buttonmemopanelheight", r.h);
  }
  r.w = std::max(1, r.w), r.h = std::max(1, r.h);
  state.RecordExtent("Button Memo", {r.w, r.h});

  // The content.
  TFlashSprite& content = movie.AddSprite();
  if (names.link) {
    content.ShowFrame();
  } else if (imagePanel) {
    if (auto picture = MakeFramedPicture(state, s.Text(G::Button, ButtonSettingName("buttonimage", names.control)),
                                         r.w * 8 / 10, r.h * 8 / 10))
      PlaceFramedPicture(content, *picture, r.x + (r.w - picture->width) / 2, r.y + (r.h - picture->height) / 2, 1, 1);
    content.ShowFrame();
  } else {
    MemoContent(state, content, bar, names, r);
  }

  // The panel clip: waiting in frames 1 to 18, flying in over 19 to 34 and open
  // there; sent to frame 35 and played, it closes.
  TFlashSprite& clip = movie.AddSprite();
  clip.ShowFrame();
  clip.FrameActions().Stop();
  clip.ShowFrame();
  clip.ShowFrame(16);
  for (int m = 15; m >= 0; --m) {
    TFlyInStep step = FlyInStep(m, r.x, r.y, r.w, r.h);
    TFlashPlaceObject& place = m == 15 ? clip.PlaceObject(&content, kContentDepth) : clip.PlaceObject(nullptr, kContentDepth);
    if (m == 15) place.SetName("sprite1");
    else place.SetMove(true);
    place.SetTranslate(int32_t(std::lround(step.x)), int32_t(std::lround(step.y)));
    place.SetScale(step.scale, step.scale);
    place.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, int32_t(std::lround(step.alpha * 256)), true);
    // The panel rests open in frame 34. Its stop cannot wait in frame 35:
    // the opening script sends the open panel to frame 35 and plays it, and
    // a stop there would run after that script and keep the panel open (or,
    // for a bar opening its own panel again, halt it before its fly-in).
    if (m == 0) clip.FrameActions().Stop();
    clip.ShowFrame();
  }
  clip.ShowFrame();  // frame 35, where the closing starts

  // The closing.
  if (imagePanel) {
    const double drop = state.StageHeight() / -40.0;
    for (int i = 0; i <= 20; ++i) {
      TFlashPlaceObject& place = clip.PlaceObject(nullptr, kContentDepth);
      place.SetMove(true);
      place.SetTranslate(0, int32_t(std::lround(drop * i)));
      place.SetScale(1 - i / 22.0, 1 - i / 22.0);
      clip.ShowFrame();
    }
  } else {
    const int style = std::max(0, s.Index(G::Button, names.control == 1 ? std::string("buttonmemoeffect")
                                                                         : ButtonSettingName("buttonmemoeffect", names.control)));
    if (!names.link && MemoStyleClosesItself(style)) {
      CallMethod(clip.FrameActions(), {"sprite1", "sprite2"}, "play");
    } else {
      TFlashExternalMovie& mask = ImportPageComponent(state, "albumboader\\fronteffectbox3x3back.swf");
      TFlashPlaceObject& place = clip.PlaceObject(mask.Sprite.get(), kMaskDepth);
      place.SetTranslate(r.x, r.y);
      place.SetScale(r.w / 480.0, r.h / 330.0);
      place.SetClipDepth(1000);
      TFlashPlaceObject& fade = clip.PlaceObject(nullptr, kContentDepth);
      fade.SetMove(true);
      fade.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, 226, true);  // 225 / 255
    }
    clip.ShowFrame(40);
  }
  clip.RemoveObject(kContentDepth);
  clip.RemoveObject(kMaskDepth);
  clip.ShowFrame();
  clip.FrameActions().Stop();
  clip.ShowFrame();
  clip.ShowFrame(2);

  TFlashPlaceObject& place = state.buttonContainer->PlaceObject(&clip, uint16_t(kPanelDepth + bar));
  place.SetName("butmemo" + std::to_string(bar));
  if (s.Flag(G::Button, "buttonshadow")) {
    TSWFDropShadowFilter& shadow = place.DropShadow();
    shadow.BlurX = shadow.BlurY = 5;
    shadow.Distance = 5;
  }
}

}  // namespace marvique
