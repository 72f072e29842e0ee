// What automation tells of the manager's audio controls: a fader's position and range, a level
// meter's level and its lit LEDs.
#pragma once

namespace zorv795 {

void RegisterAudioControlDescribers();

} // namespace zorv795
