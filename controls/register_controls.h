// Makes the audio and bilingual controls known by class name, so that form descriptions can create
// them. Programs call it once before they read their first form.
#pragma once

namespace controls {

void RegisterControlClasses();

} // namespace controls
