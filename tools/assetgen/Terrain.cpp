// The four terrain styles: ground textures that tile both ways, surface bands that tile across,
// the terrain photos of the selection scene, and the bridge planks.
//
// The terrain repeats a texture every 512 points across, so both kinds are 1024 pixels wide.
// The surface band shows once over 31 points: 13 above the surface line, 18 below it, so its
// line sits 27 pixels from the top of a 64-pixel image (a power of two, so it may repeat on GL ES 2).
#include <cmath>
#include <functional>
#include <cstring>

#include "Kit.h"
#include "TerrainRows.h"

namespace art {
namespace {

constexpr int kTexW = 1024, kTexH = 512;
constexpr int kBandW = 1024, kBandH = 64, kBandLine = 27;  // power-of-two sizes: GL ES 2 repeats only those

// The art of one terrain; its image names and its sky come from the game's terrain table.
struct Style {
    Rgb soilLight, soilDark;   // ground texture
    Rgb stone, stoneDark;      // embedded stones / ice / rocks
    Rgb capTop, capBottom;     // surface crest
    uint32_t seed;
};

// One row per terrain, in id order.
const Style kStyles[] = {
    {hex(0x8a5a34), hex(0x5e3a22), hex(0xa89c8c), hex(0x6e6358), hex(0x8ad84a), hex(0x3f9a2a), 11},  // COUNTRYSIDE
    {hex(0xa6cfe6), hex(0x6e9ec4), hex(0xe2f4fc), hex(0x8fb8d4), hex(0xffffff), hex(0xcfe6f4), 23},  // ARCTIC
    {hex(0xe0b26a), hex(0xb8823e), hex(0xc07844), hex(0x8a4e2a), hex(0xf8dc98), hex(0xe2b064), 37},  // DESERT
    {hex(0x5a402a), hex(0x33241a), hex(0x7a8068), hex(0x4a5040), hex(0x5aa83a), hex(0x2e6a26), 53},  // HIGHWAY
};
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == terrains::kCount, "art for every terrain");

Rgb rgbOf(const terrains::Colour& c) { return hex((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b)); }

inline uint8_t toByte(double v) { return static_cast<uint8_t>(std::max(0.0, std::min(255.0, v * 255.0 + 0.5))); }

// Fills an ARGB32 surface pixel by pixel; fn returns a colour with straight alpha.
template <typename Fn>
void paintPixels(cairo_t* cr, Fn fn) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            Rgb c = fn(x, y);
            double a = std::max(0.0, std::min(1.0, c.a));
            row[x] = (uint32_t(toByte(a)) << 24) | (uint32_t(toByte(c.r * a)) << 16) | (uint32_t(toByte(c.g * a)) << 8) |
                     uint32_t(toByte(c.b * a));
        }
    }
    cairo_surface_mark_dirty(s);
}

// --- ground textures -------------------------------------------------------------------

// A rounded pebble or rock, lit from the top left.
void pebble(cairo_t* cr, double x, double y, double rx, double ry, double angle, const Rgb& c, const Rgb& dark) {
    ellipse(cr, x, y, rx, ry, angle);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - rx * 0.35, y - ry * 0.45, 0, x, y, std::max(rx, ry) * 1.1);
    Rgb hi = shade(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, shade(dark, -0.35));
    cairo_stroke(cr);
}

// An angular ice chunk or sandstone slab.
void shard(cairo_t* cr, Rand& rnd, double x, double y, double r, const Rgb& c, const Rgb& dark) {
    int n = rnd.range(5, 7);
    double a0 = rnd.uniform(0, 2 * M_PI);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        double a = a0 + i * 2 * M_PI / n + rnd.uniform(-0.3, 0.3);
        double rr = r * rnd.uniform(0.7, 1.1);
        double px = x + std::cos(a) * rr * 1.3, py = y + std::sin(a) * rr * 0.8;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    fillLit(cr, c, x - r, y - r, x + r, y + r, 0.28);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, shade(dark, -0.3));
    cairo_stroke(cr);
}

