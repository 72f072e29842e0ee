/*
 * Finds the cairo font that stands for a platform typeface. ScaledFontFor is the way in: it maps
 * the face name to a family of this system, has fontconfig load that face, converts the platform's
 * height to an em size and builds the scaled font. Faces and scaled fonts are kept in one cache
 * for the whole process, guarded by its mutex, so each combination is loaded once and later calls
 * are mere lookups.
 */
#include "platform/desktop/paint/fonts.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <tuple>

namespace desktop {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

struct FaceKey {
    std::string family;
    bool bold;
    bool italic;
    // Keeps Symbol apart from an ordinary request for the family it maps to: both have the same
    // family name, but only the symbol face is matched by its characters.
    bool symbol;
    friend auto operator<=>(const FaceKey&, const FaceKey&) = default;
};

// The face's address can serve as a key because cached faces are never freed, so an address is not
// reused for another face. Typefaces that map to the same family and style share their scaled
// fonts.
struct ScaledKey {
    cairo_font_face_t* face;
    double size;
    friend auto operator<=>(const ScaledKey&, const ScaledKey&) = default;
};

// Faces and scaled fonts live as long as the process: drawing may go on while it ends.
struct FontCache {
    std::mutex mutex;
    std::map<FaceKey, cairo_font_face_t*> faces;
    std::map<ScaledKey, cairo_scaled_font_t*> scaled;
    cairo_font_options_t* options = nullptr;
};

// The cache is built on first use, which the language makes thread-safe for a local static. It is
// never deleted, so no destructor frees fonts at exit.
FontCache& Cache() {
    static auto* cache = [] {
        auto* c = new FontCache;
        c->options = cairo_font_options_create();
        cairo_font_options_set_antialias(c->options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(c->options, CAIRO_HINT_STYLE_FULL);
        // Rounds the metrics to whole pixels, which suits layout in integer coordinates.
        cairo_font_options_set_hint_metrics(c->options, CAIRO_HINT_METRICS_ON);
        return c;
    }();
    return *cache;
}

cairo_font_face_t* LoadFace(const FaceKey& key) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, key.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, key.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (key.symbol) {
        // Ask for the bracket pieces and Greek letters: fontconfig ranks coverage before the family.
        FcCharSet* chars = FcCharSetCreate();
        for (FcChar32 c : {0x23A3u, 0x23A6u, 0x03B1u, 0x2200u})
            FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // The pattern holds its own reference to the set, so this one can be released.
        FcCharSetDestroy(chars);
    }
    // fontconfig requires both substitutions before a match: the first applies the configured
    // rules and aliases, the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = nullptr;
    if (match) {
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    }
    // Without a usable match, cairo's built-in font selection supplies a sans-serif face in the
    // same slant and weight, so the caller still gets a face.
    if (!face || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS)
        face = cairo_toy_font_face_create("sans-serif",
                                          key.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                          key.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    return face;
}

// The em size in pixels for a platform font height.
double EmSize(cairo_font_face_t* face, int height, cairo_font_options_t* options) {
    // A negative height already is the character height: -11 gives 11 pixels. Zero means the
    // default, the same 11 pixels that Typeface starts with.
    if (height < 0)
        return -height;
    if (height == 0)
        return 11;
    // A cell height includes the internal leading: scale so that ascent + descent equals it.
    cairo_matrix_t unit, identity;
    // Measured at 100 pixels, where rounding of the metrics hardly counts. If ascent and descent
    // come to 115 there, a cell height of 23 gives 23 * 100 / 115 = 20 pixels.
    cairo_matrix_init_scale(&unit, 100, 100);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* probe = cairo_scaled_font_create(face, &unit, &identity, options);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(probe, &extents);
    cairo_scaled_font_destroy(probe);
    double cell = extents.ascent + extents.descent;
    // A face that reports no extents would cause a division by zero, so its height is used as the
    // em size.
    return cell > 0 ? height * 100.0 / cell : height;
}

} // namespace

Typeface SystemFont() {
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign
    // marks a character height.
    return Typeface{"MS Sans Serif", -11, false, false, false, false};
}

bool IsSymbolFont(const Typeface& font) {
    return Lower(font.name) == "symbol";
}

// The lookup ignores case, so keys in the table must be lower case. A name not listed is returned
// as it came, for fontconfig to match; an empty one becomes Liberation Sans.
std::string HostFamilyFor(const std::string& faceName) {
    static const std::map<std::string, std::string> kFamilies{
        {"arial", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"symbol", "DejaVu Sans"},
    };
    auto it = kFamilies.find(Lower(faceName));
    return it != kFamilies.end() ? it->second : faceName.empty() ? "Liberation Sans" : faceName;
}

// The returned font belongs to the cache: no reference is added for the caller, who must not
// destroy it. Underline and strikeout are not part of the keys, as they do not affect which font
// is picked.
cairo_scaled_font_t* ScaledFontFor(const Typeface& font) {
    FontCache& cache = Cache();
    // Held to the end, loading included, so two threads that ask for the same new font cannot both
    // create it.
    std::lock_guard lock(cache.mutex);
    FaceKey faceKey{HostFamilyFor(font.name), font.bold, font.italic, IsSymbolFont(font)};
    auto faceIt = cache.faces.find(faceKey);
    if (faceIt == cache.faces.end())
        faceIt = cache.faces.emplace(faceKey, LoadFace(faceKey)).first;
    cairo_font_face_t* face = faceIt->second;
    // The key holds the requested height, not the computed size, so a hit skips the measuring in
    // EmSize. Heights 13 and -13 mean different sizes and stay separate entries.
    ScaledKey scaledKey{face, double(font.height)};
    auto it = cache.scaled.find(scaledKey);
    if (it != cache.scaled.end())
        return it->second;
    double size = EmSize(face, font.height, cache.options);
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_scale(&matrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &identity, cache.options);
    cache.scaled.emplace(scaledKey, scaled);
    return scaled;
}

} // namespace desktop
