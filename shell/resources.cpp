/*
 * Draws the manager's two pictures in code and registers them under the names by which they are
 * loaded. Each drawing function paints flat rectangles into a Picture, later ones over earlier
 * ones, so the order of the calls decides what stays visible. The finished pixels are then moved
 * out into the resource table.
 */
#include "shell/resources.h"

#include <cstdint>

#include "platform/win/icons.h"

namespace shell {

namespace {

// Colours are 0xAARRGGBB; this one has alpha 0, so pixels that are never painted stay transparent.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kDarkGrey = 0xFF404040;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kSilver = 0xFFC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGreen = 0xFF00C000;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBoard = 0xFF006830;
constexpr std::uint32_t kGold = 0xFFD8B030;
constexpr std::uint32_t kNavy = 0xFF000080;

class Picture {
public:
    Picture(int width, int height)
        : image_{width, height, std::vector<std::uint32_t>(std::size_t(width * height), kClear)} {}

    // There is no clipping: the caller must keep the rectangle inside the picture, since a column
    // past the right edge would land in the next row.
    void Fill(int x, int y, int width, int height, std::uint32_t argb) {
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                image_.argb[std::size_t(row * image_.width + column)] = argb;
    }
    // A raised box: light top and left edges, dark bottom and right edges.
    void Raised(int x, int y, int width, int height, std::uint32_t face) {
        // Each fill leaves a strip of the one before. Raised(1, 1, 30, 30) paints 1 to 30 dark, 1
        // to 29 white and 2 to 29 in the face colour, so row and column 30 stay dark.
        Fill(x, y, width, height, kDarkGrey);
        Fill(x, y, width - 1, height - 1, kWhite);
        Fill(x + 1, y + 1, width - 2, height - 2, face);
    }
    // Must be the last call, as it moves the pixels out of the picture.
    win::IconImage Take() { return std::move(image_); }

private:
    win::IconImage image_;
};

// Three faders in a grey console with a meter column: the manager in a glance.
win::IconImage MixerIconImage() {
    Picture p(32, 32);
    p.Raised(1, 1, 30, 30, kSilver);
    const int knobTops[] = {8, 14, 19};
    for (int i = 0; i < 3; ++i) {
        // The step equals the knob width of 6, so the knobs touch without overlapping: columns 4
        // to 9, 10 to 15 and 16 to 21.
        int x = 5 + i * 6;
        p.Fill(x + 1, 4, 2, 24, kBlack);
        p.Raised(x - 1, knobTops[i], 6, 5, kGrey);
    }
    const std::uint32_t leds[] = {kRed, kYellow, kYellow, kGreen, kGreen, kGreen, kGreen};
    for (int i = 0; i < 7; ++i)
        p.Fill(24, 5 + i * 3, 4, 2, leds[i]);
    return p.Take();
}

// A card: the board with its chips, the edge connector and the bracket with four jacks.
win::IconImage CreditsImage() {
    Picture p(64, 48);
    p.Fill(0, 4, 6, 40, kSilver);
    for (int i = 0; i < 4; ++i)
        p.Fill(1, 8 + i * 9, 4, 5, kBlack);
    p.Fill(6, 6, 56, 34, kBoard);
    p.Fill(16, 40, 40, 5, kBoard);
    // Twelve contacts, from x = 18 to x = 51, two pixels wide with a gap of one.
    for (int x = 18; x < 54; x += 3)
        p.Fill(x, 41, 2, 4, kGold);
    p.Fill(14, 12, 14, 12, kBlack);
    p.Fill(34, 10, 20, 16, kBlack);
    p.Fill(36, 12, 16, 4, kNavy);
    for (int x = 10; x < 56; x += 6)
        p.Fill(x, 30, 3, 6, kGrey);
    return p.Take();
}

} // namespace

void RegisterManagerResources() {
    win::RegisterIconResource("MIXERICON", MixerIconImage());
    win::RegisterIconResource("CREDITSPICTURE", CreditsImage());
}

} // namespace shell
