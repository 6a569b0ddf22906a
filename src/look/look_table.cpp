// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The one table of the game's look: every picture and clip the game names,
// bound to its painter or recipe, and the kinds of boxes and particles.
#include <string>
#include <vector>

#include "look/look.hpp"
#include "look/modes_look.hpp"
#include "look/picture_names.hpp"
#include "look/pictures.hpp"
#include "look/sounds.hpp"
#include "platform/translation.hpp"

namespace look {

namespace {

// Pictures only the look itself names: the blank face shown while a tile's
// own face is painted (each set's back is named in its row of the list).
constexpr std::string_view kBlankFace = "tile_blank";
constexpr std::string_view kCardBack = "card_back";
constexpr std::string_view kSelectionGlow = "mask_glow";
constexpr std::string_view kHintRing = "hint_ring";
constexpr std::string_view kParticleDot = "Particle";
constexpr std::string_view kParticleSparkle = "Sparkle";
constexpr std::string_view kParticleBubble = "Bubble";

using Paint = Slices (*)(TextPainter&, Canvas&);
struct Entry {
  std::string_view name;
  Paint paint;
  int width = 0, height = 0;  // the size it is painted at when none is given
  bool atStart = false;       // painted at the window's size while the start-up screen shows
  bool soft = false;          // no edge to keep sharp: a backdrop painted small and enlarged
  bool plainRows = false;     // rows mostly one colour across: kept as those colours and boxes
};

// Adapts a painter that needs neither text nor slices to the Paint signature. The painter is a
// template argument, so each use is a separate function whose address fits the table.
template <void (*F)(Canvas&)>
Slices Plain(TextPainter&, Canvas& c) {
  F(c);
  return {};
}

// A button of the end dialogs: wide there with its word in the picture, a
// pill elsewhere.
template <int kWhich>
Slices EndButton(TextPainter& t, Canvas& c) {
  // The three arrays share the index kWhich: 0 is next, 1 again and 2 home. The rows of the table
  // pick a button by that number.
  constexpr Color kBase[3] = {Rgb(76, 176, 80), Rgb(236, 150, 30), Rgb(150, 120, 96)};
  constexpr std::string_view kIcon[3] = {"next", "again", "home"};
  constexpr const char* kWord[3] = {pp::TrId("Next"), pp::TrId("Again"), pp::TrId("Home")};
  // The shape of the canvas picks the form, with both limits exclusive. 200 by 100 gets the word
  // in the picture, while 400 by 100 becomes a pill and 100 by 100 a round button, both without
  // the word.
  if (W(c) < H(c) * 3 && W(c) > H(c) * 1.4f)
    DialogButton(t, c, kBase[kWhich], kIcon[kWhich], Words(kWord[kWhich]).c_str());
  else
    Button(t, c, kBase[kWhich], kIcon[kWhich]);
  return {};
}

const Entry kPictures[] = {
    // Menu.
    {pic::kMenuBackground, Plain<MenuBackground>, 0, 0, true},
    {pic::kHelp, [](TextPainter& t, Canvas& c) { return HelpPage(t, c), Slices{}; }},
    // The tile sets' buttons, one per row of tile_sets::kList.
    {tile_sets::RowOf(TileSet::Mahjong).buttonPicture,
     [](TextPainter& t, Canvas& c) { return MahjongButton(t, c), Slices{}; }},
    {tile_sets::RowOf(TileSet::Animal).buttonPicture,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(236, 132, 48), "", U"🐼"), Slices{}; }},
    {tile_sets::RowOf(TileSet::Summer).buttonPicture,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(40, 160, 220), "", U"🍉"), Slices{}; }},
    {pic::kButtonContinue,
     [](TextPainter& t, Canvas& c) {
       return Button(t, c, Rgb(226, 170, 30), "continue"), Slices{};
     }},
    {pic::kButtonHelp,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(150, 110, 200), "help"), Slices{}; }},
    {pic::kButtonEasy,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(76, 176, 80), "easy"), Slices{}; }},
    {pic::kButtonMedium,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(236, 150, 30), "medium"), Slices{}; }},
    {pic::kButtonHard,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(216, 64, 60), "hard"), Slices{}; }},
    {pic::kButtonSoundOn,
     [](TextPainter& t, Canvas& c) {
       return Button(t, c, Rgb(236, 132, 48), "sound_on"), Slices{};
     }},
    {pic::kButtonSoundOff,
     [](TextPainter& t, Canvas& c) {
       return Button(t, c, Rgb(150, 140, 130), "sound_off"), Slices{};
     }},
    // The play screen's HUD.
    {pic::kHudTop, [](TextPainter&, Canvas& c) { return HudBand(c, true), Slices{}; }},
    {pic::kHudBottom, [](TextPainter&, Canvas& c) { return HudBand(c, false), Slices{}; }},
    {pic::kBarTrack, [](TextPainter&, Canvas& c) { return BarTrack(c); }},
    {pic::kBar, [](TextPainter&, Canvas& c) { return BarFill(c); }},
    {pic::kMarkerRun, [](TextPainter&, Canvas& c) { return Marker(c, 0), Slices{}; }},
    {pic::kMarkerHurry, [](TextPainter&, Canvas& c) { return Marker(c, 1), Slices{}; }},
    {pic::kMarkerPause, [](TextPainter&, Canvas& c) { return Marker(c, 2), Slices{}; }},
    {pic::kClock, [](TextPainter&, Canvas& c) { return Marker(c, 3), Slices{}; }},
    {pic::kCounterBadge, Plain<Badge>},
    {pic::kButtonHint,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(246, 170, 30), "hint"), Slices{}; }},
    {pic::kButtonReshuffle,
     [](TextPainter& t, Canvas& c) {
       return Button(t, c, Rgb(70, 170, 90), "reshuffle"), Slices{};
     }},
    {pic::kButtonPause,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(60, 140, 220), "pause"), Slices{}; }},
    {pic::kButtonStart,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(60, 140, 220), "start"), Slices{}; }},
    {pic::kButtonHome, EndButton<2>},
    // Dialogs and the end of a run.
    {pic::kDialogStageWon,
     [](TextPainter&, Canvas& c) { return Ribbon(c, Rgb(236, 120, 40)), Slices{}; }},
    {pic::kDialogRunWon, [](TextPainter&, Canvas& c) { return EndPanel(c, true), Slices{}; }},
    {pic::kDialogGameOver, [](TextPainter&, Canvas& c) { return EndPanel(c, false), Slices{}; }},
    {pic::kButtonNext, EndButton<0>},
    {pic::kButtonAgain, EndButton<1>},
    // The deal scene's own.
    {pic::kButtonUndo,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(120, 110, 200), "undo"), Slices{}; }},
    {pic::kButtonRedo,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(120, 110, 200), "redo"), Slices{}; }},
    {pic::kButtonRestart,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(216, 96, 60), "restart"), Slices{}; }},
    {pic::kButtonShare,
     [](TextPainter& t, Canvas& c) {
       if (W(c) < H(c) * 3 && W(c) > H(c) * 1.4f)
         DialogButton(t, c, Rgb(60, 140, 220), "share", Words(pp::TrId("Share")).c_str());
       else
         Button(t, c, Rgb(60, 140, 220), "share");
       return Slices{};
     }},
    {pic::kTextGameover,
     [](TextPainter& t, Canvas& c) {
       return BigWords(t, c, Words("GAME OVER").c_str(), Rgb(255, 110, 80)), Slices{};
     }},
    {pic::kTextNewRecord,
     [](TextPainter& t, Canvas& c) {
       return BigWords(t, c, Words("NEW RECORD!").c_str(), Rgb(255, 210, 60)), Slices{};
     }},
    // Behind the board.
    {pic::kPlayback, [](TextPainter&, Canvas& c) { return PlayBackground(c, false), Slices{}; }, 0,
     0, false, true},
    {tile_sets::RowOf(TileSet::Summer).stagePicture,
     [](TextPainter&, Canvas& c) { return PlayBackground(c, true), Slices{}; }, 0, 0, false, false,
     true},
    {pic::kPlayWindmill, Plain<Windmill>},
    {pic::kPlayWindmillFan, Plain<WindmillFan>},
    // Bonus cards.
    {pic::kBonus5s, [](TextPainter& t, Canvas& c) { return SecondsCardFace(t, c, 5), Slices{}; }},
    {pic::kBonus10s, [](TextPainter& t, Canvas& c) { return SecondsCardFace(t, c, 10), Slices{}; }},
    {pic::kBonus15s, [](TextPainter& t, Canvas& c) { return SecondsCardFace(t, c, 15), Slices{}; }},
    {pic::kBonus20s, [](TextPainter& t, Canvas& c) { return SecondsCardFace(t, c, 20), Slices{}; }},
    {pic::kBonusHint,
     [](TextPainter& t, Canvas& c) {
       return CardFace(t, c, Rgb(250, 176, 40), U"+1", "hint"), Slices{};
     }},
    {pic::kBonusReshuffle,
     [](TextPainter& t, Canvas& c) {
       return CardFace(t, c, Rgb(120, 190, 80), U"+1", "reshuffle"), Slices{};
     }},
    {kCardBack, Plain<CardBack>},
    // Marks over the board and particles.
    {kSelectionGlow, [](TextPainter&, Canvas& c) { return SelectionGlow(c); }, 96, 120},
    {kHintRing, [](TextPainter&, Canvas& c) { return HintRing(c); }, 96, 120},
    {kParticleDot, Plain<ParticleDot>, 48, 48},
    {kParticleSparkle, Plain<ParticleSparkle>, 48, 48},
    {kParticleBubble, Plain<ParticleBubble>, 48, 48},
    // What the engine asks for by itself.
    {pp::kPlainButtonPicture,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(236, 132, 48), ""), Slices{}; }},
    {pp::kAdPanelPicture, [](TextPainter&, Canvas& c) { return DialogPanel(c); }},
    // The page beside the classic game.
    {modes::kButtonModes,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(60, 150, 200), "modes"), Slices{}; }},
    {modes::kButton,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(70, 130, 200), ""), Slices{}; }},
    {modes::kButtonPlay,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(60, 160, 80), "play"), Slices{}; }},
    {modes::kButtonBack,
     [](TextPainter& t, Canvas& c) { return Button(t, c, Rgb(150, 120, 90), "back"), Slices{}; }},
    {modes::kPanel, [](TextPainter&, Canvas& c) { return DialogPanel(c); }},
    {modes::kChip, [](TextPainter&, Canvas& c) { return Chip(c), Slices{}; }},
};

