// Intro 2: the cover of KIRNA issue 1. Full-bleed art of the drowned king on his throne in
// a flooded hall, under the masthead and the issue's cover lines.
#include <cmath>

#include "pictures/pictures.h"
#include "raster/noise.h"
#include "raster/pixel_craft.h"
#include "raster/scenery.h"
#include "raster/shapes.h"
#include "raster/text.h"

namespace picgen {
namespace {

// Paints the whole cover back to front on one canvas: hall, light shafts, pillars, throne and
// king, bubbles, then the water below them. The helpers share no state but the canvas and the
// constants here, so the call order in paint_cover alone decides what covers what. The finished
// art is reduced to a few colour ramps before any lettering goes on. Random details come from
// fixed seeds, so repeated runs place them alike.
constexpr int kWaterline = 352;
// Both the hall's gradient and the pillars are built around this point; moving it shifts them
// together, but not the king, who has his own x.
constexpr double kVanishX = 330, kVanishY = 250;
constexpr double kKingX = 420;

// Dividing x by 1.4 stretches the bright patch sideways. The dark end is reached 340 pixels above
// or below the vanishing point, but only 476 to its left or right.
Rgb hall(double x, double y) {
  // Murky green-blue, lighter towards the far end of the hall.
  double r = std::hypot((x - kVanishX) / 1.4, y - kVanishY);
  Rgb c = lerp(hex(0x2A6A6A), hex(0x04121A), smoothstep(0, 340, float(r)));
  return c * (0.85f + 0.3f * fbm(x * 0.01, y * 0.01, 4, 2));
}

// Pillars recede towards the vanishing point in pairs.
void paint_pillars(Canvas& c) {
  // Counts down so the farthest pair is painted first and nearer pillars overlap it. At k = 6
  // depth is 4.3, putting the pair about 70 pixels either side of the vanishing point; at k = 0
  // they stand 300 away, at x = 30 and 630.
  for (int k = 6; k >= 0; --k) {
    double depth = 1.0 + k * 0.55;  // 1 = nearest
    double s = 1 / depth;
    // Dividing by 6.5 rather than 6 stops the farthest pair at about 0.92, so it keeps a trace of
    // its own stone colour.
    float fog = clamp01(float(k) / 6.5f);
    for (double side : {-1.0, 1.0}) {
      double cx = kVanishX + side * 300 * s;
      double w = 34 * s;
      double top = kVanishY - 330 * s, bottom = kWaterline + 40 * s;
      Rgb lit = lerp(hex(0x7A9A8A), hex(0x1A3A3A), fog), dark = lerp(hex(0x1A2A2A), hex(0x0E2228), fog);
      fill_polygon(c, rect_path(cx - w, top, cx + w, bottom), [&](double x, double y) {
        float t = float((x - (cx - w)) / (2 * w));
        // Round column: light from the centre of the hall.
        float shade = side > 0 ? 1 - t : t;
        // Squaring makes the light fall off quickly round the column: halfway across, shade is 0.5
        // but only a quarter of the lit colour is mixed in.
        Rgb col = lerp(dark, lit, shade * shade);
        // Weed needs both a high noise value and nearness to the water. It starts 120 * s above
        // the waterline, so on the nearest pillar it thickens from y = 232 to 352, and on distant
        // ones the band shrinks with them.
        float weed = smoothstep(0.55f, 0.7f, fbm(x * 0.08, y * 0.03, 3, 5)) * smoothstep(float(kWaterline - 120 * s), float(kWaterline), float(y));
        return lerp(col, hex(0x1E3A1A), weed * 0.7f);
      });
      // Capital and base rings.
      fill_polygon(c, rect_path(cx - w * 1.3, top + 20 * s, cx + w * 1.3, top + 36 * s), lit * 0.9f);
      fill_polygon(c, rect_path(cx - w * 1.25, kWaterline - 40 * s, cx + w * 1.25, kWaterline - 30 * s), dark * 1.2f);
    }
  }
}

// Each shaft takes three numbers from the generator in a fixed order: position, width, lean. An
// extra draw inside the loop would move every later shaft.
void paint_light_shafts(Canvas& c) {
  Prng rng(7);
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(250, 560), w = rng.range(10, 34), lean = rng.range(-60, -20);
    // The top is 2w wide and the foot 2.9w, so w = 20 spreads from 40 to 58 pixels. Lean is
    // negative, which carries the foot to the left.
    Path shaft = {{x - w, 0}, {x + w, 0}, {x + lean + w * 2.4, kWaterline}, {x + lean - w * 0.5, kWaterline}};
    fill_contours(c, {shaft}, [&](double, double y) {
      return lerp(hex(0xC8FFF0), hex(0x60C0B0), float(y / kWaterline));
    }, 0.13f);
  }
}

// Everything hangs off x and seat, so the figure can be moved by changing those two. Later shapes
// cover earlier ones, which is why the order runs from throne back to robe, arms, skull and crown.
void paint_throne_and_king(Canvas& c) {
  const double x = kKingX, seat = 300;
  glow(c, x, seat - 100, 220, hex(0x30A090), 0.45f);
  // High throne back with a pointed arch, studded with gold.
  Path back = {{x - 70, seat + 40}, {x - 70, seat - 130}, {x - 40, seat - 200}, {x, seat - 232},
               {x + 40, seat - 200}, {x + 70, seat - 130}, {x + 70, seat + 40}};
  fill_polygon(c, back, [&](double px, double py) {
    float t = float((px - (x - 70)) / 140);
    return lerp(hex(0x3A4A48), hex(0x1A2422), t) * (0.9f + 0.2f * fbm(px * 0.1, py * 0.1, 2, 8));
  });
  stroke_polyline(c, {{x - 62, seat + 40}, {x - 62, seat - 126}, {x - 34, seat - 192}, {x, seat - 220},
                      {x + 34, seat - 192}, {x + 62, seat - 126}, {x + 62, seat + 40}}, 4, hex(0xB08A30));
  fill_disc(c, x, seat - 190, 9, hex(0x30E0C0));
  glow(c, x, seat - 190, 30, hex(0x30E0C0), 0.6f);
  // Robe: a great drape over the knees, sea-green and rotten, gold trimmed.
  Path robe = {{x - 52, seat - 104}, {x + 52, seat - 104}, {x + 74, seat + 60}, {x - 74, seat + 60}};
  fill_polygon(c, robe, [&](double px, double py) {
    // Folds repeat about every 25 pixels across. The inner sine shifts them by up to 8 pixels as y
    // changes, so they wander instead of falling straight, and the result stays within 0 to 1 for
    // lerp.
    float fold = 0.5f + 0.5f * float(std::sin(px * 0.25 + std::sin(py * 0.05) * 2));
    return lerp(hex(0x1A3A30), hex(0x3A6A50), fold * 0.7f) * (0.8f + 0.3f * fbm(px * 0.05, py * 0.05, 3, 9));
  });
  stroke_line(c, {x - 4, seat - 60}, {x - 8, seat + 60}, 5, hex(0xC09A3A));
  // The robe hangs open on a bare ribcage.
  fill_polygon(c, {{x - 26, seat - 104}, {x + 26, seat - 104}, {x + 8, seat - 56}, {x - 8, seat - 56}}, hex(0x0C1614));
  // The ribs shorten by 3 a side per step, from 20 to 8, to follow the opening as it narrows from
  // 26 to 8. Widening them would spill bone over the robe.
  for (int r = 0; r < 5; ++r) {
    double ry = seat - 96 + r * 9, rw = 20 - r * 3;
    stroke_polyline(c, {{x - rw, ry + 4}, {x - rw * 0.5, ry}, {x + rw * 0.5, ry}, {x + rw, ry + 4}}, 2.5, hex(0xC8C0A0));
  }
  stroke_line(c, {x, seat - 104}, {x, seat - 56}, 3, hex(0xB8B090));
  // Gold pauldrons on the shoulders.
  for (double side : {-1.0, 1.0}) {
    fill_ellipse(c, x + side * 50, seat - 100, 22, 14, hex(0x8A6A20));
    fill_ellipse(c, x + side * 48, seat - 104, 16, 8, hex(0xE8C060));
  }
  // Skeletal arms on the armrests, a sword across the lap.
  for (double side : {-1.0, 1.0}) {
    fill_polygon(c, rect_path(x + side * 86 - 16, seat - 20, x + side * 86 + 16, seat - 6), hex(0x2A3432));
    stroke_line(c, {x + side * 50, seat - 96}, {x + side * 70, seat - 40}, 9, hex(0x2E5040));
    stroke_line(c, {x + side * 70, seat - 40}, {x + side * 84, seat - 18}, 5, hex(0xC8C0A0));
    for (int f = 0; f < 4; ++f) stroke_line(c, {x + side * (80 + f * 3), seat - 18}, {x + side * (82 + f * 3), seat - 6}, 2, hex(0xC8C0A0));
  }
  stroke_line(c, {x - 96, seat - 2}, {x + 92, seat - 26}, 5, hex(0xA8B0B8));
  // Same line as the blade but thinner, so it reads as a glint along the middle; drawn first, it
  // would be hidden.
  stroke_line(c, {x - 96, seat - 2}, {x + 92, seat - 26}, 1.5, hex(0xFFFFFF));
  stroke_line(c, {x + 80, seat - 42}, {x + 86, seat - 12}, 5, hex(0xC09A3A));
  stroke_line(c, {x + 92, seat - 26}, {x + 110, seat - 29}, 6, hex(0x6A4A20));
  fill_disc(c, x + 112, seat - 29, 5, hex(0xE8C060));
  // Skull, beard of weed, a crown of tarnished gold.
  const double hx = x, hy = seat - 128;
  // Both strands start at hy + 20, inside the jaw painted next, so their roots are hidden and they
  // seem to grow from under it.
  stroke_polyline(c, {{hx - 12, hy + 20}, {hx - 16, hy + 60}, {hx - 10, hy + 92}}, 4, hex(0x2A5A30), 0.8f);
  stroke_polyline(c, {{hx + 12, hy + 20}, {hx + 18, hy + 56}, {hx + 12, hy + 84}}, 4, hex(0x2A5A30), 0.8f);
  fill_ellipse(c, hx, hy, 24, 28, hex(0xD8D0B0));
  fill_ellipse(c, hx + 6, hy - 4, 14, 18, hex(0xF0E8D0));
  fill_polygon(c, rect_path(hx - 14, hy + 18, hx + 14, hy + 34), hex(0xC8C0A0));
  // Five dark slits, 5 pixels apart, cut the jaw into teeth.
  for (int t = -2; t <= 2; ++t) c.fill_rect(int(hx + t * 5 - 1), int(hy + 22), int(hx + t * 5 + 1), int(hy + 32), hex(0x202020));
  for (double side : {-1.0, 1.0}) {
    fill_ellipse(c, hx + side * 10, hy + 2, 7, 8, hex(0x0A0A0A));
    fill_disc(c, hx + side * 10, hy + 3, 2.5, hex(0x60FFE0));
    glow(c, hx + side * 10, hy + 3, 22, hex(0x40FFD0), 0.7f);
  }
  fill_polygon(c, {{hx - 3, hy + 12}, {hx + 3, hy + 12}, {hx, hy + 6}}, hex(0x202020));
  Path crown = {{hx - 28, hy - 18}, {hx - 32, hy - 50}, {hx - 18, hy - 34}, {hx - 8, hy - 58},
                {hx + 2, hy - 36}, {hx + 14, hy - 60}, {hx + 20, hy - 34}, {hx + 34, hy - 50}, {hx + 28, hy - 18}};
  fill_polygon(c, crown, [](double px, double) {
    // The absolute value keeps the blend within 0 to 1 and gives a bright band about every 16
    // pixels.
    return lerp(hex(0xFFE080), hex(0x8A6010), float(std::fabs(std::sin(px * 0.2))));
  });
  fill_disc(c, hx + 2, hy - 26, 4, hex(0xE02040));
  glow(c, hx + 14, hy - 56, 14, hex(0xFFFFD0), 0.9f);
}

void paint_bubbles(Canvas& c) {
  Prng rng(42);
  for (int i = 0; i < 70; ++i) {
    // The radius starts at 1.5 so that the ring's inner radius, r - 1, stays above zero.
    double x = rng.range(300, 560), y = rng.range(40, kWaterline), r = rng.range(1.5, 5);
    fill_ring(c, x, y, r - 1, r, hex(0xC0FFF0), 0.5f);
    fill_disc(c, x - r * 0.3, y - r * 0.3, r * 0.3, hex(0xFFFFFF), 0.6f);
  }
}

// Text at scale 1 stays unsmoothed with a thin outline and a short shadow; larger text gets
// smoothing and heavier edges.
TextStyle cover_line(Rgb colour, int scale) {
  TextStyle s = plain(colour, scale);
  s.smooth = scale > 1;
  s.outline = scale > 1 ? 2 : 1;
  s.outline_colour = hex(0x000000);
  s.shadow_dx = s.shadow_dy = scale > 1 ? 3 : 2;
  s.shadow_alpha = 0.6f;
  return s;
}

void paint_masthead(Canvas& c) {
  TextStyle mast;
  mast.scale = 7;
  mast.smooth = true;
  mast.spacing = 4;
  mast.top = hex(0xFFE040);
  mast.bottom = hex(0xE02010);
  mast.outline = 4;
  mast.outline_colour = hex(0xFFFFFF);
  mast.shadow_dx = 7, mast.shadow_dy = 7;
  mast.shadow_alpha = 0.7f;
  // The lambda draws on the canvas it is handed, s, not on c.
  stamp_hard(c, [&](Canvas& s) { draw_text(s, 18, -6, "KIRNA", mast); });  // whole-pixel edges
  TextStyle tag = cover_line(hex(0xFFFFFF), 1);
  draw_text(c, 348, 14, "THE PC GAMES DISK MAGAZINE", tag);
  TextStyle issue = cover_line(hex(0xFFE040), 2);
  draw_text(c, 348, 36, "ISSUE 1", issue);
  draw_text(c, 348, 68, "WINTER 1995", cover_line(hex(0xFFFFFF), 2));
}

void paint_cover_lines(Canvas& c) {
  // The exclusive, on a red tag.
  fill_polygon(c, {{16, 128}, {226, 128}, {214, 152}, {16, 152}}, hex(0xE01818));
  draw_text(c, 24, 132, "WORLD EXCLUSIVE", cover_line(hex(0xFFFFFF), 1));
  draw_text(c, 16, 160, "DEEPVAULT:", cover_line(hex(0xFFFFFF), 3));
  draw_text(c, 16, 212, "THE DROWNED", cover_line(hex(0x60FFE0), 2));
  draw_text(c, 16, 246, "KING", cover_line(hex(0x60FFE0), 2));
  TextStyle blurb = cover_line(hex(0xE0F0F0), 1);
  draw_text(c, 16, 284, "Inside Greywater's", blurb);
  draw_text(c, 16, 302, "boathouse: the game", blurb);
  draw_text(c, 16, 320, "that floods as you play", blurb);
  // Starburst: 17 reviews.
  Path burst;
  // Vertices alternate between radius 56 and 44 every 11.25 degrees, making 16 points. The first
  // lies at (630, 188), just inside the 640-pixel width.
  for (int k = 0; k < 32; ++k) {
    double a = k * M_PI / 16, r = k % 2 ? 44 : 56;
    burst.push_back({574 + std::cos(a) * r, 188 + std::sin(a) * r});
  }
  // The shadow goes down before the burst, which then covers all but the offset edge.
  fill_polygon(c, transform(burst, 0, 1, {4, 5}), hex(0x000000), 0.5f);
  fill_polygon(c, burst, hex(0xFFE020));
  TextStyle big = plain(hex(0xE01818), 3);
  big.smooth = true;
  draw_text_centred(c, 574, 150, "17", big);
  draw_text_centred(c, 574, 200, "REVIEWS", plain(hex(0x101010)));
  // Strip along the foot of the cover.
  c.fill_rect(0, 394, 640, 480, hex(0x000000), 0.72f);
  c.fill_rect(0, 394, 640, 397, hex(0xFFE040));
  draw_text(c, 16, 404, "PREVIEWS:", cover_line(hex(0xFFE040), 1));
  draw_text(c, 100, 404, "REDLINE RALLY '96 - TALES OF HOLLOWMERE", cover_line(hex(0xFFFFFF), 1));
  draw_text(c, 16, 424, "STRATEGY:", cover_line(hex(0xFFE040), 1));
  draw_text(c, 100, 424, "12 GUIDES, WALKTHROUGHS & CHEATS", cover_line(hex(0xFFFFFF), 1));
  draw_text(c, 16, 444, "ON THE DISK:", cover_line(hex(0xFFE040), 1));
  draw_text(c, 124, 444, "5 NEW TUNES BY JUNO MARR", cover_line(hex(0xFFFFFF), 1));
  // An invented barcode, ruled from a fixed pattern.
  c.fill_rect(520, 406, 624, 470, hex(0xFFFFFF));
  Prng rng(1);
  // The step is in the body: each turn moves past the bar plus one white pixel, whether or not the
  // bar was inked. A bar three wide starting at 617 ends at 620, still on the white panel.
  for (int x = 526; x < 618;) {
    int w = 1 + rng.below(3);
    if (rng.below(2)) c.fill_rect(x, 410, x + w, 456, hex(0x000000));
    x += w + 1;
  }
  draw_text(c, 534, 454, "0 71995 001", plain(hex(0x000000)));
}

}  // namespace

