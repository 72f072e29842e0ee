// Registers the library's own classes, so that form descriptions can name them.
#pragma once

namespace vcl {

void RegisterStandardClasses();

} // namespace vcl