// A recipe makes the samples of a sound for the rate it is given, as signed 16-bit values, so no
// audio is stored here.
struct Clip {
  std::string_view name;
  std::vector<std::int16_t> (*recipe)(int rate);
};
const Clip kClips[] = {
    {"Select", Click}, {"Paired", Chime},     {"Reshuffle", Riffle},     {"Start", Whoosh},
    {"Good", Sparkle}, {"StageWon", Fanfare}, {"GameOver", FallingTone},
};

// The 34 faces of a set: painted ahead of a turn, the blank face standing
// in until a face is ready, the set's back on the other side.
void AddTileSet(pp::Painters& painters, TileSet set) {
  const std::string_view prefix = tile_sets::PrefixOf(set);
  for (const std::string& name : tile_sets::MaterialNames(set)) {
    pp::PictureLook look;
    const std::string kind = name.substr(prefix.size());
    if (set == TileSet::Mahjong) {
      look.paint = [kind](TextPainter& t, Canvas& c) {
        if (!DrawMahjongFace(t, kind, c)) Placeholder(c);
        return Slices{};
      };
    } else {
      const char32_t emoji = EmojiOf(set, std::stoi(kind));
      look.paint = [emoji, kind](TextPainter& t, Canvas& c) {
        DrawEmojiFace(t, emoji, kind, c);
        return Slices{};
      };
    }
    look.turns = true;
    look.standIn = std::string(kBlankFace);
    look.back = tile_sets::RowOf(set).tileBack;
    look.hasEdge = true;
    look.edge = TileBackColor(set);
    painters.AddPicture(name, std::move(look));
  }
  pp::PictureLook back;
  back.paint = [set](TextPainter&, Canvas& c) { return DrawTileBack(set, c), Slices{}; };
  back.turns = true;
  painters.AddPicture(tile_sets::RowOf(set).tileBack, std::move(back));
}

}  // namespace

