// The five letter animations of the animated texts, written frame by frame
// into the block sprite: each letter is placed when it appears, moved while
// its state changes and removed when it has flown out.

#include <algorithm>
#include <cmath>

#include "authoring/FlashSprite.h"
#include "compose/AnimatedText.h"

namespace marvique {

namespace {

using G = TSettingGroup;

// TextEffectID rows.
enum TFlyIn {
  // Values are the row indices of TextEffectID, which the constructor clamps to 0..10; TFlyOut
  // matches TextEffect_flyout_ID, clamped to 0..6.
  kInNone = 0, kRound = 1, kRoundZoom = 2, kZoom = 3, kFromRight = 4, kFromBottom = 5, kFromLeft = 6,
  kFromTop = 7, kFadeIn = 8, kStepByStep = 9, kRoundStepByStep = 10,
};
// TextEffect_flyout_ID rows.
enum TFlyOut { kOutNone = 0, kOutZoom = 1, kToLeft = 2, kToTop = 3, kToRight = 4, kToBottom = 5, kFadeOut = 6 };

// The last state written for one letter; a default state is invisible, and Play passes one to
// remove the letters of a group.
struct TLetterState {
  bool visible = false;
  double x = 0, y = 0, scale = 1, rotation = 0, alpha = 1;
  bool operator==(const TLetterState&) const = default;
};

// Quadratic ease-out, fast at first and slow on arrival, e.g. 0.5 gives 0.75.
double EaseOut(double p) { return 1 - (1 - p) * (1 - p); }

class TLetterTimeline {
 public:
  TLetterTimeline(TCompositionState& state, TFlashSprite& block, double yScale)
      : block_(block), yScale_(yScale), width_(state.StageWidth()), height_(state.StageHeight()) {
    const TSettingStore& s = state.Settings();
    const int fps = std::max(1, state.FrameRate());
    // Millisecond settings become frames, e.g. 1500 ms at 24 fps gives 36; the clamps keep the
    // fly-in at 2..600 frames and the hold at 1..2400.
    inFrames_ = std::clamp(s.Integer(G::DynamicText, "suiSpinEdit9") * fps / 1000, 2, 600);
    holdFrames_ = std::clamp(s.Integer(G::DynamicText, "PageDelayTime") * fps / 1000, 1, 2400);
    in_ = std::clamp(s.Index(G::DynamicText, "TextEffectID"), 0, 10);
    out_ = std::clamp(s.Index(G::DynamicText, "TextEffect_flyout_ID"), 0, 6);
  }

  bool FliesOut() const { return out_ != kOutNone; }

  // One group of letters (a line, or all of them): in, stay, out; with
  // `stays` the block stops once they have arrived.
  void Play(const std::vector<TLetterPlacement>& letters, const std::vector<size_t>& group, bool stays) {
    const int n = int(group.size());
    for (int f = 0; f < inFrames_; ++f) {
      for (int i = 0; i < n; ++i) Show(letters, group[size_t(i)], FlyIn(letters[group[size_t(i)]], i, n, f));
      // With stays, a Stop action on the last fly-in frame halts the block with the letters in
      // place, and no hold or fly-out is written.
      if (stays && f == inFrames_ - 1) block_.FrameActions().Stop();
      block_.ShowFrame();
    }
    if (stays) return;
    // The hold is one ShowFrame spanning holdFrames_ frames.
    block_.ShowFrame(uint16_t(holdFrames_));
    const int outFrames = FliesOut() ? inFrames_ : 0;
    for (int f = 0; f < outFrames; ++f) {
      for (int i = 0; i < n; ++i) Show(letters, group[size_t(i)], FlyOut(letters[group[size_t(i)]], i, n, f));
      block_.ShowFrame();
    }
    // Letters still shown after the fly-out, or all of them when none is chosen, are removed in
    // one final frame.
    for (size_t index : group) Show(letters, index, {});
    block_.ShowFrame();
  }

 private:
  // When letter i of n starts within a phase, and for how long it moves.
  void Slot(int i, int n, int& start, int& duration) const {
    if (in_ == kRoundStepByStep) {
      duration = std::max(2, inFrames_ / std::max(1, n) + 1);
      start = n > 1 ? i * (inFrames_ - duration) / (n - 1) : 0;
      return;
    }
    duration = std::max(3, inFrames_ / 2);
    start = n > 1 ? i * (inFrames_ - duration) / (n - 1) : 0;
  }

