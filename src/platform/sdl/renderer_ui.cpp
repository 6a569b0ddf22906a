// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The UI canvas (images, buttons, texts in screen pixels) and the GUI pass.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/ads_local.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/renderer_parts.hpp"

namespace pp::sdl {

using parts::KeyOf;

namespace {

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Sizes on a geometric ladder (about 9 % apart) for pictures whose size is
// animated: they are painted once per step and scaled.
int Ladder(float v) {
  float s = 8;
  while (s < v) s *= 1.09f;
  return static_cast<int>(std::ceil(s));
}

bool Inside(SDL_FRect r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

}  // namespace

void Renderer::AddUiPicture(const GameObject& obj, const std::string& name, SDL_FRect r, Color c) {
  if (name.empty() || r.w < 0.5f || r.h < 0.5f) return;
  if (ahead_) {  // still, at its exact size (and its object not the shown one's)
    art_.Picture(name, static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h)));
    return;
  }
  // A rect whose size keeps changing (a bar, an eased dialog) is drawn from a
  // picture of a fixed size; a still one is painted at its exact size.
  SizeSeen& seen = sizes_[KeyOf(obj)];
  if (std::abs(seen.w - r.w) > 0.5f || std::abs(seen.h - r.h) > 0.5f) {
    if (seen.seen != 0) seen.changed = frame_;
    seen.w = r.w, seen.h = r.h;
  }
  seen.seen = frame_;
  const bool animated = seen.changed != 0 && frame_ < seen.changed + 30;
  // Once it settles it is painted at its exact size: that frame is built.
  if (animated && (settleFrame_ == 0 || seen.changed + 30 < settleFrame_))
    settleFrame_ = seen.changed + 30;
  if (!animated) {
    for (const float v : {r.x, r.y, r.w, r.h}) Sample(v);
    const SDL_Rect whole{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                         static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
    if (IsBackdrop(whole)) return Backdrop(items_, name, whole, c);
    const CachedPicture* pic =
        art_.Picture(name, static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h)));
    // What the copy is given moves by whole pixels: sampled, it would seem
    // to leap. The rect's own place and size were sampled above.
    const bool sampling = std::exchange(sampling_, false);
    Copy(items_, pic, SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)},
         c);
    sampling_ = sampling;
    return;
  }
  // Stretchable pictures (bars, panels) keep their ends; others scale.
  const int ph = Ladder(r.h);
  const CachedPicture* probe = art_.Picture(name, std::max(ph * 3, 24), ph);
  if (probe && probe->slices.any()) return NineSlice(items_, probe, r, c);
  const CachedPicture* pic = art_.Picture(name, Ladder(r.w), Ladder(r.h));
  Copy(items_, pic, r, c);
}

