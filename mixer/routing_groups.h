// The radio groups that show a card's routing word: in each strip one panel per group, told apart by
// the Top it shares with the group's panel in the first strip, whose Tag is the card and whose radio
// buttons select one byte of the word by their Tags.
#pragma once

#include <optional>
#include <span>

#include "driverlink/shared_block.h"
#include "platform/vcl/component.h"
#include "platform/vcl/control.h"
#include "platform/vcl/win_control.h"

namespace mixer {

struct RoutingGroup {
    const vcl::TControl* design; // the group's panel in the first strip
    int byte;                    // the byte of the word that its buttons select
};

// Checks each radio button of every group panel that owner owns inside container when the byte of its
// card's word equals the button's Tag, and clears it otherwise. Checking runs the button's click.
void CheckRoutingGroups(const vcl::TComponent& owner, const vcl::TWinControl* container,
                        std::span<const RoutingGroup> groups, std::span<const driverlink::SharedBlock> words);

struct RoutingChange {
    int card;
    win::DWORD word;
};

// A radio button chosen: its card's word with byte n set to the button's Tag, kept in the card's block.
// None when the card has no block (a show that failed before it was allocated).
std::optional<RoutingChange> ChangeRoutingByte(vcl::TObject* sender, int n,
                                               std::span<const driverlink::SharedBlock> words);

} // namespace mixer
