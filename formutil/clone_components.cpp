/*
 * Copies the named controls of one container into another in two passes: the first creates and
 * adjusts the clones, the second places them. The clone table makes each copy and says whether its
 * children follow, in which case the same function runs again with the clone as target. A nested
 * level is therefore placed inside its container before that container gets a parent.
 */
#include "formutil/clone_components.h"

#include <vector>

#include "formutil/clone_table.h"
#include "platform/vcl/application.h"
#include "platform/vcl/custom_form.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/win_control.h"

namespace formutil {

namespace {

void ProcessMessages() {
    if (vcl::Application)
        vcl::Application->ProcessMessages();
}

vcl::TWinControl* Windowed(vcl::TControl* control) {
    if (!control)
        throw vcl::EInvalidCast("Invalid class typecast");
    return vcl::As<vcl::TWinControl>(control);
}

} // namespace

void CloneComponents(vcl::TControl* source, vcl::TControl* target, int deltaX, int deltaY,
                     const TClonedEvent& onCloned) {
    vcl::TWinControl* from = Windowed(source);
    vcl::TWinControl* into = Windowed(target);
    // Taken from source, since a cloned panel used as target has no parent yet.
    vcl::TCustomForm* owner = from->ParentForm();
    std::vector<vcl::TControl*> clones;
    // The count is taken once: nothing placed while cloning extends the walk.
    int count = from->ControlCount();
    for (int i = 0; i < count; ++i) {
        ProcessMessages();
        vcl::TControl* child = from->Controls(i);
        if (child->Name().empty())
            continue;
        const TCloneRow* row = FindCloneRow(*child);
        if (!row)
            throw vcl::EComponentError("CloneComponents: Komponentenklasse von " + child->Name() +
                                       " nicht implementiert.");
        vcl::TControl* clone = row->clone(*child, owner);
        // Place and size are set here, not by the row: Left 8 with deltaX 120 gives 128.
        clone->SetLeft(child->Left() + deltaX);
        clone->SetTop(child->Top() + deltaY);
        clone->SetWidth(child->Width());
        clone->SetHeight(child->Height());
        clone->SetTag(child->Tag());
        // Runs before the children are cloned, so dropping a container drops its contents too.
        onCloned(clone);
        if (!clone)
            continue;
        clones.push_back(clone);
        if (row->container)
            CloneComponents(child, clone, 0, 0, onCloned);
    }
    for (vcl::TControl* clone : clones) {
        into->InsertControl(clone);
        ProcessMessages();
    }
}

} // namespace formutil
