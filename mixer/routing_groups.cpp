/*
 * Carries radio button choices to and from the routing words in the per-card blocks: one function
 * sets the buttons from the words, the other writes a chosen button's Tag back into its word. In
 * both, the Tag of the buttons' panel indexes words, so it must lie within that span. Passing a
 * changed word on is left to the caller.
 */
#include "mixer/routing_groups.h"

#include "driverlink/messages.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/radio_button.h"

namespace mixer {

void CheckRoutingGroups(const vcl::TComponent& owner, const vcl::TWinControl* container,
                        std::span<const RoutingGroup> groups,
                        std::span<const driverlink::SharedBlock> words) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        auto* panel = dynamic_cast<vcl::TPanel*>(owner.Components(i));
        if (!panel || panel->Parent() != container)
            continue;
        for (const RoutingGroup& group : groups) {
            if (panel->Top() != group.design->Top())
                continue;
            // Copied before the loop: checking a button runs its click, which may store a new
            // word, and the remaining buttons must still be compared with the old one.
            win::DWORD word = words[std::size_t(panel->Tag())].Word(0);
            for (int j = 0; j < panel->ControlCount(); ++j)
                if (auto* radio = dynamic_cast<vcl::TRadioButton*>(panel->Controls(j)))
                    radio->SetChecked(driverlink::RoutingByte(word, group.byte) == radio->Tag());
            break;
        }
    }
}

std::optional<RoutingChange> ChangeRoutingByte(vcl::TObject* sender, int n,
                                               std::span<const driverlink::SharedBlock> words) {
    auto* radio = vcl::As<vcl::TControl>(sender);
    int card = radio->Parent()->Tag();
    const driverlink::SharedBlock& block = words[std::size_t(card)];
    if (!block)
        return std::nullopt;
    win::DWORD word = driverlink::WithRoutingByte(block.Word(0), n, win::BYTE(radio->Tag()));
    block.SetWord(0, word);
    return RoutingChange{card, word};
}

} // namespace mixer
