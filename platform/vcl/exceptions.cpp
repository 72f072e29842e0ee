/*
 * Builds the index error for its caller to throw, and raises EAbort.
 */
#include "platform/vcl/exceptions.h"

namespace vcl {

EListError EListError::IndexOutOfBounds(int index) {
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void Abort() {
    throw EAbort("Operation aborted");
}

} // namespace vcl