void root(cairo_t* cr, Rand& rnd, double x, double y, double len, const Rgb& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    double a = rnd.uniform(-0.6, 0.6) + (rnd.uniform() < 0.5 ? 0 : M_PI);
    double px = x, py = y;
    for (int i = 0; i < 6; ++i) {
        a += rnd.uniform(-0.5, 0.5);
        double nx = px + std::cos(a) * len / 6, ny = py + std::sin(a) * len / 6 + len * 0.02;
        cairo_curve_to(cr, px + (nx - px) * 0.3, py + (ny - py) * 0.7, px + (nx - px) * 0.7, ny, nx, ny);
        px = nx;
        py = ny;
    }
    cairo_set_line_width(cr, 7);
    setColor(cr, shade(c, -0.4));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, c);
    cairo_stroke(cr);
}

void groundTexture(cairo_t* cr, int w, int h, int style) {
    const Style& st = kStyles[style];
    // base: soil colour by low-frequency noise, fine grain, horizontal strata; all periodic
    paintPixels(cr, [&](int x, int y) {
        double u = x / double(w), v = y / double(h);
        double n = fbm(u * 8, v * 4, 8, 4, st.seed, 5);
        double grain = periodicNoise(u * 256, v * 128, 256, 128, st.seed + 7);
        double strata = 0.5 + 0.5 * std::sin(2 * M_PI * (v * 6 + 0.15 * fbm(u * 4, v * 2, 4, 2, st.seed + 3, 3)));
        double t = std::max(0.0, std::min(1.0, 0.25 + 0.7 * n + 0.15 * (grain - 0.5)));
        if (style == 2) t = std::max(0.0, std::min(1.0, t * 0.7 + strata * 0.35));
        if (style == 1) t = std::max(0.0, std::min(1.0, t * 0.85 + 0.15 * strata));
        Rgb c = mix(st.soilLight, st.soilDark, t);
        return shade(c, (grain - 0.5) * 0.12);
    });
    Rand rnd(st.seed);
    const int count = style == 1 ? 26 : 40;
    for (int i = 0; i < count; ++i) {
        double x = rnd.uniform(0, w), y = rnd.uniform(0, h);
        double r = rnd.uniform(10, style == 3 ? 26 : 30);
        double ang = rnd.uniform(0, M_PI);
        Rgb c = mix(st.stone, st.stoneDark, rnd.uniform(0, 0.5));
        uint32_t sub = rnd.next();
        tiled(w, h, [&](double dx, double dy) {
            if (x + dx < -80 || x + dx > w + 80 || y + dy < -80 || y + dy > h + 80) return;
            Rand local(sub);
            if (style == 1 || style == 2)
                shard(cr, local, x + dx, y + dy, r, c, st.stoneDark);
            else
                pebble(cr, x + dx, y + dy, r * 1.3, r * 0.85, ang, c, st.stoneDark);
        });
    }
    if (style == 3 || style == 0) {
        // roots and rootlets in the earth
        const int roots = style == 3 ? 14 : 5;
        for (int i = 0; i < roots; ++i) {
            double x = rnd.uniform(0, w), y = rnd.uniform(0, h), len = rnd.uniform(90, 200);
            uint32_t sub = rnd.next();
            tiled(w, h, [&](double dx, double dy) {
                if (x + dx < -250 || x + dx > w + 250 || y + dy < -250 || y + dy > h + 250) return;
                Rand local(sub);
                root(cr, local, x + dx, y + dy, len, style == 3 ? hex(0x8a6440) : hex(0x9a7048));
            });
        }
    }
    if (style == 1) {
        // hairline cracks in the ice
        for (int i = 0; i < 16; ++i) {
            double x = rnd.uniform(0, w), y = rnd.uniform(0, h);
            uint32_t sub = rnd.next();
            tiled(w, h, [&](double dx, double dy) {
                if (x + dx < -150 || x + dx > w + 150 || y + dy < -150 || y + dy > h + 150) return;
                Rand local(sub);
                cairo_move_to(cr, x + dx, y + dy);
                double px = x + dx, py = y + dy;
                for (int k = 0; k < 5; ++k) {
                    px += local.uniform(-30, 30);
                    py += local.uniform(-20, 20);
                    cairo_line_to(cr, px, py);
                }
                cairo_set_line_width(cr, 2);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                cairo_stroke(cr);
            });
        }
    }
    // small specks everywhere
    for (int i = 0; i < 260; ++i) {
        double x = rnd.uniform(0, w), y = rnd.uniform(0, h), r = rnd.uniform(1.5, 4);
        bool light = rnd.uniform() < 0.5;
        tiled(w, h, [&](double dx, double dy) {
            circle(cr, x + dx, y + dy, r);
            setColor(cr, light ? withAlpha(shade(st.soilLight, 0.3), 0.6) : withAlpha(shade(st.soilDark, -0.3), 0.6));
            cairo_fill(cr);
        });
    }
}