void RegisterLook(pp::Painters& painters) {
  for (const Entry& e : kPictures) {
    pp::PictureLook look;
    look.paint = e.paint;
    look.width = e.width, look.height = e.height;
    look.paintAtStart = e.atStart;
    look.soft = e.soft;
    look.plainRows = e.plainRows;
    painters.AddPicture(std::string(e.name), std::move(look));
  }
  for (const tile_sets::Row& row : tile_sets::kList) AddTileSet(painters, row.set);
  pp::PictureLook blank;
  blank.paint = [](TextPainter&, Canvas& c) { return DrawBlankFace(c), Slices{}; };
  blank.turns = true;
  painters.AddPicture(std::string(kBlankFace), std::move(blank));
  painters.SetPlaceholder([](TextPainter&, Canvas& c) { return Placeholder(c), Slices{}; });
  for (const Clip& clip : kClips) painters.AddSound(std::string(clip.name), clip.recipe);
}

pp::MeshKind TileKind() {
  pp::MeshKind k;
  k.frontLayer = 0.62f;
  k.frontColor = TileIvory();
  k.hasSideColor = true;
  k.sideColor = TileBackColor(TileSet::Mahjong);
  k.backPicture = tile_sets::RowOf(TileSet::Mahjong).tileBack;
  k.shadow = true;
  return k;
}