void Renderer::AddText(const std::u32string& text, const UiMesh* mesh, Vec2 origin, float scale,
                       int fontSize, Color color, bool outline, SDL_FRect box, TextAnchor anchor) {
  if (text.empty() || color.a <= 0.004f) return;
  const int size = std::max(4, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  Fonts& fonts = art_.fonts();
  // Texts of the game read best bold; the smallest stay regular.
  const Face face = UiFace(size);
  const bool bold = face == Face::SansBold;
  const float lineH = static_cast<float>(fonts.LineHeight(size, face));
  // Pen positions: from the text's mesh when it has one quad per character
  // (so mesh modifiers such as letter spacing show), else laid out here.
  std::vector<Vec2> pens;  // left edge and vertical centre of each glyph, screen pixels
  const bool useMesh = mesh && mesh->vertexCount() >= static_cast<int>(text.size()) * 4;
  if (useMesh) {
    for (size_t i = 0; i < text.size(); ++i) {
      float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
      for (int k = 0; k < 4; ++k) {
        const Vec3 p = mesh->vertices[i * 4 + static_cast<size_t>(k)].position;
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
      pens.push_back({origin.x + minX * scale, origin.y - (minY + maxY) / 2 * scale});
    }
  } else {
    // Lines split at newlines, each aligned in the box.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
      if (i == text.size() || text[i] == U'\n') lines.emplace_back(start, i), start = i + 1;
    const float total = lineH * static_cast<float>(lines.size());
    float y0 = box.y + lineH / 2;
    if (anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::MiddleCenter)
      y0 = box.y + (box.h - total) / 2 + lineH / 2;
    if (anchor == TextAnchor::LowerCenter) y0 = box.y + box.h - total + lineH / 2;
    pens.resize(text.size());
    for (size_t l = 0; l < lines.size(); ++l) {
      float w = 0;
      for (size_t i = lines[l].first; i < lines[l].second; ++i)
        w += fonts.Advance(text[i], size, face);
      float x = box.x;
      if (anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter ||
          anchor == TextAnchor::LowerCenter)
        x = box.x + (box.w - w) / 2;
      for (size_t i = lines[l].first; i < lines[l].second; ++i) {
        pens[i] = {x, y0 + lineH * static_cast<float>(l)};
        x += fonts.Advance(text[i], size, face);
      }
      if (lines[l].second < text.size())
        pens[lines[l].second] = {x, y0 + lineH * static_cast<float>(l)};
    }
  }
  // Light text gets a dark outline, dark text a light one.
  const bool light = Luma(color) > 0.5f;
  const Color edge =
      light ? Color{0.18f, 0.1f, 0.04f, 0.85f * color.a} : Color{1, 0.98f, 0.92f, 0.9f * color.a};
  // Every text gets at least a thin halo, so it reads on any picture; an
  // outlined one gets a full outline and a drop shadow.
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0 && !outline) continue;
    const bool fill = pass == 2;
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t cp = text[i];
      if (cp == U' ' || cp == U'\n' || cp == U'\t') continue;
      const bool emoji = fonts.FaceFor(Face::Sans, cp) == Face::Emoji;
      if (emoji && !fill) continue;
      // The shadow is the glyph itself, dark and offset.
      const auto kind = fill || pass == 0 ? ArtCache::GlyphKind::Fill
                        : outline         ? ArtCache::GlyphKind::Outline
                                          : ArtCache::GlyphKind::Halo;
      const CachedPicture* g = art_.Glyph(cp, size, kind, bold);
      if (!g || !g->texture) continue;
      const CachedPicture* base = fill ? g : art_.Glyph(cp, size, ArtCache::GlyphKind::Fill, bold);
      if (!base) continue;  // its outline waits for the glyph itself
      const float pad = base ? static_cast<float>(g->width - base->width) / 2 : 0;
      const float x = std::round(pens[i].x - pad);
      float y = std::round(pens[i].y - lineH / 2 - pad);
      Color c = color;
      if (pass == 0)
        c = Color{0, 0, 0, 0.35f * color.a}, y += std::max(1.0f, static_cast<float>(size) / 14);
      if (pass == 1) c = outline ? edge : WithAlpha(edge, edge.a * 0.7f);
      if (fill && emoji) c = Color{1, 1, 1, color.a};
      Copy(items_, g, SDL_FRect{x, y, static_cast<float>(g->width), static_cast<float>(g->height)},
           c);
    }
  }
}

void Renderer::AskAhead(const std::function<void()>& collect) {
  const std::size_t items = items_.size(), vertices = vertices_.size();
  art_.SetAheadOnly(true);
  collect();
  art_.SetAheadOnly(false);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(items), items_.end());
  vertices_.erase(vertices_.begin() + static_cast<std::ptrdiff_t>(vertices), vertices_.end());
}

void Renderer::PaintAhead(const World& world, int height) {
  const Fit fit = fit_;
  fit_ = Fit{};  // the scene will be laid out for the window as it is
  ahead_ = true;
  AskAhead([&] { CollectUi(world, static_cast<float>(height), Overlay{}); });
  ahead_ = false;
  fit_ = fit;
}

void Renderer::PaintAhead(const GameObject& root, int height) {
  hiddenToo_ = true;
  const std::function<void(const GameObject&)> collect = [&](const GameObject& obj) {
    CollectUiObject(obj, Overlay{}, static_cast<float>(height));
    for (const ObjectRef& child : obj.children())
      if (const GameObject* c = child.Get()) collect(*c);
  };
  AskAhead([&] { collect(root); });
  hiddenToo_ = false;
}

void Renderer::CollectUi(const World& world, float screenH, const Overlay& overlay) {
  world.ForEach([&](GameObject& obj) {
    const size_t before = items_.size();
    CollectUiObject(obj, overlay, screenH);
    if (items_.size() == before || ahead_) return;
    Drawn& d = drawn_[KeyOf(obj)];
    d.sig.ui = SigOf(before);
    d.uiStart = static_cast<std::uint32_t>(before);
    d.uiCount = static_cast<std::uint32_t>(items_.size() - before);
  });
}

