/*
 * Keeps the ownership tree of components and tells components when others go away. A component
 * joins its owner's list on construction and leaves it on destruction, and the owner passes both
 * events on through Notification. A second set of links, freeNotifies_, joins components whatever
 * their owners and is recorded on both sides. Teardown marks the whole subtree as destroying,
 * notifies the linked components, deletes the owned ones and leaves the owner last.
 */
#include "platform/vcl/component.h"

#include <algorithm>

#include "platform/vcl/class_publisher.h"
#include "platform/win/paths.h"

namespace vcl {

VCL_PUBLISH(TComponent) {
    p.Property("Name", &TComponent::Name, &TComponent::SetName);
    p.Property("Tag", &TComponent::Tag, &TComponent::SetTag);
}

bool IsValidIdent(std::string_view name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

// Runs while only the TComponent part of the new object exists, so an owner's
// Notification(opInsert) must not rely on its derived class.
TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // BeforeDestruction may already have done this step and the next; each has its own guard, so a
    // second run does nothing.
    MarkDestroying();
    NotifyFreeing();
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
    MarkDestroying();
    NotifyFreeing();
}

void TComponent::MarkDestroying() {
    if (state_.Contains(csDestroying))
        return;
    state_.Include(csDestroying);
    for (TComponent* component : components_)
        component->MarkDestroying();
}

void TComponent::NotifyFreeing() {
    if (freeingNotified_)
        return;
    freeingNotified_ = true;
    // Both sides of a link go before the handler runs, and the list is read afresh on each pass,
    // so a handler may itself add or remove links.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError::IndexOutOfBounds(index);
    return components_[size_t(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_)
        return -1;
    auto& siblings = owner_->components_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_)
        if (win::EqualNoCase(component->name_, name))
            return component;
    return nullptr;
}

void TComponent::ValidateRename(const TComponent* component, const std::string& newName) const {
    // Unnamed components never clash, because FindComponent returns null for an empty name. A
    // match with the component itself is let through, so "edit1" can become "Edit1".
    TComponent* existing = FindComponent(newName);
    if (existing && existing != component)
        throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::InsertComponent(TComponent* component) {
    // Checked before anything changes: on a clash the component stays with its old owner.
    ValidateRename(component, component->name_);
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Sent while the component is still in the list, so the broadcast reaches it as well as its
    // siblings.
    Notification(component, opRemove);
    std::erase(components_, component);
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* component = components_.back();
        components_.pop_back();
        // With no owner set, the component's destructor skips RemoveComponent, so this owner sends
        // no opRemove for it.
        component->owner_ = nullptr;
        delete component;
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == name_)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_)
        owner_->ValidateRename(this, name);
    name_ = name;
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this)
        return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    // The link is stored on the other side too, so whichever of the two is freed first can erase
    // itself from the survivor's list.
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end())
        component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    std::erase(freeNotifies_, component);
    if (component)
        std::erase(component->freeNotifies_, this);
}

void TComponent::Loaded() {
    state_.Exclude(csLoading);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    // Copy: a handler may free components of this owner.
    auto owned = components_;
    // The copy may hold components freed by an earlier handler; looking each one up in the live
    // list first keeps a dead pointer from being called.
    for (TComponent* each : owned)
        if (std::find(components_.begin(), components_.end(), each) != components_.end())
            each->Notification(component, operation);
}

void TComponent::SetComponentStateItem(TComponentStateItem item, bool on) {
    if (on)
        state_.Include(item);
    else
        state_.Exclude(item);
}

} // namespace vcl