  TLetterState FlyIn(const TLetterPlacement& at, int i, int n, int f) const {
    TLetterState st{true, double(at.x), double(at.y)};
    if (in_ == kInNone) return st;
    if (in_ == kStepByStep) {
      // Letters only appear in turn, letter i at frame i * inFrames_ / n, without motion.
      st.visible = f >= i * inFrames_ / std::max(1, n);
      return st;
    }
    int start = 0, duration = 1;
    Slot(i, n, start, duration);
    if (f < start) return {};
    // Counting f - start + 1 makes the first moving frame show progress and lets the last one
    // reach the place; 1080 degrees is three turns.
    const double e = EaseOut(std::min(1.0, double(f - start + 1) / duration)), rest = 1 - e;
    switch (in_) {
      case kRound: st.rotation = rest * 1080, st.alpha = e; break;
      case kRoundZoom: st.rotation = rest * 1080, st.scale = e; break;
      case kZoom: st.scale = e; break;
      case kFromRight: st.x += rest * width_; break;
      case kFromBottom: st.y += rest * height_; break;
      case kFromLeft: st.x -= rest * width_; break;
      case kFromTop: st.y -= rest * height_; break;
      case kFadeIn: st.alpha = e; break;
      case kRoundStepByStep: st.rotation = rest * 360, st.scale = e; break;
    }
    return st;
  }

  TLetterState FlyOut(const TLetterPlacement& at, int i, int n, int f) const {
    TLetterState st{true, double(at.x), double(at.y)};
    // The fly-out always uses the plain stagger, whichever fly-in was chosen, and eases in with q
    // squared.
    const int duration = std::max(3, inFrames_ / 2);
    const int start = n > 1 ? i * (inFrames_ - duration) / (n - 1) : 0;
    const double q = f < start ? 0 : std::min(1.0, double(f - start + 1) / duration);
    const double e = q * q;
    switch (out_) {
      case kOutZoom: st.scale = 1 - e; break;
      case kToLeft: st.x -= e * width_; break;
      case kToTop: st.y -= e * height_; break;
      case kToRight: st.x += e * width_; break;
      case kToBottom: st.y += e * height_; break;
      case kFadeOut: st.alpha = 1 - e; break;
    }
    // A letter whose movement has finished turns invisible, so Show removes it.
    if (q >= 1) st.visible = false;
    return st;
  }

  // Writes the letter's change in this frame: placed, moved or removed.
  void Show(const std::vector<TLetterPlacement>& letters, size_t index, const TLetterState& st) {
    if (shown_.size() < letters.size()) shown_.resize(letters.size());
    TLetterState& was = shown_[index];
    // Each letter keeps depth 1 + index, so later frames reach it by depth alone.
    const auto depth = uint16_t(1 + index);
    if (st == was) return;
    if (!st.visible) {
      if (was.visible) block_.RemoveObject(depth);
      was = st;
      return;
    }
    // A letter not yet shown is placed with its clip; one already shown is moved at its depth
    // without the clip.
    TFlashPlaceObject& p = block_.PlaceObject(was.visible ? nullptr : letters[index].clip, depth);
    p.SetMove(was.visible);
    // Scale is floored at 0.01 so zoom effects never write zero, and the vertical scale also
    // carries yScale_.
    p.SetScale(std::max(0.01, st.scale), std::max(0.01, st.scale) * yScale_);
    if (st.rotation != 0) p.SetRotate(st.rotation);
    p.SetTranslate(int32_t(std::lround(st.x)), int32_t(std::lround(st.y)));
    // The transform is also written on the first frame back at full alpha, which undoes an earlier
    // fade; alpha maps to 0..256.
    if (st.alpha < 1 || was.alpha < 1)
      p.SetColorTransform(false, 0, 0, 0, 0, true, 256, 256, 256, int32_t(std::lround(st.alpha * 256)), true);
    was = st;
  }

  TFlashSprite& block_;
  const double yScale_;
  const int32_t width_, height_;
  int inFrames_ = 2, holdFrames_ = 1, in_ = 0, out_ = 0;
  std::vector<TLetterState> shown_;
};

}  // namespace

void AnimateLetters(TCompositionState& state, TFlashSprite& block, const std::vector<TLetterPlacement>& letters,
                    int lineCount, double yScale) {
  TLetterTimeline timeline(state, block, yScale);
  // Line by line needs TextDisplayType row 0 and more than one line; otherwise all letters form
  // one group, which stays once arrived when no fly-out is chosen.
  const bool lineByLine = state.Settings().Index(G::DynamicText, "TextDisplayType") == 0 && lineCount > 1;
  if (!lineByLine) {
    std::vector<size_t> all(letters.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    timeline.Play(letters, all, !timeline.FliesOut());
    return;
  }
  for (int line = 0; line < lineCount; ++line) {
    std::vector<size_t> group;
    for (size_t i = 0; i < letters.size(); ++i)
      if (letters[i].line == line) group.push_back(i);
    // Lines play one after another, each through in, hold and out; lines without letters are
    // skipped.
    if (!group.empty()) timeline.Play(letters, group, false);
  }
}

}  // namespace marvique