void Renderer::CollectUiObject(const GameObject& obj, const Overlay& overlay, float screenH) {
  auto* rect = obj.GetComponent<UiRect>();
  auto* text = obj.GetComponent<UiText>();
  if ((!rect && !text) || (!obj.activeInHierarchy() && !hiddenToo_)) return;
  const Vec3 pos = obj.position();
  const Vec3 scale = obj.lossyScale();
  const Vec2 size = rect ? rect->size : Vec2{0, 0};
  const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
  const SDL_FRect r0{pos.x - w / 2, screenH - pos.y - h / 2, w, h};
  SDL_FRect r = fit_.Map(r0);
  auto* image = obj.GetComponent<UiImage>();
  auto* button = obj.GetComponent<UiButton>();
  if (button && rect) {
    const bool pressed = button->interactable && overlay.pointerHeld && Inside(r, overlay.pointer);
    Color mod{1, 1, 1, 1};
    if (!button->interactable) mod = Color{0.7f, 0.7f, 0.7f, 0.6f};
    if (pressed) {
      mod = Color{0.86f, 0.86f, 0.86f, 1};
      r.y += std::max(1.0f, r.h * 0.04f);
    }
    const std::string& name = image ? image->picture : button->icon;
    if (image)
      mod = Color{mod.r * image->color.r, mod.g * image->color.g, mod.b * image->color.b,
                  mod.a * image->color.a};
    AddUiPicture(obj, name.empty() ? std::string(kPlainButtonPicture) : name, r, mod);
  } else if (image && rect) {
    AddUiPicture(obj, image->picture, r, image->color);
  }
  if (text) {
    const std::u32string t = DecodeUtf8(text->text());
    const float s = std::abs(scale.y) > 0 ? std::abs(scale.y) : 1;
    AddText(t, &text->mesh(), fit_.Map(Vec2{pos.x, screenH - pos.y}), s * fit_.scale,
            text->fontSize, text->color, text->outline, r, text->alignment);
  }
}

void Renderer::CollectGui(Engine& engine, const Overlay& overlay) {
  const auto& cmds = engine.gui().commands();
  for (const GuiCommand& cmd : cmds) {
    const SDL_FRect r =
        fit_.Map(SDL_FRect{cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height});
    const GuiStyle& st = cmd.style;
    if (st.normal.background) {
      const CachedPicture* pic =
          art_.Picture(st.normal.background->name, static_cast<int>(std::lround(r.w)),
                       static_cast<int>(std::lround(r.h)));
      Copy(items_, pic, r, Color{1, 1, 1, 1});
    } else if (cmd.kind == GuiCommand::Kind::Button) {
      const bool pressed = overlay.pointerHeld && Inside(r, overlay.pointer);
      const CachedPicture* pic =
          art_.Picture(std::string(kPlainButtonPicture), static_cast<int>(std::lround(r.w)),
                       static_cast<int>(std::lround(r.h)));
      Copy(items_, pic, r, pressed ? Color{0.86f, 0.86f, 0.86f, 1} : Color{1, 1, 1, 1});
    }
    if (cmd.text.empty()) continue;
    const int size = st.fontSize > 0 ? st.fontSize : 24;
    TextAnchor anchor = st.alignment;
    if (cmd.kind == GuiCommand::Kind::Button && anchor == TextAnchor::UpperLeft)
      anchor = TextAnchor::MiddleCenter;
    AddText(DecodeUtf8(cmd.text), nullptr, Vec2{0, 0}, fit_.scale, size, st.normal.textColor, true,
            r, anchor);
  }
  AddAdPreview(engine);
}

// With --ads preview the local advert service's banner and interstitial are
// drawn as placeholders over everything else: a strip at the bottom of the
// screen while a banner is loaded, a full-screen card while an interstitial
// is shown.
void Renderer::AddAdPreview(Engine& engine) {
  const auto* ads = dynamic_cast<const LocalAdService*>(&engine.ads());
  if (ads == nullptr || !ads->preview()) return;
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const Color ink{0.35f, 0.25f, 0.15f, 1};
  const Color paper{1, 1, 1, 0.96f};
  if (ads->bannerShowing()) {
    const float bh = std::round(w * 50.0f / 360.0f);  // 50 of a phone's 360 points
    const SDL_FRect r{0, h - bh, w, bh};
    Copy(items_,
         art_.Picture(std::string(kAdPanelPicture), static_cast<int>(w), static_cast<int>(bh)), r,
         paper);
    AddText(U"Advert preview (banner)", nullptr, Vec2{0, 0}, 1, static_cast<int>(bh * 0.32f), ink,
            false, r, TextAnchor::MiddleCenter);
  }
  if (ads->interstitialShowing()) {
    const SDL_FRect r{w * 0.06f, h * 0.18f, w * 0.88f, h * 0.64f};
    Copy(items_,
         art_.Picture(std::string(kAdPanelPicture), static_cast<int>(r.w), static_cast<int>(r.h)),
         r, paper);
    AddText(U"Advert preview\n(interstitial)", nullptr, Vec2{0, 0}, 1, static_cast<int>(w * 0.06f),
            ink, false, r, TextAnchor::MiddleCenter);
  }
}

}  // namespace pp::sdl
