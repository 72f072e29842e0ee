// Components: objects with an owner, a name and a tag. An owner frees what it owns (the last owned
// first) when it is freed; freeing a component takes it out of its owner. Components that hold
// references to each other learn of a removal through Notification(opRemove): the owner passes it to
// everything it owns, and FreeNotification reaches components of other owners.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/persistent.h"
#include "platform/vcl/set.h"

namespace vcl {

enum TComponentStateItem { csLoading, csReading, csDestroying };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)

    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    void BeforeDestruction() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    // EListError for an index outside 0 .. ComponentCount - 1.
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    // The owned component of that name, compared without regard to case; null when there is none.
    TComponent* FindComponent(std::string_view name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    const std::string& Name() const { return name_; }
    // EComponentError for a name that is not an identifier or that a sibling already has.
    virtual void SetName(const std::string& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    TComponentState ComponentState() const { return state_; }

    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Called once the component and everything around it have been read from a form description;
    // ends the loading state.
    virtual void Loaded();

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    void SetComponentStateItem(TComponentStateItem item, bool on);

private:
    friend class TFormReader;

    void ValidateRename(const TComponent* component, const std::string& newName) const;
    void MarkDestroying();
    void NotifyFreeing();

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    int tag_ = 0;
    TComponentState state_;
    bool freeingNotified_ = false;
};

bool IsValidIdent(std::string_view name);

} // namespace vcl
