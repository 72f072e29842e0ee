/*
 * Measures a line of text with the installed measurer, or estimates it from the font height while
 * none is set, and counts and cuts UTF-8 text by characters.
 */
#include "platform/vcl/text_metrics.h"

#include <cstdlib>
#include <mutex>

namespace vcl {

namespace {

std::mutex measurerMutex;
TTextMeasurer measurer;

// About the average character of the classic proportional fonts: MS Sans Serif 8 (height -11) gives
// 5 pixels a character and a line of 13.
TPoint Estimate(const TFont& font, std::string_view text) {
    int height = std::abs(font.Height());
    // A negative height leaves out the line's extra space, so it is scaled up (-11 gives 13); a
    // positive one is the line height already.
    int lineHeight = font.Height() < 0 ? MulDiv(height, 13, 11) : height;
    return {Utf8Length(text) * MulDiv(height, 5, 11), lineHeight};
}

} // namespace

void SetTextMeasurer(TTextMeasurer newMeasurer) {
    std::lock_guard lock(measurerMutex);
    measurer = std::move(newMeasurer);
}

TPoint MeasureText(const TFont& font, std::string_view text) {
    TTextMeasurer current;
    {
        std::lock_guard lock(measurerMutex);
        // Copied under the lock but called after its release, so a measurer may itself call
        // SetTextMeasurer without a deadlock.
        current = measurer;
    }
    return current ? current(font, text) : Estimate(font, text);
}

int Utf8Length(std::string_view text) {
    int count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string Utf8Prefix(std::string_view text, int count) {
    std::size_t end = 0;
    // Stops at the first byte of character number count, so no character is split: two characters
    // of "aéb" are three bytes.
    for (int seen = 0; end < text.size(); ++end)
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count)
            break;
    return std::string(text.substr(0, end));
}

std::string DisplayText(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A single "&" at the very end has nothing to mark and is shown.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace vcl