// --- surface bands ----------------------------------------------------------------------

// Height of the crest above the surface line, in pixels, at column x (periodic across).
double crest(int style, double x, uint32_t seed) {
    double u = x / kBandW;
    double n = fbm(u * 16, 0.5, 16, 1, seed + 99, 3);
    switch (style) {
        case 0: return 6 + 6 * n;                                   // grass cap
        case 1: return 8 + 5 * n + 2 * std::sin(2 * M_PI * u * 24);  // snow drift
        case 2: return 4 + 3 * std::sin(2 * M_PI * u * 20) + 3 * n;  // sand ripples
        default: return 7 + 6 * n;                                  // moss
    }
}

// A blade of grass rising from a base 2 x half wide at (x, base) to its tip at (x + lean, tipY),
// filled a shade darker than c.
void blade(cairo_t* cr, double x, double base, double half, double lean, double tipY, const Rgb& c) {
    cairo_move_to(cr, x - half, base);
    cairo_line_to(cr, x + lean, tipY);
    cairo_line_to(cr, x + half, base);
    cairo_close_path(cr);
    setColor(cr, shade(c, -0.05));
    cairo_fill(cr);
}

// The highway through the forest: a moss verge behind the road, the asphalt seen at a glancing
// angle above the surface line with a solid far edge line and dashed lane marks, a kerb along
// the line the wheels run on, the road's dark edge below it and a gravel bed that fades into
// the forest soil.
void roadBand(cairo_t* cr, int w, int h, const Style& st) {
    constexpr double kVerge = 12.5, kKerb = 27, kSide = 30, kBed = 38;  // rows, from the top
    paintPixels(cr, [&](int x, int y) {
        const double u = x / double(w), py = y + 0.5;
        const double n = periodicNoise(u * 128, y / 8.0, 128, 64, st.seed + 5);
        const double grit = periodicNoise(u * 512, y / 2.0, 512, 32, st.seed + 11);
        const double vergeTop = kVerge - 3 - 3 * fbm(u * 16, 0.5, 16, 1, st.seed + 99, 3);
        if (py < vergeTop) return Rgb{0, 0, 0, 0};
        if (py < kVerge) {
            // moss and grass behind the road, outlined along its top
            Rgb c = shade(mix(st.capTop, st.capBottom, (py - vergeTop) / (kVerge - vergeTop)), (n - 0.5) * 0.2);
            if (py - vergeTop < 2) c = mix(shade(st.capBottom, -0.55), c, (py - vergeTop) / 2);
            return withAlpha(c, std::min(1.0, (py - vergeTop) / 1.5));
        }
        if (py < kKerb) {
            // the road surface, lighter towards the far side, with grit in it
            Rgb c = mix(hex(0x6a6e75), hex(0x4a4e55), (py - kVerge) / (kKerb - kVerge));
            return shade(c, (grit - 0.5) * 0.22 + (n - 0.5) * 0.08);
        }
        if (py < kSide) return shade(hex(0xb4b6b0), (grit - 0.5) * 0.15);  // the kerb
        if (py < kBed) return shade(hex(0x303338), (grit - 0.5) * 0.2);     // the road's edge
        // the gravel bed, then a dark lip that fades into the soil
        const double t = (py - kBed) / (h - kBed);
        Rgb gravel = shade(mix(hex(0x7a7266), st.soilDark, t), (grit - 0.5) * 0.5);
        return withAlpha(gravel, std::max(0.0, 1.0 - t * 1.15));
    });
    // the far edge line and the dashed lane marks, a little worn
    Rand rnd(st.seed + 1);
    cairo_rectangle(cr, 0, kVerge + 1.5, w, 2.5);
    setColor(cr, hex(0xe8e6da, 0.9));
    cairo_fill(cr);
    const int dashes = 16;  // a whole number of dashes across, so the band repeats seamlessly
    const double period = double(w) / dashes;
    for (int i = 0; i < dashes; ++i) {
        const double x = i * period + period * 0.2, len = period * 0.55, y = kVerge + 6;
        // in perspective: the far end of each dash a little higher than the near
        cairo_move_to(cr, x, y + 4);
        cairo_line_to(cr, x + len - 3, y + 4);
        cairo_line_to(cr, x + len, y);
        cairo_line_to(cr, x + 3, y);
        cairo_close_path(cr);
        setColor(cr, hex(0xf6f4e8, rnd.uniform(0.82, 0.95)));
        cairo_fill(cr);
    }
    // grass tufts peeking over the verge, and the odd fallen leaf on it
    for (int i = 0; i < 140; ++i) {
        const double x = rnd.uniform(0, w), base = kVerge + 0.5, len = rnd.uniform(3, 7), lean = rnd.uniform(-3, 3);
        const Rgb c = mix(st.capTop, shade(st.capTop, 0.25), rnd.uniform());
        const double tipY = std::max(4.0, base - len - 3);
        for (double dx : {-double(w), 0.0, double(w)}) blade(cr, x + dx, base, 1.8, lean, tipY, c);
    }
    for (int i = 0; i < 24; ++i) {
        const double x = rnd.uniform(0, w), y = rnd.uniform(kVerge - 3, kVerge), ang = rnd.uniform(0, M_PI);
        const Rgb c = rnd.uniform() < 0.5 ? hex(0xd8862a) : hex(0xb8452a);
        for (double dx : {-double(w), 0.0, double(w)}) {
            ellipse(cr, x + dx, y, 4, 2, ang);
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
}

void surfaceBand(cairo_t* cr, int w, int h, int style) {
    const Style& st = kStyles[style];
    if (style == 3) {
        roadBand(cr, w, h, st);
        return;
    }
    // the cap: from the crest down past the line, then a soft lip that fades into the ground
    paintPixels(cr, [&](int x, int y) {
        double top = kBandLine - crest(style, x + 0.5, st.seed);
        double depth = y + 0.5 - top;  // pixels below the crest
        if (depth < 0) return Rgb{0, 0, 0, 0};
        double capDepth = style == 2 ? 16 : 20;
        double u = x / double(w);
        double n = periodicNoise(u * 128, y / 8.0, 128, 64, st.seed + 5);
        double edge = std::min(1.0, depth / 1.5);
        if (depth < capDepth + 6 * n) {
            Rgb c = mix(st.capTop, st.capBottom, std::min(1.0, depth / capDepth));
            c = shade(c, (n - 0.5) * 0.15);
            // outline along the very top
            if (depth < 2.5) c = mix(shade(st.capBottom, -0.55), c, depth / 2.5);
            return withAlpha(c, edge);
        }
        // below the cap: a dark lip that fades to nothing
        double fade = std::max(0.0, 1.0 - (depth - capDepth) / (h - top - capDepth));
        return withAlpha(shade(st.soilDark, -0.35), 0.55 * fade * fade);
    });
    Rand rnd(st.seed + 1);
    if (style == 0 || style == 3) {
        // blades of grass / moss tufts rising from the crest
        const int blades = style == 0 ? 420 : 240;
        for (int i = 0; i < blades; ++i) {
            double x = rnd.uniform(0, w);
            double base = kBandLine - crest(style, x, st.seed) + 3;
            double len = rnd.uniform(5, style == 0 ? 16 : 9), lean = rnd.uniform(-4, 4);
            Rgb c = mix(st.capTop, shade(st.capTop, 0.25), rnd.uniform());
            double tipY = std::max(1.0, base - len);
            for (double dx : {-double(w), 0.0, double(w)}) blade(cr, x + dx, base, 2, lean, tipY, c);
        }
        if (style == 3) {
            // fallen leaves on the moss
            for (int i = 0; i < 50; ++i) {
                double x = rnd.uniform(0, w);
                double y = kBandLine - crest(style, x, st.seed) + rnd.uniform(2, 14);
                double ang = rnd.uniform(0, M_PI);
                Rgb c = rnd.uniform() < 0.5 ? hex(0xd8862a) : hex(0xb8452a);
                for (double dx : {-double(w), 0.0, double(w)}) {
                    ellipse(cr, x + dx, y, 5, 2.6, ang);
                    setColor(cr, c);
                    cairo_fill_preserve(cr);
                    cairo_set_line_width(cr, 1);
                    setColor(cr, shade(c, -0.5));
                    cairo_stroke(cr);
                }
            }
        } else {
            // tiny flowers in the grass
            for (int i = 0; i < 40; ++i) {
                double x = rnd.uniform(0, w);
                double y = kBandLine - crest(style, x, st.seed) + rnd.uniform(0, 4);
                Rgb c = rnd.uniform() < 0.5 ? hex(0xffffff) : hex(0xffd83a);
                for (double dx : {-double(w), 0.0, double(w)}) {
                    circle(cr, x + dx, y, 2.2);
                    setColor(cr, c);
                    cairo_fill(cr);
                }
            }
        }
    } else if (style == 1) {
        // glints in the snow and little icicles under the crust
        for (int i = 0; i < 60; ++i) {
            double x = rnd.uniform(0, w);
            double y = kBandLine + rnd.uniform(4, 14);
            double len = rnd.uniform(4, 12);
            for (double dx : {-double(w), 0.0, double(w)}) {
                cairo_move_to(cr, x + dx - 2.5, y);
                cairo_line_to(cr, x + dx, y + len);
                cairo_line_to(cr, x + dx + 2.5, y);
                cairo_close_path(cr);
                setColor(cr, hex(0xe8f6ff, 0.9));
                cairo_fill(cr);
            }
        }
    } else {
        // sand: ripple shadows and a few pebbles
        for (int i = 0; i < 30; ++i) {
            double x = rnd.uniform(0, w);
            double y = kBandLine - crest(style, x, st.seed) + rnd.uniform(4, 12);
            for (double dx : {-double(w), 0.0, double(w)}) {
                circle(cr, x + dx, y, rnd.uniform(1.5, 3));
                setColor(cr, hex(0xb8824a));
                cairo_fill(cr);
            }
        }
    }
}

// The far scenery behind a terrain photo, one kind per style: what the name promises.
void pine(cairo_t* cr, double x, double base, double hgt, const Rgb& c) {
    const double w = hgt * 0.42;
    roundedRect(cr, x - w * 0.08, base - hgt * 0.2, w * 0.16, hgt * 0.22, 1);
    setColor(cr, shade(c, -0.45));
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        double y0 = base - hgt * (0.15 + tier * 0.25), y1 = y0 - hgt * 0.45, ww = w * (1.0 - tier * 0.22);
        cairo_move_to(cr, x - ww / 2, y0);
        cairo_line_to(cr, x, y1);
        cairo_line_to(cr, x + ww / 2, y0);
        cairo_close_path(cr);
    }
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokePx(cr, 2, shade(c, -0.35));
    cairo_new_path(cr);
}

void scenery(cairo_t* cr, int w, int h, int style, const std::function<double(double)>& profile) {
    Rand rnd(static_cast<uint32_t>(style * 131 + 7));
    if (style == 1) {
        // a range of snow-capped mountains
        const double peaks[][3] = {{0.08, 0.3, 0.16}, {0.3, 0.2, 0.2}, {0.52, 0.32, 0.14}, {0.74, 0.18, 0.22}, {0.95, 0.3, 0.15}};
        for (const auto& pk : peaks) {
            double px = pk[0] * w, py = pk[1] * h + h * 0.1, half = pk[2] * w;
            double base = h * 0.62;
            cairo_move_to(cr, px - half, base);
            cairo_line_to(cr, px, py);
            cairo_line_to(cr, px + half, base);
            cairo_close_path(cr);
            fillVertical(cr, hex(0x9ab8d4), hex(0x7a9cbe), py, base);
            cairo_new_path(cr);
            double capY = py + (base - py) * 0.3, capW = half * 0.3;
            cairo_move_to(cr, px - capW, capY);
            cairo_line_to(cr, px, py);
            cairo_line_to(cr, px + capW, capY);
            cairo_line_to(cr, px + capW * 0.4, capY - 8);
            cairo_line_to(cr, px, capY + 6);
            cairo_line_to(cr, px - capW * 0.5, capY - 6);
            cairo_close_path(cr);
            setColor(cr, hex(0xf4faff));
            cairo_fill(cr);
        }
    } else if (style == 2) {
        // flat-topped mesas in the haze, and cacti on the dune
        const double mesas[][3] = {{0.05, 0.22, 0.4}, {0.38, 0.16, 0.46}, {0.7, 0.26, 0.38}};
        for (const auto& ms : mesas) {
            double x0 = ms[0] * w, x1 = x0 + ms[1] * w, top = ms[2] * h;
            cairo_move_to(cr, x0 - 30, h * 0.62);
            cairo_line_to(cr, x0, top + 12);
            cairo_line_to(cr, x0 + 10, top);
            cairo_line_to(cr, x1 - 10, top);
            cairo_line_to(cr, x1, top + 12);
            cairo_line_to(cr, x1 + 30, h * 0.62);
            cairo_close_path(cr);
            fillVertical(cr, hex(0xd49a6a), hex(0xc4865a), top, h * 0.62);
            cairo_save(cr);
            cairo_clip(cr);
            // rock strata and the shaded side away from the sun
            for (double t : {0.25, 0.5}) {
                cairo_rectangle(cr, x0 - 40, top + (h * 0.62 - top) * t, x1 - x0 + 80, 6);
                setColor(cr, hex(0xb87450));
                cairo_fill(cr);
            }
            cairo_move_to(cr, x0 - 30, h * 0.62);
            cairo_line_to(cr, x0, top + 12);
            cairo_line_to(cr, x0 + 10, top);
            cairo_line_to(cr, x0 + (x1 - x0) * 0.3, h * 0.62);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0.45, 0.25, 0.15, 0.25);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_new_path(cr);
        }
    } else if (style == 3) {
        // two rows of pines, the far one paler, and a direction sign on two posts by the road
        for (int row = 0; row < 2; ++row) {
            const Rgb c = row ? hex(0x2f7a46) : hex(0x7fb89a);
            int n = row ? 9 : 14;
            for (int i = 0; i < n; ++i) {
                double x = (i + rnd.uniform(0.1, 0.9)) * w / n;
                double base = profile(x) + (row ? 18 : -10);
                pine(cr, x, base, rnd.uniform(row ? 120 : 90, row ? 190 : 130), c);
            }
        }
        const double sx = w * 0.3, base = profile(sx) - 4, sw = 150, sh = 84, sy = base - 150;
        for (double px : {sx - sw * 0.3, sx + sw * 0.3}) {
            cairo_rectangle(cr, px - 4, sy + sh - 4, 8, base - sy - sh + 4);
            fillVertical(cr, hex(0xd8dce2), hex(0x8a929e), sy, base);
            outlinePx(cr, 2.5);
        }
        roundedRect(cr, sx - sw / 2, sy, sw, sh, 10);
        fillVertical(cr, hex(0x2f8a4e), hex(0x1f6a3a), sy, sy + sh);
        outlinePx(cr, 3);
        roundedRect(cr, sx - sw / 2 + 6, sy + 6, sw - 12, sh - 12, 6);
        strokePx(cr, 3, pal::white);
        cairo_new_path(cr);
        // an arrow straight on and one bending off to an exit
        cairo_move_to(cr, sx - 38, sy + sh - 16);
        cairo_line_to(cr, sx - 38, sy + 34);
        cairo_move_to(cr, sx + 22, sy + sh - 16);
        cairo_line_to(cr, sx + 22, sy + 48);
        cairo_curve_to(cr, sx + 22, sy + 38, sx + 30, sy + 34, sx + 40, sy + 30);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        setColor(cr, pal::white);
        cairo_stroke(cr);
        // and their heads
        cairo_move_to(cr, sx - 52, sy + 36);
        cairo_line_to(cr, sx - 38, sy + 16);
        cairo_line_to(cr, sx - 24, sy + 36);
        cairo_close_path(cr);
        cairo_move_to(cr, sx + 34, sy + 20);
        cairo_line_to(cr, sx + 56, sy + 24);
        cairo_line_to(cr, sx + 42, sy + 41);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        // far green hills with round trees and a fence along the near one
        cairo_move_to(cr, 0, h * 0.6);
        for (int x = 0; x <= w; x += 16) cairo_line_to(cr, x, h * 0.46 + std::sin(x * 0.008 + 1.0) * h * 0.06);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setColor(cr, hex(0x9fd48a));
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            double x = rnd.uniform(40, w - 40), y = h * 0.46 + std::sin(x * 0.008 + 1.0) * h * 0.06;
            cairo_rectangle(cr, x - 4, y - 26, 8, 28);
            setColor(cr, hex(0x7a5a3a));
            cairo_fill(cr);
            circle(cr, x, y - 40, 24);
            fillBall(cr, hex(0x4f9a3e), x, y - 40, 24, 0.3);
            cairo_new_path(cr);
        }
    }
    (void)profile;
}