// Like a tile, but with no ivory front layer: the card's face is the whole picture from CardFace.
pp::MeshKind CardKind() {
  pp::MeshKind k;
  k.hasSideColor = true;
  k.sideColor = Rgb(236, 190, 90);  // a gold edge
  k.backPicture = std::string(kCardBack);
  k.shadow = true;
  return k;
}

pp::MeshKind MaskKind() {
  pp::MeshKind k;
  k.shape = pp::MeshKind::Shape::Halo;
  k.haloPicture = std::string(kSelectionGlow);
  // Over the selected tile, so its neighbours never hide it.
  k.above = true;
  k.grow = 0.06f;
  // Base and amplitude add up to 1, as in HintKind. The amplitude here is small, so the glow
  // changes less than the hint ring does.
  k.pulseBase = 0.88f, k.pulseAmplitude = 0.12f, k.pulseRate = 6.0;
  k.keepAlpha = true;
  return k;
}

pp::MeshKind HintKind() {
  pp::MeshKind k;
  k.shape = pp::MeshKind::Shape::Halo;
  k.haloPicture = std::string(kHintRing);
  k.above = true;
  k.whiten = 0.25f;
  k.pulseBase = 0.6f, k.pulseAmplitude = 0.4f;
  // This offset and scale are set just for the hint; MaskKind leaves them at their defaults.
  k.pulseOffset = 0.5, k.pulseScale = 0.5, k.pulseRate = 7.0;
  return k;
}

pp::MeshKind WordKind() {
  pp::MeshKind k;
  // Asks for the front alone and leaves the rest at the defaults, with no back picture, side
  // colour or shadow.
  k.shape = pp::MeshKind::Shape::Front;
  return k;
}

void SetParticles(pp::ParticleSystem& system, Particles kind) {
  // Every field touched here is written whatever the kind, so a system can be switched from one
  // kind to another without keeping old settings. Dots fade; sparkles fade and spin; bubbles are
  // blended and do neither.
  system.texture = std::string(kind == Particles::Dots       ? kParticleDot
                               : kind == Particles::Sparkles ? kParticleSparkle
                                                             : kParticleBubble);
  system.blended = kind == Particles::Bubbles;
  system.fades = kind != Particles::Bubbles;
  system.spins = kind == Particles::Sparkles;
}

}  // namespace look
