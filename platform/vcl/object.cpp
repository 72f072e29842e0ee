/*
 * Supplies the root class info, which has no parent, and the delete operator shared by the
 * hierarchy.
 */
#include "platform/vcl/object.h"

namespace vcl {

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info("TObject", nullptr, nullptr);
    return info;
}

// A destroying delete receives the object still alive, so it has to run the virtual destructor
// itself before releasing the memory.
void TObject::operator delete(TObject* object, std::destroying_delete_t) {
    object->BeforeDestruction();
    object->~TObject();
    ::operator delete(object);
}

} // namespace vcl