// --- photos and planks ------------------------------------------------------------------

void terrainPhoto(cairo_t* cr, int w, int h, int style) {
    const Style& st = kStyles[style];
    const double m = 14, r = 48;
    roundedRect(cr, m + 4, m + 8, w - 2 * m, h - 2 * m, r);
    numberPlateShadow(cr);  // one shadow for card and plate, as on the vehicle photos
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    const terrains::Background& sky = terrains::kRows[style].background;  // the race's own background
    fillVertical(cr, rgbOf(sky.top), rgbOf(sky.bottom), m, h - m);
    cairo_save(cr);
    cairo_clip(cr);
    if (style != 2) {
        // a few soft clouds
        Rand rnd(st.seed + 3);
        for (int i = 0; i < 4; ++i) {
            double cx = rnd.uniform(80, w - 80), cy = rnd.uniform(60, 160);
            for (int k = 0; k < 4; ++k) circle(cr, cx + k * 34 - 50, cy + (k % 2) * 10, 30 - std::abs(k - 1.5) * 6);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
    } else {
        circle(cr, w * 0.8, h * 0.22, 46);
        setColor(cr, hex(0xfff2b0));
        cairo_fill(cr);
    }
    // the style's own textures on a rolling hill profile
    cairo_surface_t* ground = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTexW, kTexH);
    cairo_t* gc = cairo_create(ground);
    groundTexture(gc, kTexW, kTexH, style);
    cairo_destroy(gc);
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBandW, kBandH);
    cairo_t* bc = cairo_create(band);
    surfaceBand(bc, kBandW, kBandH, style);
    cairo_destroy(bc);
    // (the highway climbs and dips less than the hills, and its band is shown larger, so the
    // road and its lane marks read at the size of the photo)
    const double swell = style == 3 ? 0.06 : 0.1;
    auto profile = [&](double x) {
        return h * 0.58 + std::sin(x / w * 2 * M_PI * 1.2 + style) * h * swell + std::sin(x / w * 9 + style * 2) * h * 0.03;
    };
    scenery(cr, w, h, style, profile);
    cairo_move_to(cr, 0, profile(0));
    for (int x = 8; x <= w; x += 8) cairo_line_to(cr, x, profile(x));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* gp = cairo_pattern_create_for_surface(ground);
    cairo_pattern_set_extend(gp, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t mtx;
    cairo_matrix_init_scale(&mtx, 1.6, 1.6);
    cairo_pattern_set_matrix(gp, &mtx);
    cairo_set_source(cr, gp);
    cairo_fill(cr);
    cairo_pattern_destroy(gp);
    // the surface band laid along the profile in thin slices
    const double k = style == 3 ? 1.0 : 0.625;  // band shown at this share of its texture size
    for (int x = 0; x < w; x += 4) {
        double y = profile(x + 2);
        cairo_save(cr);
        cairo_rectangle(cr, x, y - kBandLine * k - 2, 4.5, kBandH * k + 4);
        cairo_clip(cr);
        cairo_translate(cr, x, y - kBandLine * k);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, band, -std::fmod(x / k, double(kBandW)), 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(ground);
    cairo_surface_destroy(band);
    cairo_restore(cr);
    cardFrame(cr, w, h, m, r, pal::white);
    numberPlate(cr, w, h, m, r);  // the terrain's number ("1/4") sits on it
}

void plank(cairo_t* cr, int w, int h, const Rgb& wood) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 4);
    fillVertical(cr, shade(wood, 0.2), shade(wood, -0.2), 0, h);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // grain lines and two nails
    for (double t : {0.35, 0.65}) {
        cairo_move_to(cr, 8, h * t);
        cairo_curve_to(cr, w * 0.3, h * t - 2, w * 0.6, h * t + 2, w - 8, h * t);
    }
    cairo_set_line_width(cr, 1.2);
    setColor(cr, shade(wood, -0.35));
    cairo_stroke(cr);
    for (double x : {8.0, w - 8.0}) {
        circle(cr, x, h / 2.0, 2.4);
        setColor(cr, hex(0x3a3e46));
        cairo_fill(cr);
    }
}

}  // namespace

void addTerrainImages(Catalogue& out) {
    for (int s = 0; s < terrains::kCount; ++s) {
        const terrains::Row& terrain = terrains::kRows[s];
        out.push_back({terrain.ground, kTexW, kTexH, [s](cairo_t* cr, int w, int h) { groundTexture(cr, w, h, s); }});
        out.push_back({terrain.surface, kBandW, kBandH, [s](cairo_t* cr, int w, int h) { surfaceBand(cr, w, h, s); }});
        out.push_back({terrains::photoImage(s + 1), 1024, 512,
                       [s](cairo_t* cr, int w, int h) { terrainPhoto(cr, w, h, s); }});
    }
    // Bridge planks: 1 m x 0.25 m (24 x 6 points) shown at scale 0.5.
    out.push_back({"bridgeBlock.png", 96, 24, [](cairo_t* cr, int w, int h) { plank(cr, w, h, hex(0xb07a42)); }});
    // The 21st plank of the longest bridge has its own image (a slightly darker board).
    out.push_back({"bridgeBlock_21.png", 96, 24, [](cairo_t* cr, int w, int h) { plank(cr, w, h, hex(0x9a6a3a)); }});
}

}  // namespace art