Canvas paint_cover() {
  Canvas c(kPictureWidth, kPictureHeight);
  c.shade(hall);
  paint_light_shafts(c);
  paint_pillars(c);
  paint_throne_and_king(c);
  paint_bubbles(c);
  // Has to follow the king and bubbles, since a reflection can only show what is already painted.
  mirror_water(c, kWaterline, kPictureHeight, hex(0x06201E), 0.45f, 9);
  c.fill_rect(0, kWaterline, 640, kWaterline + 2, hex(0xA0F0E0), 0.5f);
  // The art on the cover's own palette of ramps: the hall's teal from the deep to the
  // shafts of light, the robe's green, the crown's gold, bone and a ruby, each dithered
  // where the painting slopes; the masthead and cover lines go on top in flat colours.
  static const ColourRamp teal({hex(0x02080C), hex(0x04121A), hex(0x0E2228), hex(0x1A3A3A), hex(0x2A6A6A), hex(0x60B0A0), hex(0xA8E8D8), hex(0xE0FFF8)}, 12);
  static const ColourRamp robe({hex(0x02080C), hex(0x0C1614), hex(0x1A3A30), hex(0x2A5A30), hex(0x3A6A50), hex(0x70A080)}, 7);
  static const ColourRamp gold({hex(0x1A1004), hex(0x6A4A20), hex(0xB08A30), hex(0xE8C060), hex(0xFFF0B0)}, 6);
  static const ColourRamp bone({hex(0x0A0A0A), hex(0x3A4A48), hex(0x8A8A7A), hex(0xC8C0A0), hex(0xF0E8D0), hex(0xFFFFFF)}, 7);
  static const ColourRamp ruby({hex(0x200408), hex(0x8A1020), hex(0xE02040), hex(0xFF90A0)}, 4);
  // From here this name hides the glow() function for the rest of the body, so further glow calls
  // belong above it.
  static const ColourRamp glow({hex(0x0E2228), hex(0x30A090), hex(0x40FFD0), hex(0xC0FFF0)}, 5);
  // Must come before the lettering, whose flat colours would otherwise be remapped to the ramps
  // too.
  repaint_onto_ramps(c, 0, kPictureHeight, {&teal, &robe, &gold, &bone, &ruby, &glow});
  paint_masthead(c);
  paint_cover_lines(c);
  return c;
}

}  // namespace picgen
