// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Buttons, the bonus cards and the help page: the pictures that carry text
// or emoji of their own.
#include <cmath>
#include <string>
#include <vector>

#include "look/help_text.hpp"
#include "look/pictures.hpp"
#include "platform/engine.hpp"

namespace look {

namespace {

constexpr Color kBrown = Rgb(120, 62, 22);

}  // namespace

// Turns an English message id into code points for the text painter, translated when an engine
// exists. The look-up happens on each call, so the picture gets the language in force when it is
// painted.
std::u32string Words(std::string_view english) {
  // Pictures may be painted where no engine runs (tests of the painters).
  return pp::DecodeUtf8(pp::Engine::Exists() ? pp::Tr(english) : std::string(english));
}

std::vector<std::u32string> Lines(const std::u32string& text) {
  // Starting with one empty line means empty text gives one line, not none. "a\n\nb" gives "a", ""
  // and "b", and HelpPage shows the middle one as a gap.
  std::vector<std::u32string> lines(1);
  for (char32_t cp : text)
    if (cp == U'\n')
      lines.emplace_back();
    else
      lines.back() += cp;
  return lines;
}

// A pill button with a lip, a gloss and a round badge on the left for its
// icon (the label is the button's own text, drawn over the picture).
void Button(TextPainter& fonts, Canvas& c, Color base, std::string_view icon,
            const char32_t* emoji) {
  const float w = W(c), h = H(c);
  // A canvas whose sides differ by less than 2 pixels becomes a disc with a centred icon; others
  // become a pill with a badge.
  const bool round = std::abs(w - h) < 2;
  const float lip = std::max(2.0f, h * 0.07f);
  // The body is what the lip leaves: at height 100 the lip is 7 and the body 93. MahjongButton and
  // DialogButton repeat this as H * 0.93, so change them together.
  const float bh = h - lip;
  const float r = round ? w / 2 : bh / 2;
  // The lip is the same shape in a darker shade, shifted down. It goes first so that the body
  // covers all but its lower rim.
  c.FillRoundRect(0, lip, w, bh, r, Shade(base, 0.62f));
  c.FillRoundRectGradient(0, 0, w, bh, r, Shade(base, 1.22f), Shade(base, 0.92f));
  c.FillRoundRect(w * 0.06f, bh * 0.07f, w * 0.88f, bh * 0.4f, r * 0.8f, Color{1, 1, 1, 0.2f});
  c.StrokeRoundRect(1, 1, w - 2, bh - 2, r, std::max(1.0f, h * 0.025f), Color{1, 1, 1, 0.35f});
  if (round) {
    // The icon gets a canvas of its own because DrawIcon fills and centres on the whole canvas it
    // is given.
    Canvas ic(static_cast<int>(w * 0.62f), static_cast<int>(bh * 0.62f));
    DrawIcon(icon, ic, kWhite);
    // The position is rounded to whole pixels, so the icon is copied at its own size without
    // falling between pixels.
    c.Draw(ic, std::round((w - W(ic)) / 2), std::round((bh - H(ic)) / 2), W(ic), H(ic));
    // Leaving here means a round button ignores the emoji and shows just the icon.
    return;
  }
  const float d = bh * 0.74f;
  // The badge sits 0.14 of the body height from the left. At height 100 the body is 93, the badge
  // is 68.8 across and its centre is at x 47.4, y 46.5.
  const float bx = bh * 0.14f + d / 2, by = bh / 2;
  c.FillCircle(bx, by, d / 2, Color{1, 1, 1, 0.28f});
  if (emoji) {
    // Just the first code point is used, so an emoji built from a sequence would lose its rest. An
    // empty picture falls through to the icon below.
    Canvas e = fonts.Emoji(emoji[0], static_cast<int>(d * 0.74f));
    if (!e.empty()) {
      c.Draw(e, std::round(bx - W(e) / 2), std::round(by - H(e) / 2), W(e), H(e));
      return;
    }
  }
  Canvas ic(static_cast<int>(d * 0.78f), static_cast<int>(d * 0.78f));
  DrawIcon(icon, ic, kWhite);
  c.Draw(ic, std::round(bx - W(ic) / 2), std::round(by - H(ic) / 2), W(ic), H(ic));
}

void MahjongButton(TextPainter& fonts, Canvas& c) {
  // An empty icon name matches nothing in DrawIcon, so Button leaves the badge blank for the tile
  // drawn next.
  Button(fonts, c, Rgb(34, 150, 106), "", nullptr);
  // The badge: a tiny red-dragon tile.
  const float h = H(c) * 0.93f;
  // These are Button's own badge measures worked out again; they must follow any change there or
  // the tile slips off the badge.
  const float d = h * 0.74f;
  const float bx = h * 0.14f + d / 2, by = h / 2;
  const float tw = d * 0.62f, th = d * 0.8f;
  // The green back goes first and slightly lower, so that a strip of it shows under the ivory
  // face.
  c.FillRoundRect(bx - tw / 2, by - th / 2 + d * 0.04f, tw, th, tw * 0.15f, Rgb(24, 100, 72));
  c.FillRoundRect(bx - tw / 2, by - th / 2, tw, th * 0.93f, tw * 0.15f, Rgb(255, 250, 236));
  TextStyle st;
  st.face = Face::Cjk;
  st.size = static_cast<int>(th * 0.62f);
  st.color = Rgb(200, 38, 44);
  st.outline = std::max(0.5f, th * 0.02f);
  // An outline in the text's own colour makes the strokes thicker rather than framing them.
  st.outlineColor = st.color;
  fonts.DrawText(c, U"中", st, bx, by - th * 0.02f);
}

void DialogButton(TextPainter& fonts, Canvas& c, Color base, std::string_view icon,
                  const char32_t* word) {
  Button(fonts, c, base, icon, nullptr);
  // Words on the wide buttons that carry no label of their own.
  const float h = H(c) * 0.93f;
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(h * 0.36f);
  st.color = kWhite;
  st.outline = std::max(1.0f, h * 0.03f);
  st.outlineColor = Rgb(0, 0, 0, 0.35f);
  // The word is centred in the space right of the badge, not on the button. On a 300 by 100 canvas
  // h is 93, left is 83.7 and the centre comes to 182.6, with 188.4 as the widest the word may be.
  const float left = h * 0.9f;
  fonts.DrawText(c, word, st, left + (W(c) - left - h * 0.2f) / 2, h / 2, W(c) - left - h * 0.3f);
}

void BigWords(TextPainter& fonts, Canvas& c, const char32_t* words, Color fill) {
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(H(c) * 0.62f);
  st.color = fill;
  // The lower bound keeps the outline visible on small canvases, where 6% of the height would be
  // under 2 pixels; the shadow has the same bound.
  st.outline = std::max(2.0f, H(c) * 0.06f);
  st.outlineColor = Rgb(60, 20, 10, 0.9f);
  st.shadow = std::max(2.0f, H(c) * 0.05f);
  fonts.DrawText(c, words, st, W(c) / 2, H(c) / 2, W(c) * 0.96f);
}

void CardFace(TextPainter& fonts, Canvas& c, Color badge, const std::u32string& label,
              std::string_view icon) {
  const float w = W(c), h = H(c);
  const float r = w * 0.1f;
  c.FillRoundRectGradient(0, 0, w, h, r, Rgb(255, 251, 236), Rgb(250, 228, 180));
  // Both insets are taken from the width, so the frame keeps an equal margin on all four sides of
  // a card that isn't square.
  c.StrokeRoundRect(w * 0.05f, w * 0.05f, w * 0.9f, h - w * 0.1f, r * 0.7f,
                    std::max(1.5f, w * 0.03f), Rgb(222, 164, 60));
  const float cy = h * 0.4f, br = w * 0.3f;
  c.FillCircle(w / 2, cy + br * 0.06f, br, Color{0, 0, 0, 0.18f});
  c.FillCircleGradient(w / 2, cy, br, Shade(badge, 1.25f), badge);
  Canvas ic(static_cast<int>(br * 1.3f), static_cast<int>(br * 1.3f));
  // DrawIcon knows no "clock", so it is drawn here: a rim, one hand straight up and one pointing
  // to about four o'clock.
  if (icon == "clock") {
    const float s = W(ic);
    ic.StrokeCircle(s / 2, s / 2, s * 0.36f, s * 0.09f, kWhite);
    ic.Line(s / 2, s / 2, s / 2, s * 0.26f, s * 0.08f, kWhite);
    ic.Line(s / 2, s / 2, s * 0.68f, s * 0.58f, s * 0.08f, kWhite);
  } else {
    DrawIcon(icon, ic, kWhite);
  }
  c.Draw(ic, std::round(w / 2 - W(ic) / 2), std::round(cy - H(ic) / 2), W(ic), H(ic));
  TextStyle st;
  st.face = Face::SansBold;
  st.size = static_cast<int>(w * 0.26f);
  st.color = Shade(badge, 0.7f);
  fonts.DrawText(c, label, st, w / 2, h * 0.8f, w * 0.86f);
}

void SecondsCardFace(TextPainter& text, Canvas& c, int secs) {
  std::u32string label = U"+";
  // to_string gives plain ASCII digits, whose codes are the same in UTF-32, so a cast is enough:
  // 15 becomes "+15s".
  for (char d : std::to_string(secs)) label += static_cast<char32_t>(d);
  label += U"s";
  // Tested from the highest step down, so 15 fails the first test and takes the second colour;
  // anything under 10 takes the last.
  const Color badge = secs >= 20   ? Rgb(226, 80, 120)
                      : secs >= 15 ? Rgb(160, 100, 220)
                      : secs >= 10 ? Rgb(60, 170, 200)
                                   : Rgb(70, 150, 230);
  CardFace(text, c, badge, label, "clock");
}

void CardBack(Canvas& c) {
  const float w = W(c), h = H(c), r = w * 0.1f;
  c.FillRoundRectGradient(0, 0, w, h, r, Rgb(236, 96, 80), Rgb(176, 48, 56));
  c.StrokeRoundRect(w * 0.07f, w * 0.07f, w * 0.86f, h - w * 0.14f, r * 0.7f,
                    std::max(1.5f, w * 0.03f), Rgb(255, 214, 120));
  Star(c, w / 2, h / 2, w * 0.26f, Rgb(255, 214, 120));
  // The smaller, paler star goes on top of the first as its highlight.
  Star(c, w / 2, h / 2, w * 0.13f, Rgb(255, 240, 190));
}

// The help's key table: where the keys and their meanings stand, as shares
// of the picture's width, with a twentieth of it between the two columns.
constexpr float kKeyColumn[2] = {0.07f, 0.31f};
constexpr float kActionColumn[2] = {0.36f, 0.94f};

// The rules and the keys on one page, with a drawn board showing a link with
// two turns. The words are the chosen language's.
void HelpPage(TextPainter& fonts, Canvas& c) {
  const float w = W(c), h = H(c);
  Panel(c, Rgb(255, 250, 238), Rgb(250, 232, 200), Rgb(220, 170, 100));
  TextStyle title;
  title.face = Face::SansBold;
  title.size = static_cast<int>(w * 0.075f);
  title.color = kBrown;
  fonts.DrawText(c, Words(kHelpTitle), title, w / 2, h * 0.065f, w * 0.9f);

  // Example board: 5 x 4 cells; the two red tiles are linked over the top
  // with two turns, since every shorter path is blocked.
  const int cols = 5, rows = 4;
  const float cw = w * 0.07f, ch = cw * 1.3f;
  const float bx = (w - cw * cols) / 2, by = h * 0.11f;
  const int wall[][2] = {{2, 1}, {2, 2}, {2, 3}, {0, 1}, {0, 2}, {4, 2}, {4, 3}, {3, 3}, {0, 3}};
  auto cell = [&](int x, int y) {
    return Vec2{bx + (static_cast<float>(x) + 0.5f) * cw, by + (static_cast<float>(y) + 0.5f) * ch};
  };
  auto tile = [&](int x, int y, Color face, bool mark) {
    const Vec2 p = cell(x, y);
    c.FillRoundRect(p.x - cw * 0.44f, p.y - ch * 0.42f, cw * 0.88f, ch * 0.9f, cw * 0.12f,
                    Rgb(34, 128, 96));
    c.FillRoundRect(p.x - cw * 0.44f, p.y - ch * 0.46f, cw * 0.88f, ch * 0.86f, cw * 0.12f,
                    Rgb(255, 250, 236));
    c.FillCircle(p.x, p.y - ch * 0.03f, cw * 0.22f, face);
    if (mark)
      c.StrokeRoundRect(p.x - cw * 0.5f, p.y - ch * 0.52f, cw, ch * 1.02f, cw * 0.15f, cw * 0.07f,
                        Rgb(255, 190, 40));
  };
  for (auto& wxy : wall) tile(wxy[0], wxy[1], Rgb(150, 160, 175), false);
  const Vec2 a = cell(1, 2), c1 = cell(1, 0), c2 = cell(3, 0), b = cell(3, 2);
  const float lt = cw * 0.1f;
  for (auto [p, q] : {std::pair{a, c1}, std::pair{c1, c2}, std::pair{c2, b}}) {
    c.Line(p.x, p.y, q.x, q.y, lt * 2.2f, Rgb(255, 200, 60, 0.45f));
    c.Line(p.x, p.y, q.x, q.y, lt, Rgb(255, 140, 30));
  }
  tile(1, 2, Rgb(200, 38, 44), true);
  tile(3, 2, Rgb(200, 38, 44), true);

  // The rules, a paragraph at a time, each line shrunk to fit if need be.
  TextStyle body;
  body.size = static_cast<int>(w * 0.033f);
  body.color = kInk;
  const float step = static_cast<float>(body.size) * 1.42f;
  float y = by + ch * rows + h * 0.035f;
  for (const char* rule : kHelpRules) {
    for (const std::u32string& line : Lines(Words(rule))) {
      if (!line.empty()) fonts.DrawText(c, line, body, w / 2, y, w * 0.86f);
      y += step;
    }
    y += step * 0.4f;
  }

  // The keys: each key on the left, what it does on the right. Each text keeps
  // to its own column (shrunk to fit it if need be), so a gap always parts them.
  TextStyle heading = title;
  heading.size = static_cast<int>(w * 0.045f);
  fonts.DrawText(c, Words(kHelpKeysTitle), heading, w / 2, y + step * 0.3f, w * 0.9f);
  y += step * 1.4f;
  TextStyle key = body;
  key.face = Face::SansBold;
  key.color = kBrown;
  for (const KeyHelp& k : kKeyHelp) {
    fonts.DrawText(c, Words(k.keys), key, w * (kKeyColumn[0] + kKeyColumn[1]) / 2, y,
                   w * (kKeyColumn[1] - kKeyColumn[0]));
    fonts.DrawText(c, Words(k.action), body, w * (kActionColumn[0] + kActionColumn[1]) / 2, y,
                   w * (kActionColumn[1] - kActionColumn[0]));
    y += step;
  }

  TextStyle foot = body;
  foot.color = Rgb(170, 110, 60);
  foot.size = static_cast<int>(w * 0.034f);
  fonts.DrawText(c, Words(kHelpFoot), foot, w / 2, h * 0.955f, w * 0.9f);
}

}  // namespace look
