// The photo elements' components: the 3D slideshows, the image/icon menus and
// news readers, the album's transition masks, and the album's roll-over
// template "mouseover", which also carries the album's behaviour. Each family
// is one script (scripts/photo_ring.as, photo_menu.as, photo_effect.as,
// photo_album.as) with its style as parameters; the movies only hold that
// script in their first frame, since everything they show is the page's
// exported clips or drawn at run time.

#include <string>

#include "tools/libgen/ComponentKit.h"
#include "tools/libgen/LibraryContent.h"

namespace marvique::libgen {

namespace {

// A movie of one frame that runs the family's script with its parameters.
void WriteScripted(TLibraryOutput& out, const std::string& file, int width, int height, const char* family,
                   const TScriptParams& params) {
  auto movie = NewLibraryMovie(width, height, 24);
  AddFrameScript(*movie, ComponentScript(family, params));
  movie->ShowFrame();
  out.WriteMovie("albumboader/" + file, *movie);
}

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

void WriteSlideshows(TLibraryOutput& out) {
  struct TRing {
    const char* file;
    const char* kind;
    bool vertical;
  };
  const TRing rings[] = {{"3d_slideshow.swf", "ring", false},
                         {"3d_slideshow-v.swf", "ring", true},
                         {"cube.swf", "cube", false},
                         {"3dround_slideshow_h.swf", "round", false},
                         {"3dround_slideshow_v.swf", "round", true}};
  for (const TRing& r : rings)
    WriteScripted(out, r.file, 400, 300, "photo_ring",
                  {{"ps_kind", Quoted(r.kind)}, {"ps_vertical", r.vertical ? "true" : "false"}});
}

void WriteImageMenus(TLibraryOutput& out) {
  struct TMenu {
    const char* file;
    const char* kind;
    bool vertical, rtl;
  };
  const TMenu menus[] = {{"news.swf", "list", false, false},
                         {"news_R_L.swf", "list", false, true},
                         {"image_scroller_menu.swf", "strip", false, false},
                         {"H-Menu.swf", "dock", false, false},
                         {"IconMenu_V.swf", "accordion", true, false},
                         {"IconMenu_H.swf", "accordion", false, false}};
  for (const TMenu& m : menus)
    WriteScripted(out, m.file, 320, 320, "photo_menu",
                  {{"pm_kind", Quoted(m.kind)},
                   {"pm_vertical", m.vertical ? "true" : "false"},
                   {"pm_rtl", m.rtl ? "true" : "false"}});
}

void WriteTransitions(TLibraryOutput& out) {
  const std::pair<const char*, const char*> effects[] = {{"fronteffectbox3x3.swf", "cells"},
                                                         {"fronteffectbox3x3circle.swf", "circles"},
                                                         {"fronteffectboxeffect1.swf", "bars"},
                                                         {"fronteffectboxeffect2.swf", "diagonal"},
                                                         {"fronteffectboxeffect3.swf", "brush"}};
  for (const auto& [file, kind] : effects) WriteScripted(out, file, 160, 120, "photo_effect", {{"fx_kind", Quoted(kind)}});
}

// "mouseover": a 60 x 50 highlight frame (white; the album tints the one that
// marks the current photo) with a soft inner glow.
void WriteMouseOver(TLibraryOutput& out) {
  auto movie = NewLibraryMovie(60, 50, 24);
  TFlashMovie& m = *movie;
  TFlashShape& glow = OutlineRect(m, {3, 3, 57, 47}, 6, Colour(0xFFFFFF, 70), 7);
  TFlashShape& ring = OutlineRect(m, {2, 2, 58, 48}, 3, Colour(0xFFFFFF), 8);
  Place(m, glow, 1);
  Place(m, ring, 2);
  AddFrameScript(m, ComponentScript("photo_album"));
  m.ShowFrame();
  out.WriteTemplate("mouseover", m);
}

void WritePhotoComponents(TLibraryOutput& out) {
  WriteSlideshows(out);
  WriteImageMenus(out);
  WriteTransitions(out);
  WriteMouseOver(out);
}

const TContentRegistrar registrar({"photo components", WritePhotoComponents});

}  // namespace

}  // namespace marvique::libgen
