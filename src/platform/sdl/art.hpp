// The game's pictures, drawn from their names: the 102 tile faces of the three
// tile sets, tile and card backs, bonus card faces, backgrounds, button icons,
// markers, dialogs, titles and the help picture. Nothing is loaded from disk
// except fonts; every picture is painted here at the size it is shown.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/canvas.hpp"
#include "platform/sdl/fonts.hpp"

namespace pp::sdl {

enum class TileSet { None, Mahjong, Animal, Summer };

// The tile set a material belongs to (by its name), None for other names.
TileSet TileSetOf(std::string_view material);

// The face of one tile kind, filling `out` (ivory face, rounded corners,
// the kind's picture centred). False when `material` is not a tile kind.
bool DrawTileFace(Fonts& fonts, std::string_view material, Canvas& out);
// The back of a tile of the set, filling `out`.
void DrawTileBack(TileSet set, Canvas& out);
// Colours of a tile's body: the ivory layer under the face and the back layer.
Color TileIvory();
Color TileBackColor(TileSet set);

// How a picture is stretched over a rectangle of another size: by nine
// slices (corners kept, edges and centre stretched) or as a whole.
struct Slices {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left || top || right || bottom; }
};

// Any other picture by name, drawn to fill `out`. Unknown names get a
// neutral placeholder. Returns the slices to use when the picture is later
// stretched to another size.
Slices DrawPicture(Fonts& fonts, std::string_view name, Canvas& out);

// The natural size of a picture whose size the scene does not give (GUI
// backgrounds, sprites): width and height in pixels for a screen of the
// given height.
void PictureSize(std::string_view name, int screenHeight, int& width, int& height);

// Icons on buttons ("hint", "reshuffle", "pause", "resume", "home", ...),
// drawn centred in `out` in the colour given.
bool DrawIcon(std::string_view icon, Canvas& out, Color color);

}  // namespace pp::sdl
